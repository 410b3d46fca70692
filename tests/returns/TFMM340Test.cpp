// Model 340's form: the list of declarations by the declarant's name, the rates chosen from
// their lists, and each book's lines edited on their own card.
#include "returns/informative/TFMM340.h"
#include "ReturnFormTest.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBGridOrder.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/informative/TDMM340.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

class TFMM340Test : public ReturnFormTest<TFMM340> {
protected:
    // The issued (0) or received (1) book's page.
    QWidget* libro(int i) {
        return form.template findChild<QTabWidget*>(QStringLiteral("PCLibros"))->widget(i);
    }
    // A book's card and table.
    QTabWidget* hojas(int i) { return libro(i)->findChild<QTabWidget*>(); }
    TDBComboBoxVC* lista(int i, const char* campo) {
        return libro(i)->findChild<TDBComboBoxVC*>(QStringLiteral("DBCB") + QLatin1String(campo));
    }
    static QStringList opciones(const QComboBox* c) {
        QStringList textos;
        for (int i = 0; i < c->count(); ++i)
            textos << c->itemText(i);
        return textos;
    }
    // A saved declaration of the taxpayer for March, the current one.
    void declaracion(int declarante) {
        record().append();
        record().field(QStringLiteral("DECLARANTE")).setAsInteger(declarante);
        record().field(QStringLiteral("PERIODO")).setAsString(QStringLiteral("03"));
        record().post();
    }
    // What the list shows in a column of the current declaration's row.
    QString celda(int columna) {
        const QAbstractItemModel* m = form.DBGMain->model();
        return m->data(m->index(record().currentRow(), columna)).toString();
    }
};

// Under "NOMBRE" the trimmed surnames, a blank and the trimmed name, as the taxpayer has
// them: read with the list, and at once for a declaration just made.
TEST_F(TFMM340Test, TheListNamesEachDeclarantBySurnamesAndName) {
    EXPECT_EQ(form.DBGMain->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("NOMBRE"));
    declaracion(12);
    record().close();
    record().open();
    EXPECT_EQ(celda(1), QStringLiteral("GARCIA  DE LA FUENTE ANA  MARIA"));
    declaracion(13);
    EXPECT_EQ(celda(1), QStringLiteral("TALLERES DEL SEGURA SL ")) << "a company: no name";
}

// The rates are picked from the rates there are; the quotas follow the pick.
TEST_F(TFMM340Test, TheRatesAreChosenFromTheirLists) {
    declaracion(12);
    TDBComboBoxVC* tipo = lista(0, "TIPO_IMPOSITIVO");
    TDBComboBoxVC* recargo = lista(0, "TIPO_RECARGO");
    ASSERT_TRUE(tipo && recargo);
    ASSERT_TRUE(lista(1, "TIPO_IMPOSITIVO")) << "the received lines' rate too";
    EXPECT_EQ(lista(1, "TIPO_RECARGO"), nullptr) << "received lines carry no surcharge";
    EXPECT_EQ(opciones(tipo), (QStringList{"0", "4", "7", "8", "10", "16", "18", "21"}));
    EXPECT_EQ(opciones(lista(1, "TIPO_IMPOSITIVO")), opciones(tipo));
    EXPECT_EQ(opciones(recargo), (QStringList{"0", "0,5", "1", "1,4", "1,75", "4", "5,2"}));

    form.NavEmitidas->BtnClick(Button::Insert);
    db::DataSet& linea = form.dm().QEmitidas;
    linea.field(QStringLiteral("BASE")).setAsFloat(200);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("21")) << "a new line's rate";
    EXPECT_EQ(recargo->currentText(), QStringLiteral("0"));
    recargo->setFocus();
    QTest::keyClick(recargo, Qt::Key_Down);
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(linea.field(QStringLiteral("TIPO_RECARGO")).asFloat(), 0.5);
    EXPECT_DOUBLE_EQ(linea.field(QStringLiteral("CUOTA_RECARGO")).asFloat(), 1);
    EXPECT_DOUBLE_EQ(linea.field(QStringLiteral("TIPO_IMPOSITIVO")).asFloat(), 18);
    EXPECT_DOUBLE_EQ(linea.field(QStringLiteral("CUOTA")).asFloat(), 36);
    form.NavEmitidas->BtnClick(Button::Post);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("18"));
    EXPECT_EQ(recargo->currentText(), QStringLiteral("0,5"));
}

// A line is edited on its book's card alone: the table's tab goes, and so does the capture,
// until the line is saved or cancelled.
TEST_F(TFMM340Test, EachBookEditsItsLinesOnItsOwnCard) {
    declaracion(12);
    const std::pair<TDBNavigatorVC*, const char*> libros[] = {{form.NavEmitidas, "issued"},
                                                              {form.NavRecibidas, "received"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(libros[i].second);
        TDBNavigatorVC* navegador = libros[i].first;
        hojas(i)->setCurrentIndex(1);
        navegador->BtnClick(Button::Insert);
        EXPECT_EQ(hojas(i)->currentIndex(), 0) << "the card";
        EXPECT_FALSE(hojas(i)->isTabVisible(1)) << "no table while a line is edited";
        if (i == 0) {
            EXPECT_FALSE(form.btConta->isEnabled()) << "no capture meanwhile";
        }
        navegador->BtnClick(Button::Cancel);
        EXPECT_TRUE(hojas(i)->isTabVisible(1));
        EXPECT_TRUE(form.btConta->isEnabled());
    }
}

} // namespace
