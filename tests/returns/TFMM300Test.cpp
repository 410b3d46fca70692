// What lives in model 303's form: the panels its answers open, the result that closes the
// "without activity" box, the fourth quarter's own navigator, and the road to the file.
#include "returns/periodic/TFMM300.h"
#include "ReturnFormTest.h"
#include "framework/DBCheckBox.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/LastFileWidget.h"
#include "returns/periodic/TDMM300.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

class TFMM300Test : public ReturnFormTest<TFMM300> {
protected:
    // A new record of taxpayer 12 for the period at that place of the list.
    void start(int period) {
        form.NavMain->BtnClick(Button::Insert);
        type(form.EContribuyente, QStringLiteral("12"));
        choosePeriod(period);
    }
};

TEST_F(TFMM300Test, TheAnswersOpenTheirPanelsAndTheResultClosesTheNoActivityBox) {
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Impuesto sobre el valor añadido - MODELO 303. Autoliquidación"));
    // The year its returns are of stands in the head, read only.
    EXPECT_EQ(form.EEjercicio->text(), QStringLiteral("2018"));
    EXPECT_TRUE(form.EEjercicio->isReadOnly());
    start(1);
    EXPECT_FALSE(form.PConcurso->isEnabled());
    QTest::mouseClick(form.CBConcurso, Qt::LeftButton);
    EXPECT_EQ(record().field(QStringLiteral("ES_CONCURSO_ACREEDORES")).asInteger(), 1);
    EXPECT_TRUE(form.PConcurso->isEnabled());

    EXPECT_FALSE(form.EJustificante->isEnabled());
    EXPECT_FALSE(form.DBResultadoAnterior->isEnabled());
    form.CBComplementaria->click();
    EXPECT_TRUE(form.EJustificante->isEnabled());
    EXPECT_TRUE(form.DBResultadoAnterior->isEnabled());

    EXPECT_TRUE(form.CBSinActividad->isEnabled()) << "a result of 0";
    type(edit("C301"), QStringLiteral("1000"));
    EXPECT_EQ(edit("C371")->text(), QStringLiteral("210,00"));
    EXPECT_FALSE(form.CBSinActividad->isEnabled());
    type(form.DBResultadoAnterior, QStringLiteral("210"));
    EXPECT_TRUE(form.CBSinActividad->isEnabled());
    EXPECT_EQ(record().field(QStringLiteral("TIPO")).asString(), QStringLiteral("C"));
}

// A stored return is read without editing it: every page turns with the mouse, its figures
// are there in boxes that take no typing, and its commands wait for "Modificar".
TEST_F(TFMM300Test, AStoredReturnIsBrowsedPageByPageReadOnly) {
    start(1);
    type(edit("C301"), QStringLiteral("1000"));
    form.NavMain->BtnClick(Button::Post);
    QTabBar* pestanas = form.PCModelo->tabBar();
    for (int i = 1; i < form.PCModelo->count(); ++i) {
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(i).center());
        EXPECT_EQ(form.PCModelo->currentIndex(), i) << form.PCModelo->tabText(i).toStdString();
    }
    EXPECT_TRUE(form.PEMain->isEnabled());
    EXPECT_EQ(edit("C371")->text(), QStringLiteral("210,00"));
    QLineEdit* base = edit("C301");
    EXPECT_TRUE(base->isEnabled() && base->isReadOnly());
    base->setFocus();
    QTest::keyClicks(base, QStringLiteral("5"));
    EXPECT_EQ(record().state(), db::DataSet::State::Browse);
    EXPECT_TRUE(form.sbCapturaConta->isEnabled()) << "a stored return is captured again";

    form.NavMain->BtnClick(Button::Edit);
    EXPECT_FALSE(base->isReadOnly());
}

TEST_F(TFMM300Test, TheFourthQuartersNavigatorAddsOneRowOnItsQuarterOnly) {
    start(1); // 1T
    form.NavDetalle->button(Button::Insert)->click();
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_TRUE(
        test.prompts.log().last().contains(QStringLiteral("Información solo para el 4º TRIMESTRE")))
        << test.prompts.log().last().toStdString();
    form.NavMain->BtnClick(Button::Cancel);

    start(4); // 4T
    form.NavDetalle->button(Button::Insert)->click();
    db::DataSet& detail = form.dm300().QDetalle4T;
    EXPECT_EQ(detail.state(), db::DataSet::State::Insert);
    EXPECT_EQ(edit("TITULO_AP")->text(), QStringLiteral("ALQUILER DE LOCALES INDUSTRIALES"));
    type(edit("C080"), QStringLiteral("1500"));
    EXPECT_EQ(edit("C088")->text(), QStringLiteral("1.500,00"));
    form.NavMain->BtnClick(Button::Post);
    EXPECT_EQ(detail.state(), db::DataSet::State::Browse) << "saved with the return";
    ASSERT_EQ(detail.recordCount(), 1);

    form.btTelematica->click();
    EXPECT_TRUE(
        test.prompts.log().last().startsWith(QStringLiteral("information: Declaración grabada")))
        << test.prompts.log().last().toStdString();
    EXPECT_TRUE(
        QFile::exists(drive.file(QStringLiteral("aeat/303_2018/GARCIA  DE LA FUENTE_4T.303"))));
}

// The quotas and boxes 64 and 66 are open to the adviser's correction, the totals shaded; a
// quota typed over the one its rate gives, within the agency's margin, is written without a
// word, while box 66 typed over its formula is, and the window tells that warning in its
// message and on the last file's line, whose tip lists it.
TEST_F(TFMM300Test, TheQuotasMayBeTypedOverAndTheWrittenFilesWarningsAreShown) {
    EXPECT_FALSE(form.findChildren<QLabel*>().isEmpty());
    bool caption = false;
    for (const QLabel* l : form.findChildren<QLabel*>())
        caption |= l->text() == QStringLiteral("Seleccione período a declarar");
    EXPECT_TRUE(caption);
    start(1);
    for (const char* typed : {"C303", "C306", "C309", "C318", "C321", "C324", "C364", "C366"})
        EXPECT_TRUE(edit(typed)->objectName().startsWith(QStringLiteral("DBE"))) << typed;
    for (const char* shaded : {"C327", "C345", "C346", "C369", "C371"})
        EXPECT_TRUE(edit(shaded)->objectName().startsWith(QStringLiteral("DBS"))) << shaded;

    type(edit("C301"), QStringLiteral("1000"));
    const auto escribe = [this](const char* casilla, const QString& texto) {
        QLineEdit* e = edit(casilla);
        e->setFocus();
        e->selectAll(); // over what its formula gave
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    escribe("C303", QStringLiteral("215,01"));
    EXPECT_EQ(edit("C327")->text(), QStringLiteral("215,01"));
    escribe("C366", QStringLiteral("200"));
    form.NavMain->BtnClick(Button::Post);
    form.btTelematica->click();
    EXPECT_TRUE(test.prompts.log().last().endsWith(
        QStringLiteral("Comprobación del fichero: 0 errores, 1 aviso\n"
                       "  aviso, página 3, posición 1944, casilla 66: dice 200,00 y sus casillas "
                       "dan 215,01")))
        << "the warning read without editing: " << test.prompts.log().last().toStdString();
    EXPECT_TRUE(form.LUltimoFichero->text().endsWith(
        QStringLiteral("comprobación: 0 errores, 1 aviso")))
        << form.LUltimoFichero->text().toStdString();
    EXPECT_TRUE(form.LUltimoFichero->toolTip().contains(
        QStringLiteral("casilla 66: dice 200,00 y sus casillas dan ")))
        << form.LUltimoFichero->toolTip().toStdString();
}

} // namespace
