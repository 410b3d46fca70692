#include "FakePrompts.h"
#include "QtPrinters.h"
#include "SchemaSnapshot.h"
#include "ScopedCurrentDir.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "config/AdminAccount.h"
#include "config/TDMMain.h"
#include "db/Database.h"
#include "platform/IniFile.h"
#include "returns/office/FileCommand.h"
#include "schema/SystemDatabase.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// An office's database of the days before the history, with its taxpayers and returns,
// opened by this edition: it is brought up to date and the returns the history came with
// are filed on it.
TEST(UpgradedDatabaseTest, ADatabaseMadeBeforeTheHistoryFilesA303AndA390AndKeepsThem) {
    const TempDir windows, work, drive;
    const ScopedEnv windir("TRIBUTRA_WINDIR", windows.path().toLocal8Bit());
    const ScopedEnv driveC("TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit());
    const ScopedCurrentDir current(work.path());
    QDir(drive.path()).mkdir(QStringLiteral("aeat"));
    const QString path = work.file(QStringLiteral("Tribra18.gdb"));

    QStringList steps;
    // The steps of those days: up to 71, which ran unrecorded, but the history's.
    for (const schema::SchemaStep& step : schema::systemSteps())
        if (step.number <= 71 && step.name != u"64_historial.sql")
            steps << step.name;
    snapshot::buildEarlier(path, steps);
    {
        db::Database earlier;
        earlier.setDatabaseName(path);
        earlier.setParams(config::adminParams());
        earlier.open();
        snapshot::fill(earlier);
    }
    platform::IniFile ini(windows.file(QStringLiteral("Tribra18.ini")));
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("BaseDeDatos"), path);
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Servidor"), QStringLiteral("LOCAL"));

    FakePrompts prompts;
    TDMMain main(prompts);
    ASSERT_FALSE(main.terminating()) << prompts.log().join(u'\n').toStdString();
    // Its settings name no year: the returns it holds are filed as 2018's when asked.
    FileCommand m303{"303", 7, "1T", false};
    FileCommand m390{"390", 7, "", false};
    m303.ejercicio = m390.ejercicio = 2018;
    EXPECT_EQ(m303.run(main), 0) << prompts.log().join(u'\n').toStdString();
    EXPECT_EQ(m390.run(main), 0) << prompts.log().join(u'\n').toStdString();
    EXPECT_EQ(snapshot::rows(main.Database, QStringLiteral("select MODELO, PERIODO from T_HISTORIAL")),
              (QStringList{QStringLiteral("303|1T"), QStringLiteral("390|0A")}));
    EXPECT_EQ(snapshot::rows(main.Database, QStringLiteral("select CONTRIBUYENTE, EJERCICIO, "
                                                           "PERIODO, C3I02 from T_MOD111")),
              QStringList{QStringLiteral("7|2018|1T|3000.5")})
        << "the 111 of the earlier days is there, a return of 2018";
    EXPECT_EQ(
        snapshot::rows(main.Database, QStringLiteral("select distinct EJERCICIO from T_MOD303")),
        QStringList{QStringLiteral("2018")});
}

} // namespace
