/*
 * Drives an EnterAsTab filter installed on the whole application with real Return key clicks, and
 * checks where the focus or a grid's current cell ends up. The first fixture builds one window of
 * named edits, grids and a memo, shows it and waits until it is active before any key is sent. The
 * second fixture opens the taxpayers' register through FormManager on a database of three
 * taxpayers. Each fixture installs the filter in SetUp and removes it in TearDown, so the filter
 * never outlives the test that owns it.
 */
#include "app/EnterAsTab.h"
#include "TestMain.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBGridOrder.h"
#include "framework/TFormBusqueda.h"
#include "taxpayers/TFMContribuyentes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class EnterAsTabTest : public ::testing::Test {
protected:
    EnterAsTab filter;
    // Declared before the widget fields because their initializers call add, which lays each
    // widget out in this window; declared after them, it would not yet be constructed when they
    // use it.
    QWidget window;
    // Created in this order, Primero before Segundo, so the default focus chain puts second right
    // after first; the first test relies on that order.
    QLineEdit* first = add<QLineEdit>("Primero");
    QLineEdit* second = add<QLineEdit>("Segundo");
    // The two grids below are both QTableView with the same kind of model and differ only in
    // object name, so EBusca, DBGAcumulado and Memo are what the filter must tell apart from the
    // others.
    QLineEdit* search = add<QLineEdit>("EBusca");
    QTableView* grid = addGrid("DBGMain");
    QTableView* accumulated = addGrid("DBGAcumulado");
    QTextEdit* memo = add<QTextEdit>("Memo");

    void SetUp() override {
        qApp->installEventFilter(&filter);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { qApp->removeEventFilter(&filter); }

    template <class W> W* add(const char* name) {
        // The layout is created on the first call only; every later widget joins it below the
        // previous one.
        if (!window.layout())
            new QVBoxLayout(&window);
        auto* w = new W;
        w->setObjectName(QString::fromLatin1(name));
        window.layout()->addWidget(w);
        return w;
    }
    QTableView* addGrid(const char* name) {
        QTableView* view = add<QTableView>(name);
        // Two rows by three columns, parented to the view so it goes with it; the current cell
        // starts at (0, 0), so one Enter in DBGMain should land on column 1.
        auto* model = new QStandardItemModel(2, 3, view);
        view->setModel(model);
        view->setCurrentIndex(model->index(0, 0));
        return view;
    }
    void enterIn(QWidget* w) {
        // Focus is set first so that the key click reaches the widget whose handling is being
        // judged.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
};

TEST_F(EnterAsTabTest, MovesToTheNextControlFromAnEdit) {
    enterIn(first);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(EnterAsTabTest, MovesToTheNextColumnInAGrid) {
    enterIn(grid);
    EXPECT_EQ(grid->currentIndex().column(), 1);
}

TEST_F(EnterAsTabTest, LeavesEnterToTheSearchBoxTheAccumulatedGridAndMemos) {
    int searches = 0;
    QObject::connect(search, &QLineEdit::returnPressed, [&] { ++searches; });
    enterIn(search);
    EXPECT_EQ(searches, 1);
    // Focus stays on EBusca and its own returnPressed fired exactly once, so the key reached the
    // edit instead of being turned into a move.
    EXPECT_EQ(QApplication::focusWidget(), search);

    enterIn(accumulated);
    // Still column 0, where in DBGMain the same key moved to column 1.
    EXPECT_EQ(accumulated->currentIndex().column(), 0);

    enterIn(memo);
    // The memo got the key itself, so its text is a single newline.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
}

TEST_F(EnterAsTabTest, LeavesEnterAloneWhileTheSearchFormIsActive) {
    TestMain test;
    TFormBusqueda form(test.main.Database, test.main.TLocal, test.prompts,
                       QStringLiteral("SELECT CONTRIBUYENTE, TITULO FROM T_CONTRIBUYENTES "), 2);
    form.EstableceCampo(QStringLiteral("CONTRIBUYENTE"));
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Enter goes to the dialog's value field while the dialog is the active window; the messages
    // below state what is expected then.
    enterIn(form.Edt_valor);
    EXPECT_EQ(form.result(), QDialog::Rejected)
        << "Enter pressed the default button: no row, no choice";
    EXPECT_FALSE(form.isVisible()) << "the dialog closed instead of moving the focus";
}

// The taxpayers' list as the program shows it, with Enter as Tab installed as main() installs it.
class RegisterListEnterTest : public ::testing::Test {
protected:
    EnterAsTab filter;
    // Declared before modules, manager and form, which are built from test.main in this order; the
    // three taxpayers give the list rows to move between.
    TestMain test{QStringLiteral(
        "INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS) VALUES (1, 'A1', 'UNO');\n"
        "INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS) VALUES (2, 'A2', 'DOS');\n"
        "INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS) VALUES (3, 'A3', 'TRES');")};
    DataModules modules{test.main};
    FormManager manager{test.main, modules};
    // QPointer so that TearDown's delete does nothing if the form is already gone, since the
    // pointer is then null.
    QPointer<TFMContribuyentes> form = &manager.MuestraFormulario<TFMContribuyentes>();

    void SetUp() override {
        qApp->installEventFilter(&filter);
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override {
        qApp->removeEventFilter(&filter);
        delete form;
    }
    QString shownNumber() const {
        return form->findChild<DBEdit*>(QStringLiteral("DBECONTRIBUYENTE"))->text();
    }
};

// Newest first: the second row is taxpayer 2; its columns are number, title and N.I.F.
TEST_F(RegisterListEnterTest, EnterMovesToTheNextColumnAndShowsTheCardOfThatRow) {
    struct Case {
        int column;
        int then;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 2}}; // the last column has no next one
    TDBGridOrder* grid = form->DBGMain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Each case starts again on the list page, because the previous Enter switched the page
        // control to the card.
        form->PageControl1->setCurrentWidget(form->TSTabla);
        grid->setFocus();
        // Row 1 is taxpayer 2; the assertion checks that the card already shows that row before
        // Enter is pressed.
        grid->setCurrentIndex(grid->model()->index(1, c.column));
        ASSERT_EQ(shownNumber(), QStringLiteral("2"));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(grid->currentIndex().column(), c.then);
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TSFicha);
        EXPECT_EQ(shownNumber(), QStringLiteral("2")) << "the card of the row Enter was pressed on";
    }
}

} // namespace
