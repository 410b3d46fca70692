/*
 * Opens the register and every return form from the main window's menu actions, builds each dialog
 * directly, and checks that the size hint, minimum size hint and shown size all fit a laptop
 * screen's client area. The fixture builds the main window as the program does, from TestMain
 * through DataModules and FormManager. Each window found is shown before it is measured.
 */
#include "QtPrinters.h"
#include "TestMain.h"
#include "app/TFAcercaDe.h"
#include "app/TFMain.h"
#include "config/DatabaseLocation.h"
#include "config/TFMActualizador.h"
#include "config/TFUbica.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TFErrores.h"
#include "returns/FileViewerDialog.h"
#include "returns/ReturnForms.h"
#include "taxpayers/TFMImportaCont.h"
#include "taxpayers/TFMImportaDatos.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A common laptop screen, less what the system takes from it: a task bar below and the
// window's title bar and borders. A window larger than that hides its bottom rows, and the
// window manager will not make it smaller than its minimum.
const QSize kScreen(1366, 768);
// 16 pixels taken off the width and 72 off the height leave 1350 by 696.
const QSize kClientArea = kScreen - QSize(16, 40 + 32);

void expectFits(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    window.show();
    for (const auto& [what, size] : {std::pair{"size hint", window.sizeHint()},
                                     std::pair{"minimum size", window.minimumSizeHint()},
                                     std::pair{"size", window.size()}}) {
        EXPECT_LE(size.width(), kClientArea.width()) << what << " " << size.width();
        EXPECT_LE(size.height(), kClientArea.height()) << what << " " << size.height();
    }
}

class ScreenSizeTest : public ::testing::Test {
protected:
    TestMain test;
    DataModules modules{test.main};
    FormManager forms{test.main, modules};
    TFMain main{test.main, forms};
};

TEST_F(ScreenSizeTest, EveryFormFitsTheScreenOrScrolls) {
    QStringList commands = {QStringLiteral("AContribuyentes")};
    // The register's action plus the action of every return form.
    for (const returns::ReturnForm& form : returns::forms())
        commands << QLatin1String(form.accion);
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        // Windows that were open before the action are left out, so each form is checked only on
        // the command that opened it.
        const QWidgetList before = QApplication::topLevelWidgets();
        main.findChild<QAction*>(command)->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isWindow() && w->isVisible())
                expectFits(*w);
    }
}

TEST_F(ScreenSizeTest, EveryDialogFitsTheScreen) {
    // TFUbica is given this location, so it is declared before the vector and outlives the dialogs
    // built from it.
    config::DatabaseLocation location;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<TFMImportaDatos>(test.main, &main));
    dialogs.push_back(std::make_unique<TFMImportaCont>(test.main, &main));
    dialogs.push_back(std::make_unique<TFUbica>(location));
    // An empty callback is enough, because the dialog is only shown and measured.
    dialogs.push_back(std::make_unique<TFMActualizador>([] {}));
    dialogs.push_back(std::make_unique<TFErrores>(QStringLiteral("una\nlínea")));
    dialogs.push_back(std::make_unique<FileViewerDialog>(
        WrittenFile::Copia{test.work.file(QStringLiteral("mod111.txt")), {}, {}}));
    dialogs.push_back(
        std::make_unique<TFAcercaDe>(test.main.Database.databaseName(), test.main.ejercicio()));
    for (auto& d : dialogs)
        expectFits(*d);
}

} // namespace
