/*
 * Checks the return test form's editing: which navigator buttons and menu items it shows,
 * inserting, saving, editing and cancelling from the keyboard, the delete question, a save that
 * fails on a duplicate key, the combo bound to N, and how the form manager shares the form's data
 * module. The fixture opens the form once and keeps its master data set. stored reads the database
 * directly through main's local transaction, so it sees what a post wrote rather than what the
 * form shows.
 */
#include "FormsFixture.h"
#include "TFModeloPrueba.h"

#include "framework/TPopUpKeys.h"

#include <QMenu>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

class ReturnFormTest : public FormsTest {
protected:
    TFModeloPrueba& form = open<TFModeloPrueba>();
    db::DataSet& ds = form.module().QMaestro;

    // The column name is put into the SQL text, while the code is bound as a parameter. It returns
    // (none) when no row has that code, as after a delete.
    QString stored(int codigo, const char* column) {
        db::Statement q(test.main.Database, test.main.TLocal);
        q.setSql(QStringLiteral("select %1 from T_PRUEBA where CODIGO = :c")
                     .arg(QString::fromLatin1(column)));
        q.setParam(QStringLiteral("c"), codigo);
        q.execute();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }
    // Object names of the navigator buttons that are not hidden, in enum order from 0 up to
    // kButtons - 1.
    QStringList visibleButtons() const {
        QStringList names;
        for (int i = 0; i < TDBNavigatorVC::kButtons; ++i)
            if (!form.NavMain->button(static_cast<Button>(i))->isHidden())
                names << form.NavMain->button(static_cast<Button>(i))->objectName();
        return names;
    }
};

TEST_F(ReturnFormTest, ShowsOnlyTheEditingButtonsAndTheirItems) {
    EXPECT_EQ(visibleButtons(), (QStringList{"VCX_INSERT", "VCX_DELETE", "VCX_EDIT", "VCX_POST",
                                             "VCX_CANCEL", "VCX_REFRESH"}));
    QStringList items;
    for (const QAction* a : form.CEMainPMEdit->actions())
        if (a->isVisible())
            items << a->text();
    EXPECT_EQ(items,
              (QStringList{"Añadir", "Borrar", "Modificar", "Grabar", "Cancelar", "Refrescar"}));
    // The card is read-only until an edit starts, so a keystroke in it neither changes the text
    // nor puts the set in Edit.
    EXPECT_TRUE(form.titulo->isReadOnly()) << "the card waits for an edit";
    form.titulo->setFocus();
    QTest::keyClicks(form.titulo, QStringLiteral("X"));
    EXPECT_EQ(ds.state(), db::DataSet::State::Browse) << "typing does not start one";
}

TEST_F(ReturnFormTest, KeyboardCommandsInsertSaveAndCancel) {
    // Ctrl+Insert on a card control starts an insert, enables the edit panel and moves the focus
    // to codigo.
    press(form.codigo, Qt::CTRL | Qt::Key_Insert);
    EXPECT_EQ(ds.state(), db::DataSet::State::Insert);
    EXPECT_TRUE(form.PEMain->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.codigo) << "the insert control takes the focus";
    form.codigo->selectAll();
    QTest::keyClicks(form.codigo, QStringLiteral("77"));
    form.titulo->setFocus();
    QTest::keyClicks(form.titulo, QStringLiteral("NUEVO"));
    form.importe->setFocus();
    EXPECT_EQ(form.importe->text(), QString()) << "a zero amount is edited as an empty box";
    QTest::keyClicks(form.importe, QStringLiteral("12.5"));
    EXPECT_EQ(form.importe->text(), QStringLiteral("12,5")) << "a typed point is the decimal comma";
    press(form.importe, Qt::CTRL | Qt::Key_G); // saved without leaving the box
    EXPECT_EQ(ds.state(), db::DataSet::State::Browse);
    EXPECT_EQ(stored(77, "TITULO"), QStringLiteral("NUEVO"));
    // asString on the stored amount gives 12,5, without the two decimals that the box shows once
    // it is saved.
    EXPECT_EQ(stored(77, "IMPORTE"), QStringLiteral("12,5"));
    EXPECT_EQ(form.importe->text(), QStringLiteral("12,50")) << "the display format once saved";

    // Ctrl+E starts an edit and leaves the focus in titulo.
    press(form.titulo, Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(QApplication::focusWidget(), form.titulo);
    form.titulo->selectAll();
    QTest::keyClicks(form.titulo, QStringLiteral("OTRO"));
    press(form.titulo, Qt::CTRL | Qt::Key_X); // cancels: the edit does not cut
    EXPECT_EQ(ds.state(), db::DataSet::State::Browse);
    EXPECT_EQ(form.titulo->text(), QStringLiteral("NUEVO"));
    EXPECT_EQ(stored(77, "TITULO"), QStringLiteral("NUEVO"));
}

TEST_F(ReturnFormTest, CancelToTheDeleteQuestionKeepsTheRecord) {
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {12}));
    // The first answer is No, so the question is logged and row 12 stays. The second answer is
    // Yes, and the row is removed.
    test.prompts.answer(false);
    form.NavMain->button(Button::Delete)->click();
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("question Información:  ¿ Borra el registro ? "));
    EXPECT_EQ(stored(12, "TITULO"), QStringLiteral("GARCIA PEREZ"));
    test.prompts.answer(true);
    form.NavMain->button(Button::Delete)->click();
    EXPECT_EQ(stored(12, "TITULO"), QStringLiteral("(none)"));
}

TEST_F(ReturnFormTest, AFailedSaveKeepsTheUserInputAndTheEditing) {
    press(form.codigo, Qt::CTRL | Qt::Key_Insert);
    form.codigo->selectAll();
    // 12 already exists, so leaving codigo reports the duplicate while the insert and the typed
    // code stay.
    QTest::keyClicks(form.codigo, QStringLiteral("12")); // exists already
    form.titulo->setFocus();
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("error: Clave existente, no se puede duplicar."));
    QTest::keyClicks(form.titulo, QStringLiteral("REPETIDO"));
    // The save fails: the set stays in Insert with the typed title, and Post is still enabled for
    // another try.
    press(form.titulo, Qt::CTRL | Qt::Key_G);
    EXPECT_EQ(ds.state(), db::DataSet::State::Insert);
    EXPECT_EQ(form.titulo->text(), QStringLiteral("REPETIDO"));
    EXPECT_TRUE(form.PEMain->isEnabled());
    EXPECT_TRUE(form.NavMain->button(Button::Post)->isEnabled());
}

TEST_F(ReturnFormTest, TheComboShowsTheCodeItStoresAndNothingForAnUnknownOne) {
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(form.n->currentText(), QStringLiteral("Uno"));
    ds.edit();
    // 9 is not among the combo's items, so the combo shows no selection, index -1.
    ds.field(QStringLiteral("N")).setAsInteger(9);
    EXPECT_EQ(form.n->currentIndex(), -1);
    form.n->setCurrentIndex(1);
    emit form.n->activated(1); // the user picks "Dos"
    ds.post();                 // the pick reaches the field with the post
    // Item 1 stores 2 in N.
    EXPECT_EQ(ds.field(QStringLiteral("N")).asInteger(), 2);
}

TEST_F(ReturnFormTest, OpeningAgainRaisesTheOpenFormAndClosingReleasesTheModule) {
    // A second request returns the same form rather than a new one.
    EXPECT_EQ(&manager.MuestraFormulario<TFModeloPrueba>(), &form);
    TDMBase& module = form.module();
    // The form is the module's only user. Once its close has been processed, the count drops to 0.
    EXPECT_EQ(modules.users(module), 1);
    form.close();
    QApplication::processEvents();
    EXPECT_EQ(modules.users(module), 0);
}

} // namespace
