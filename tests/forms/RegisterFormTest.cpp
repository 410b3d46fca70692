/*
 * Drives the register test form through keyboard and mouse the way a user would: the F2 code
 * search in the modal search dialog, the description that follows a typed code, the tab hidden
 * while inserting, the search box filter, the window menu, and how long lookups keep their
 * transactions open. The fixture opens the form once and keeps its master data set, so each test
 * starts from that form and set. Because the search dialog is modal, whileSearching must be called
 * before the key that opens it. Its queued work then runs inside the dialog's own event loop and
 * ends that loop with accept or reject.
 */
#include "FormsFixture.h"
#include "TFMPrueba.h"
#include "TFModeloPrueba.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TFormBusqueda.h"

#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

class RegisterFormTest : public FormsTest {
protected:
    // Opened when the fixture is built. ds is the form's master data set, which the tests read to
    // check its state and its current record.
    TFMPrueba& form = open<TFMPrueba>();
    db::DataSet& ds = form.module().QMaestro;

    // Works in the search dialog once it is up, then closes it with OK or Cancel.
    void whileSearching(std::function<void(TFormBusqueda&)> work, bool ok) {
        // A zero-delay single shot runs once an event loop takes control again. Because it is
        // queued before the key that opens the dialog, that loop is the modal dialog's own, so
        // activeModalWidget is the search dialog. A failed ASSERT here returns only from the
        // lambda.
        QTimer::singleShot(0, [work, ok] {
            auto* dialog = qobject_cast<TFormBusqueda*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
            // The dialog must be closed here, or its modal loop never returns to the key press
            // that opened it.
            ok ? dialog->accept() : dialog->reject();
        });
    }
    // Column 0 of each row the view's model holds, in the model's order.
    QStringList shown(const QTableView* view) const {
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            rows << view->model()->index(r, 0).data().toString();
        return rows;
    }
    // Captions of the visible tabs only, so the list matches what the user sees.
    QStringList visibleTabs() const {
        QStringList tabs;
        for (int i = 0; i < form.PageControl1->count(); ++i)
            if (form.PageControl1->isTabVisible(i))
                tabs << form.PageControl1->tabText(i);
        return tabs;
    }
};

TEST_F(RegisterFormTest, F2SearchesThePrefixAndReturnsTheChosenCode) {
    // Starts on record 1, so the edit begins from a known code.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {1}));
    form.relacionado->setFocus();
    QStringList seen;
    whileSearching(
        [&](TFormBusqueda& dialog) {
            // Taken on entry, before anything is typed in the dialog: the rows offered for the
            // prefix 12. They are checked after the dialog has closed.
            seen = shown(dialog.DBGCampos);
            EXPECT_EQ(dialog.searchColumn(), QStringLiteral("CODIGO"));
            dialog.Edt_valor->clear();
            // Typing letters switches the search column from CODIGO to TITULO. GARCIA P leaves the
            // single row 12, which OK then returns.
            QTest::keyClicks(dialog.Edt_valor,
                             QStringLiteral("GARCIA P")); // letters: the name column
            EXPECT_EQ(dialog.searchColumn(), QStringLiteral("TITULO"));
            EXPECT_EQ(shown(dialog.DBGCampos), QStringList{"12"});
        },
        true);
    // The code is typed before F2, so the dialog opens with 12 as its prefix.
    form.relacionado->selectAll();
    QTest::keyClicks(form.relacionado, QStringLiteral("12"));
    QTest::keyClick(form.relacionado, Qt::Key_F2);
    EXPECT_EQ(seen, (QStringList{"12", "120", "123"})) << "the typed number as a prefix, ordered";
    EXPECT_EQ(form.relacionado->text(), QStringLiteral("12"));
    // The chosen code reaches the N field of the master record, not only the edit box.
    EXPECT_EQ(ds.field(QStringLiteral("N")).asInteger(), 12);
    EXPECT_EQ(form.descripcion->text(), QStringLiteral("GARCIA PEREZ"))
        << "the description follows the code";
}

TEST_F(RegisterFormTest, CancelLeavesTheEditAsItWas) {
    form.relacionado->setFocus();
    // The text typed in the dialog is thrown away with Cancel, so nothing is written back to the
    // form.
    whileSearching(
        [](TFormBusqueda& dialog) { QTest::keyClicks(dialog.Edt_valor, QStringLiteral("PEREZ")); },
        false);
    QTest::keyClick(form.relacionado, Qt::Key_F2);
    // The edit keeps the 1 of the record it showed before F2, and the set never left Browse.
    EXPECT_EQ(form.relacionado->text(), QStringLiteral("1"));
    EXPECT_EQ(ds.state(), db::DataSet::State::Browse);
}

TEST_F(RegisterFormTest, TheDescriptionFollowsTheTypedCode) {
    form.relacionado->setFocus();
    form.relacionado->selectAll();
    // Each keystroke looks the code up again. 123 gives PEREZ, a backspace back to 12 gives GARCIA
    // PEREZ, and 129 matches no row.
    QTest::keyClicks(form.relacionado, QStringLiteral("123"));
    EXPECT_EQ(form.descripcion->text(), QStringLiteral("PEREZ"));
    QTest::keyClick(form.relacionado, Qt::Key_Backspace);
    EXPECT_EQ(form.descripcion->text(), QStringLiteral("GARCIA PEREZ"));
    QTest::keyClicks(form.relacionado, QStringLiteral("9"));
    EXPECT_EQ(form.descripcion->text(), QString()) << "a code that does not exist clears it";
}

TEST_F(RegisterFormTest, AnInsertHidesTheTableTabUntilItIsSaved) {
    EXPECT_EQ(visibleTabs(), (QStringList{"&Ficha", "&Tabla"}));
    // Ctrl+Insert starts an insert even from the search box. While the insert is open, the Tabla
    // tab and the Next button are both off.
    press(form.EBusca, Qt::CTRL | Qt::Key_Insert);
    EXPECT_EQ(visibleTabs(), QStringList{"&Ficha"});
    EXPECT_FALSE(form.NavMain->button(Button::Next)->isEnabled());
    press(form.codigo, Qt::CTRL | Qt::Key_S); // next: does nothing while editing
    EXPECT_EQ(ds.state(), db::DataSet::State::Insert);
    // Ctrl+X cancels the insert, which brings the Tabla tab back.
    press(form.codigo, Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(visibleTabs(), (QStringList{"&Ficha", "&Tabla"}));
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TSFicha) << "the card stays in front";
}

TEST_F(RegisterFormTest, TheSearchBoxFiltersOnEnter) {
    // Return applies the typed text as a filter: GARCIA keeps 3 of the 7 records. Return on an
    // empty box brings all 7 back.
    QTest::keyClicks(form.EBusca, QStringLiteral("GARCIA"));
    QTest::keyClick(form.EBusca, Qt::Key_Return);
    EXPECT_EQ(ds.recordCount(), 3);
    form.EBusca->clear();
    QTest::keyClick(form.EBusca, Qt::Key_Return);
    EXPECT_EQ(ds.recordCount(), 7);
}

TEST_F(RegisterFormTest, TheWindowMenuListsExactlyTheOpenForms) {
    QMenu ventanas;
    manager.setWindowMenu(&ventanas);
    // The fixture's form is closed and its deferred delete is run now, so the menu is checked only
    // against the forms opened below.
    form.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAction registro(QStringLiteral("Registro"));
    QAction modelo(QStringLiteral("Modelo"));
    manager.MuestraFormulario<TFMPrueba>(&registro);
    auto& ret = manager.MuestraFormulario<TFModeloPrueba>(&modelo);
    manager.MuestraFormulario<TFMPrueba>(&registro); // already open: raised, not listed twice
    QStringList items;
    for (const QAction* a : ventanas.actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Registro", "Modelo"}));
    // The deferred delete is run before counting, so the closed Modelo window is gone and only
    // Registro is left.
    ret.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ventanas.actions().size(), 1);
    EXPECT_EQ(ventanas.actions().first()->text(), QStringLiteral("Registro"));
}

// Another workstation posts again and again while this one types codes and searches without
// posting. A read that left its transaction open would hold the oldest snapshot back, and
// the server could collect the garbage of none of those posts.
TEST_F(RegisterFormTest, LookupsAndSearchesEndTheTransactionsTheyStart) {
    // A second data module on the same main posts to record 3 as the other workstation would.
    TDMPrueba other{test.main};
    other.DataModuleCreate();
    ASSERT_TRUE(other.QMaestro.locate(QStringLiteral("CODIGO"), {3}));
    // Ten edit-and-post rounds on record 3. Each round moves the server's next transaction number
    // past any snapshot this form might still hold.
    const auto otherPosts = [&] {
        for (int i = 1; i <= 10; ++i) {
            other.QMaestro.edit();
            other.QMaestro.field(QStringLiteral("IMPORTE")).setAsFloat(i);
            other.QMaestro.post();
        }
    };
    // Reads the distance between the next transaction and the oldest snapshot from the monitoring
    // table. It commits its own transaction before returning, so it holds nothing back itself.
    const auto gap = [&] {
        db::Transaction monitor(test.main.Database);
        db::Statement q(test.main.Database, monitor);
        q.setSql(
            QStringLiteral("select MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT from MON$DATABASE"));
        q.execute();
        const int held = q.field(0).asInteger();
        q.close();
        monitor.commit();
        return held;
    };

    form.relacionado->setFocus();
    // Each code typed makes a lookup of its description. The other module posts after each one, so
    // a lookup left open would fall ten or more transactions behind.
    for (const char* code : {"1", "12", "123"}) {
        form.relacionado->selectAll();
        QTest::keyClicks(form.relacionado, QString::fromLatin1(code));
        otherPosts();
    }
    ASSERT_EQ(form.descripcion->text(), QStringLiteral("PEREZ"));
    // A read held open by any of the three lookups would push the gap to at least 10, the number
    // of posts made after it.
    EXPECT_LE(gap(), 2) << "typed codes";

    whileSearching(
        [](TFormBusqueda& dialog) {
            dialog.Edt_valor->selectAll();
            QTest::keyClicks(dialog.Edt_valor, QStringLiteral("120"));
        },
        true);
    // The F2 search runs its own reads. The ten posts that follow would show in the gap if the
    // dialog left them open.
    QTest::keyClick(form.relacionado, Qt::Key_F2);
    ASSERT_EQ(form.relacionado->text(), QStringLiteral("120"));
    otherPosts();
    EXPECT_LE(gap(), 2) << "an F2 search";
    EXPECT_EQ(ds.state(), db::DataSet::State::Edit) << "no post of this form ended them";
}

} // namespace
