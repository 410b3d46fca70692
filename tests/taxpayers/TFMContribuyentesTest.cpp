/*
 * Drives the taxpayer form through its widgets as a user would. TestMain seeds three taxpayers,
 * then DataModules and FormManager open the form. Keystrokes are sent one by one to its DBEdit
 * boxes and its search box, and the tests check what the boxes keep and what the search leaves in
 * the master dataset. Members are built in declaration order, so the form exists only once the
 * database and modules it needs are ready. TearDown deletes it through a QPointer, which holds
 * null if the form is already gone.
 */
#include "taxpayers/TFMContribuyentes.h"
#include "QtPrinters.h"
#include "TestMain.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDMBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TFMContribuyentesTest : public ::testing::Test {
protected:
    // Taxpayer 3 is stored in lower case to check that the card shows capitals; 1 and 2 carry full
    // names for the prefix search.
    TestMain test{
        QStringLiteral("INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, APELLIDOS, MUNICIPIO) "
                       "VALUES (3, 'Garcia', 'murcia');"
                       "INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, APELLIDOS, NOMBRE) "
                       "VALUES (1, 'MARTINEZ NAVARRO', 'ELENA');"
                       "INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, APELLIDOS, NOMBRE) "
                       "VALUES (2, 'MUÑOZ PEREZ', 'JUAN');")};
    DataModules modules{test.main};
    FormManager manager{test.main, modules};
    QPointer<TFMContribuyentes> form = &manager.MuestraFormulario<TFMContribuyentes>();

    void TearDown() override { delete form; }
    // Key by key, as a keyboard sends them, accents included.
    static void type(QWidget* w, const QString& text) {
        for (QChar c : text) {
            // Key code 0 with only the text set: the widget's filter judges the character itself,
            // so Ñ and é arrive although no plain key produces them.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
    DBEdit* box(const char* field) const {
        // Boxes are found by object name, "DBE" plus the field, e.g. "DBEAPELLIDOS".
        return form->findChild<DBEdit*>(QStringLiteral("DBE") + QString::fromLatin1(field));
    }
};

TEST_F(TFMContribuyentesTest, TheCardTakesCapitalsOnlyAndShowsThemSo) {
    EXPECT_EQ(box("APELLIDOS")->text(), QStringLiteral("GARCIA"))
        << "a stored lower-case name shows in capitals";
    EXPECT_EQ(box("MUNICIPIO")->text(), QStringLiteral("MURCIA"));
    DBEdit* nombre = box("NOMBRE");
    nombre->setFocus();
    // Traced: J, O, S kept, é dropped, space kept, a dropped, Ñ, space, Ñ and 1 kept, giving "JOS
    // Ñ Ñ1".
    type(nombre, QStringLiteral("JOSé aÑ Ñ1"));
    EXPECT_EQ(nombre->text(), QStringLiteral("JOS Ñ Ñ1"))
        << "lower case and accented vowels are swallowed";
    DBEdit* municipio = box("MUNICIPIO");
    municipio->setFocus();
    // Selecting first makes the typing replace the stored "MURCIA" instead of adding to it.
    municipio->selectAll();
    type(municipio, QStringLiteral("LORCA 2"));
    // Only the digit is dropped, so the space typed before it stays at the end.
    EXPECT_EQ(municipio->text(), QStringLiteral("LORCA ")) << "no digits in a town";
    DBEdit* ccc = box("CCC");
    ccc->setFocus();
    ccc->selectAll();
    type(ccc, QStringLiteral("ab12"));
    EXPECT_EQ(ccc->text(), QStringLiteral("ab12")) << "the account has no filter";
}

// The card stores names in capitals: a name typed in small letters finds them, a search that
// finds nothing says so, and removing the filter empties the box too.
TEST_F(TFMContribuyentesTest, TheSearchTakesSmallLettersAndSaysWhenNothingBeginsSo) {
    db::DataSet& ds = form->module().QMaestro;
    const auto busca = [this](const QString& texto) {
        form->EBusca->setFocus();
        form->EBusca->clear();
        type(form->EBusca, texto);
        QTest::keyClick(form->EBusca, Qt::Key_Return);
    };
    // Row 1 begins with "MARTINEZ N" once the typed text is in capitals; row 2 does not.
    busca(QStringLiteral("martinez n"));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 1);
    busca(QStringLiteral("muñoz"));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 2);
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();

    busca(QStringLiteral("navarro"));
    EXPECT_EQ(ds.recordCount(), 0) << "values that begin with the text, as ever";
    EXPECT_EQ(test.prompts.log(),
              QStringList{"information: Ningún contribuyente empieza por «NAVARRO»"});

    // Clicking the button both clears the search box and brings back all three seeded rows.
    form->sbNoFiltro->click();
    EXPECT_TRUE(form->EBusca->text().isEmpty());
    EXPECT_EQ(ds.recordCount(), 3);
}

} // namespace
