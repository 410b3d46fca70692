/*
 * Builds the main window over TestMain's database and fake prompts and checks its menus, its
 * window list, the exit question, the title and status bar, the change of year, the about box, and
 * that the menu's dialogs stay on top. Actions are found by object name and triggered directly. A
 * modal dialog is answered by a zero-delay timer queued before the action fires, which runs inside
 * the dialog's own event loop. The fake prompts get their answers in advance and log each
 * question. Forms opened by the register's action are reached as parents of the entries in
 * MGVentanas and deleted by the test.
 */
#include "app/TFMain.h"
#include "QtPrinters.h"
#include "TestMain.h"
#include "app/TFAcercaDe.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "platform/IniFile.h"
#include "returns/Years.h"

#include <QAction>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TFMainTest : public ::testing::Test {
protected:
    TestMain test;
    // A reference into test, so it must be declared after it; answers are set and asked questions
    // are read through it.
    FakePrompts& prompts = test.prompts;
    DataModules modules{test.main};
    FormManager forms{test.main, modules};
    TFMain main{test.main, forms};

    // Shown so that the exit test's visibility checks mean something.
    void SetUp() override { main.show(); }

    QAction* action(const char* name) const {
        return main.findChild<QAction*>(QString::fromLatin1(name));
    }
};

// What the user sees: visible items, "-" for a separator, "(off)" for a disabled one.
QStringList visibleItems(const QMenu* menu) {
    QStringList items;
    for (const QAction* a : menu->actions()) {
        // Hidden actions are dropped, so the lists hold only what the user can see.
        if (!a->isVisible())
            continue;
        items << (a->isSeparator()
                      ? QStringLiteral("-")
                      : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    }
    return items;
}

TEST_F(TFMainTest, TheMenuShowsTheCommandsInOrderWithoutTheHiddenOnes) {
    QStringList menus;
    for (const QAction* a : main.menuBar()->actions())
        if (a->isVisible())
            menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Archivos", "I.R.P.F.", "I.V.A", "Informativas", "Res.Anuales",
                                  "Cuentas anuales", "Ventanas", "Ayuda"}));

    // Matches the exact title text, ampersand included, and yields null when no menu has it.
    const auto menu = [&](const char* title) {
        for (QAction* a : main.menuBar()->actions())
            if (a->text() == QString::fromUtf8(title))
                return a->menu();
        return static_cast<QMenu*>(nullptr);
    };
    EXPECT_EQ(visibleItems(menu("&Archivos")),
              (QStringList{"Contribuyentes", "Cambiar de ejercicio...", "-", "Importa Datos",
                           "Importa contribuyentes", "Importa Memoria", "-", "Cierre de periodo",
                           "Campaña de presentación", "-", "Salir de la aplicación"}));
    EXPECT_EQ(visibleItems(menu("I.R.P.F.")),
              (QStringList{"Modelo 111", "Modelo 115", "Modelo 123", "-", "Modelo 130",
                           "Modelo 131", "-", "Modelo 202"}));
    EXPECT_EQ(visibleItems(menu("I.V.A")), QStringList{"Modelo 303"});
    EXPECT_EQ(visibleItems(menu("Informativas")), (QStringList{"Modelo 349", "Modelo 340"}));
    EXPECT_EQ(
        visibleItems(menu("Cuentas anuales")),
        (QStringList{"Elaboración Cuentas Anuales", "Traspaso a Depósito Digital", "-",
                     "Confección de Memorias", "Copia memorias", "Impresión de Memoria", "-"}));
    // Empty at start: an entry appears only once a form opens.
    EXPECT_TRUE(main.MGVentanas->actions().isEmpty());
    EXPECT_EQ(visibleItems(menu("Ayuda")), QStringList{"Acerca de"});
    EXPECT_EQ(visibleItems(menu("Res.Anuales")),
              (QStringList{"Modelo 180", "Modelo 190", "Modelo 390", "-", "Mod. 347"}));
}

TEST_F(TFMainTest, F3OpensTheTaxpayerRegisterOnceAndListsIt) {
    QApplication::setActiveWindow(&main);
    // Pressed twice, yet one entry below: the second F3 does not open a second register.
    QTest::keyClick(&main, Qt::Key_F3);
    QTest::keyClick(&main, Qt::Key_F3);
    QStringList listed;
    for (const QAction* a : main.MGVentanas->actions())
        listed << a->text();
    EXPECT_EQ(listed, QStringList{"Contribuyentes"});
    ASSERT_FALSE(listed.isEmpty());
    // The window list's entry has the form as parent, which is how the test reaches the form for
    // its title and for deleting it.
    auto* form = qobject_cast<QWidget*>(main.MGVentanas->actions().first()->parent());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Mantenimiento de contribuyentes"));
    delete form;
}

TEST_F(TFMainTest, ExitAsksAndNoKeepsTheWindow) {
    // Answered false first, so the window stays and the question is logged; then true hides it and
    // marks the application as terminating.
    prompts.answer(false);
    action("ASalir")->trigger();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(prompts.log().last(),
              QStringLiteral("question Confirmación...: ¿Está seguro de salir de la aplicación?"));
    prompts.answer(true);
    action("ASalir")->trigger();
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(test.main.terminating());
}

TEST_F(TFMainTest, TitleAndStatusBar) {
    EXPECT_TRUE(main.windowTitle().startsWith(
        QStringLiteral("Tributra 2018  -  Norvel Sistemas - Telf.: ")));
    QStringList panels;
    for (const QLabel* l : main.statusBar()->findChildren<QLabel*>())
        panels << QStringLiteral("%1 %2").arg(l->text()).arg(l->width());
    // Each entry is a label's text and width, so both the wording and the 400, 250 and 150 pixel
    // widths are fixed.
    EXPECT_EQ(panels, (QStringList{"Empresa 400", "Ejercicio 2018 250", "Usuario 150"}));
}

// The year is chosen among those the program files: the open windows close first (they list
// another year's returns), the status bar shows it and the settings keep it.
TEST_F(TFMainTest, TheYearIsChosenFromTheMenuAndKept) {
    action("AContribuyentes")->trigger();
    ASSERT_EQ(main.MGVentanas->actions().size(), 1);
    // Guarded, since changing the year closes the open windows; delete on a null QPointer then
    // does nothing.
    QPointer<QWidget> form = qobject_cast<QWidget*>(main.MGVentanas->actions().first()->parent());
    QStringList offered;
    // Queued before the trigger because the input dialog blocks in its own loop; this runs there,
    // reads the offered years and picks 2019.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        offered = dialog->comboBoxItems();
        dialog->setTextValue(QStringLiteral("2019"));
        dialog->accept();
    });
    action("AEjercicio")->trigger();
    // The years go from returns::lastYear down to 2018.
    EXPECT_EQ(offered.first(), QString::number(returns::lastYear())) << "the latest first";
    EXPECT_EQ(offered.last(), QStringLiteral("2018"));
    EXPECT_TRUE(!form || !form->isVisible()) << "the register's window closed";
    EXPECT_EQ(test.main.ejercicio(), 2019);
    EXPECT_EQ(main.statusBar()->findChild<QLabel*>(QStringLiteral("SBEjercicio"))->text(),
              QStringLiteral("Ejercicio 2019"));
    EXPECT_EQ(platform::IniFile(test.windows.file(QStringLiteral("Tribra18.ini")))
                  .readString(QStringLiteral("Datos"), QStringLiteral("Ejercicio")),
              QStringLiteral("2019"));
    delete form;
}

// The about box names the year the user works in, not the one the program was first made for.
TEST_F(TFMainTest, TheAboutBoxNamesTheYear) {
    // Built with 2020 directly, so the label must carry the year passed in, not one fixed in the
    // dialog.
    TFAcercaDe about(test.main.Database.databaseName(), 2020);
    QStringList textos;
    for (const QLabel* l : about.findChildren<QLabel*>())
        textos << l->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Tributra - Ejercicio 2020")))
        << textos.join(u'|').toStdString();
}

// The register and return windows stay above the main window: a dialog of the menu that
// did not would come up underneath an open one, and the program would look frozen.
TEST_F(TFMainTest, TheMenusDialogsComeUpAboveTheOpenWindows) {
    action("AContribuyentes")->trigger();
    ASSERT_EQ(main.MGVentanas->actions().size(), 1);
    auto* form = qobject_cast<QWidget*>(main.MGVentanas->actions().first()->parent());
    ASSERT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const char* dialogs[] = {"AEjercicio",          "AImportaDatos", "AImpCtb",
                             "ImportaMemoriabase1", "ACierre",       "TraspasoaDepsitoDigital1",
                             "ACopiaMem",           "AMemObtener",   "Acercade1"};
    prompts.answerFile(test.work.path()); // the deposit program's folder, not set yet
    for (const char* name : dialogs) {
        SCOPED_TRACE(name);
        QString shown;
        bool onTop = false;
        QTimer::singleShot(0, [&] {
            // No modal dialog means the action showed nothing; shown then stays empty and the
            // check below fails.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->windowTitle();
            onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Rejected, so each action is cancelled and the loop goes on to the next one.
            dialog->reject();
        });
        action(name)->trigger();
        QApplication::processEvents(); // the check runs now when no dialog came up
        EXPECT_FALSE(shown.isEmpty()) << "no dialog came up";
        EXPECT_TRUE(onTop) << shown.toStdString();
    }
    delete form;
}

} // namespace
