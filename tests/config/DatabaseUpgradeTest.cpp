/*
 * Checks what happens to the office's database when the program's data module opens it: an earlier
 * database is copied and brought up to date, an up-to-date one is left alone, a failing step stops
 * the start, a newer one is refused, and a server's database is not upgraded from a workstation.
 * The fixture writes a settings file naming the database, points TRIBUTRA_WINDIR at its folder and
 * makes the work folder current. TDMMain then opens that database and reports through FakePrompts,
 * whose log the tests compare word for word. Copies are found by name pattern beside the database.
 */
#include "config/DatabaseUpgrade.h"
#include "FakePrompts.h"
#include "QtPrinters.h"
#include "ScopedCurrentDir.h"
#include "ScopedEnv.h"
#include "SchemaSnapshot.h"
#include "TempDir.h"
#include "config/AdminAccount.h"
#include "config/TDMMain.h"
#include "db/Database.h"
#include "db/ExecuteImmediate.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"
#include "schema/CreatedObject.h"
#include "schema/SchemaUpgrade.h"
#include "schema/ScriptParser.h"
#include "schema/SystemDatabase.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The first six schema scripts, so a database built from them starts its upgrade at the step after
// 50_mod111.sql.
const QStringList kModel111Day = {QStringLiteral("00_domains.sql"), QStringLiteral("10_contribuyentes.sql"),
                                  QStringLiteral("20_referencia.sql"), QStringLiteral("30_administraciones.sql"),
                                  QStringLiteral("40_importacion.sql"), QStringLiteral("50_mod111.sql")};

class DatabaseUpgradeTest : public ::testing::Test {
protected:
    TempDir windows;
    TempDir work;
    // Built from windows.path(), so windows must be declared before it.
    ScopedEnv windir{"TRIBUTRA_WINDIR", windows.path().toLocal8Bit()};
    ScopedCurrentDir current{work.path()};
    FakePrompts prompts;
    // The database file in the work folder, which SetUp names in the settings.
    QString path = work.file(QStringLiteral("Tribra18.gdb"));

    void SetUp() override {
        platform::IniFile ini(windows.file("Tribra18.ini"));
        ini.writeString(QStringLiteral("Datos"), QStringLiteral("BaseDeDatos"), path);
        ini.writeString(QStringLiteral("Datos"), QStringLiteral("Servidor"), QStringLiteral("LOCAL"));
    }

    QStringList copies() const {
        return QDir(work.path()).entryList({QStringLiteral("Tribra18.gdb.antes-de-actualizar-*")});
    }

    void execute(db::Database& database, const QString& sql) {
        // Each statement runs in its own transaction and is committed, so the next connection sees
        // the change.
        db::Transaction t(database);
        db::executeImmediate(t, sql);
        t.commit();
    }

    void openAt(db::Database& database, const QString& file) {
        database.setDatabaseName(file);
        database.setParams(config::adminParams());
        database.open();
    }
};

TEST_F(DatabaseUpgradeTest, AnEarlierDatabaseIsCopiedClosedThenBroughtUpToDateOnOpening) {
    snapshot::buildEarlier(path, kModel111Day);
    {
        db::Database earlier;
        openAt(earlier, path);
        // In its own block, so this connection is closed before TDMMain opens the same file.
        snapshot::fill(earlier);
    }
    {
        TDMMain dm(prompts);
        EXPECT_FALSE(dm.terminating());
        ASSERT_EQ(copies().size(), 1);
        const QString copy = work.file(copies()[0]);
        // 22 steps from 51_mod115.sql, because the six scripts of kModel111Day are already in
        // place.
        EXPECT_EQ(prompts.log(),
                  QStringList{
                      QStringLiteral("information: La base de datos %1 se ha actualizado para esta "
                                     "versión de Tributra (22 pasos, de 51_mod115.sql a "
                                     "77_indices_ejercicio.sql). "
                                     "La copia de antes de actualizar está en %2.")
                          .arg(path, copy)});
        // T_MOD303 now exists and is empty, while the taxpayers filled in before the upgrade
        // survive it.
        EXPECT_EQ(snapshot::rows(dm.Database, QStringLiteral("select count(*) from T_MOD303")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(snapshot::rows(dm.Database, QStringLiteral("select NIF from T_CONTRIBUYENTES")),
                  (QStringList{QStringLiteral("12345678Z"), QStringLiteral("B12345674")}));
    }
    db::Database copy;
    openAt(copy, work.file(copies()[0]));
    // The copy lacks T_MOD303 and T_ESQUEMA yet keeps its one T_MOD111 row, so it was taken before
    // any step ran.
    EXPECT_EQ(snapshot::rows(copy, QStringLiteral("select count(*) from RDB$RELATIONS where "
                                                  "RDB$RELATION_NAME in ('T_MOD303', 'T_ESQUEMA')")),
              QStringList{QStringLiteral("0")})
        << "the copy is the database as it was";
    EXPECT_EQ(snapshot::rows(copy, QStringLiteral("select count(*) from T_MOD111")),
              QStringList{QStringLiteral("1")});
}

// The settings' update beside the program comes after the steps, and only on a database they
// brought up to date.
TEST_F(DatabaseUpgradeTest, TheUpdateScriptRunsAfterTheSteps) {
    // Tribra.sql in the current folder is the update offered after the steps; answerUpdate(false)
    // declines it, and the log shows it came after the upgrade message.
    QFile script(work.file(QStringLiteral("Tribra.sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("alter table X add Y integer;\n");
    script.close();
    snapshot::buildEarlier(path, kModel111Day);
    prompts.answerUpdate(false);
    {
        TDMMain dm(prompts);
        ASSERT_EQ(prompts.log().size(), 2);
        EXPECT_TRUE(prompts.log()[0].startsWith(QStringLiteral("information: La base de datos ")));
        EXPECT_EQ(prompts.log()[1], QStringLiteral("update"));
    }
    db::Database made;
    openAt(made, path);
    // A step the program does not know makes the database newer than the program.
    execute(made, QStringLiteral("INSERT INTO T_ESQUEMA VALUES (80, '80_futuro.sql', CURRENT_TIMESTAMP, 'x')"));
    made.close();
    FakePrompts newer;
    TDMMain dm(newer);
    // Only the error, with no update offered, so the script is not reached on a database that is
    // refused.
    ASSERT_EQ(newer.log().size(), 1);
    EXPECT_TRUE(newer.log()[0].startsWith(QStringLiteral("error: Esta base de datos la ha actualizado")));
}

TEST_F(DatabaseUpgradeTest, AnUpToDateDatabaseOpensWithoutCopyOrMessage) {
    // A newly created database already has every step, so nothing is copied or said.
    schema::createSystemDatabase(path, config::adminParams());
    TDMMain dm(prompts);
    EXPECT_FALSE(dm.terminating());
    EXPECT_EQ(prompts.log(), QStringList());
    EXPECT_EQ(copies(), QStringList());
}

// The step fails in its second table: what it made is taken away, the copy stays.
TEST_F(DatabaseUpgradeTest, AStepThatFailsStopsTheStartAndLeavesTheLastWholeStepAndTheCopy) {
    schema::createSystemDatabase(path, config::adminParams());
    {
        db::Database made;
        openAt(made, path);
        // As if step 52 had never run, but with a table of its in the way.
        const auto steps = schema::systemSteps();
        const auto step52 = std::find_if(steps.begin(), steps.end(),
                                         [](const schema::SchemaStep& s) { return s.number == 52; });
        std::vector<schema::CreatedObject> objects;
        // Each statement of step 52 that creates an object is collected; inserting at the front
        // reverses them, so objects are dropped last made first and none is dropped while a later
        // one depends on it.
        for (const QString& statement : schema::splitScript(step52->text))
            if (auto object = schema::CreatedObject::of(statement))
                objects.insert(objects.begin(), *object);
        for (const schema::CreatedObject& object : objects)
            execute(made, object.dropStatement());
        execute(made, QStringLiteral("DELETE FROM T_ESQUEMA WHERE PASO = 52"));
        // The table that step 52's second statement creates, made beforehand so that statement
        // fails.
        execute(made, QStringLiteral("CREATE TABLE T_MOD303_4T (A INTEGER)"));
    }
    TDMMain dm(prompts);
    // The start stops, yet the copy was made before the failing step ran.
    EXPECT_TRUE(dm.terminating());
    ASSERT_EQ(copies().size(), 1);
    ASSERT_EQ(prompts.log().size(), 1);
    const QString message = prompts.log()[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "error: No se ha podido actualizar la base de datos: falló el paso 52_mod303.sql en su "
        "sentencia 2 (CREATE TABLE T_MOD303_4T (")))
        << message.toStdString();
    // Left as step 77_indices_ejercicio.sql left it, because every step other than 52 had already
    // run.
    EXPECT_TRUE(
        message.contains(QStringLiteral("La base de datos ha quedado como la dejó el paso "
                                        "77_indices_ejercicio.sql. La copia de antes "
                                        "de actualizar está en %1.\n\n")
                             .arg(work.file(copies()[0]))))
        << message.toStdString();
    // Step 52 is not recorded and T_MOD303, made by its first statement, was taken away again.
    EXPECT_EQ(snapshot::rows(dm.Database, QStringLiteral("select count(*) from T_ESQUEMA where PASO = 52")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(snapshot::rows(dm.Database, QStringLiteral("select count(*) from RDB$RELATIONS "
                                                         "where RDB$RELATION_NAME = 'T_MOD303'")),
              QStringList{QStringLiteral("0")})
        << "what the failed step made is taken away";
}

TEST_F(DatabaseUpgradeTest, ADatabaseNewerThanTheProgramStopsTheStartUntouched) {
    schema::createSystemDatabase(path, config::adminParams());
    {
        db::Database made;
        openAt(made, path);
        execute(made, QStringLiteral("INSERT INTO T_ESQUEMA VALUES (80, '80_futuro.sql', "
                                     "CURRENT_TIMESTAMP, 'x')"));
    }
    TDMMain dm(prompts);
    EXPECT_TRUE(dm.terminating());
    EXPECT_EQ(prompts.log(),
              QStringList{QStringLiteral(
                  "error: Esta base de datos la ha actualizado una versión de Tributra más reciente "
                  "que este programa: tiene pasos del esquema que este no conoce (80_futuro.sql). "
                  "Instale la versión más reciente de Tributra en este puesto. La base de datos no "
                  "se ha modificado.")});
    // Refused before any copy is made.
    EXPECT_EQ(copies(), QStringList());
}

TEST_F(DatabaseUpgradeTest, AServersDatabaseIsNotUpgradedFromAWorkstation) {
    snapshot::buildEarlier(path, kModel111Day);
    db::Database database;
    openAt(database, path);
    const QStringList before = snapshot::metadata(database);
    // Where::Server: run must throw before it changes anything.
    config::DatabaseUpgrade upgrade(database, config::DatabaseUpgrade::Where::Server);
    try {
        upgrade.run();
        FAIL() << "a workstation upgraded the server's database";
    } catch (const tributra::Error& e) {
        // The message gives the backup command and the command that upgrades this path on the
        // server.
        EXPECT_TRUE(e.text().contains(QStringLiteral("gbak -b -user SYSDBA")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("tributra --actualiza-db %1").arg(path)));
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("La base de datos no se ha modificado.")));
    }
    // Metadata and copies are as before, so nothing was touched.
    EXPECT_EQ(snapshot::metadata(database), before);
    EXPECT_EQ(copies(), QStringList());
}

} // namespace
