/*
 * Checks the schema upgrader on Firebird databases. Steps that have landed must keep their
 * checksums, and a fresh database records every step. Each earlier state, built from the landed
 * changes, is upgraded without losing rows or lowering generators. A step that fails leaves the
 * database as the last whole step left it. A database that is newer than the program, or of no
 * known state, is refused and left untouched. Only one workstation upgrades at a time. Databases
 * are made in the fixture's TempDir, opened with the admin parameters, and compared through
 * snapshot's metadata listings and its rows of T_ESQUEMA.
 */
#include "schema/SchemaUpgrade.h"
#include "QtPrinters.h"
#include "SchemaSnapshot.h"
#include "TempDir.h"
#include "config/AdminAccount.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/ScriptRunner.h"
#include "schema/SystemDatabase.h"
#include "util/Error.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A landed step never changes: a later change to its tables is a new step. The checksums
// are those of the steps as they landed.
const std::pair<const char*, const char*> kLandedSteps[] = {
    {"00_domains.sql", "106c1b04cda28f51070aec80bea9b3d7302e24ad1d3b0452199be2a2df118850"},
    {"10_contribuyentes.sql", "bd6a2ddca4c4fd85536fbf579ab12a6d2d915547b54f079f3f3cca06c0344d85"},
    {"20_referencia.sql", "4c5ca74e472dcfdaa8088d384f9a5593f0ea0a45f2db57ab29cfce9c41860dcd"},
    {"30_administraciones.sql", "a8dbf92905081cd036be62115e94b640553c5f5973e18d2537671532b6e08c28"},
    {"40_importacion.sql", "df1a81669c48ecfa78166d48fc3c934c047c18f2c95acda3aa2b14de725c58b1"},
    {"50_mod111.sql", "79cc64142df2434a2970f3a6fe3d47d0b553d611961128a07c0f2bbb3f74f31a"},
    {"51_mod115.sql", "be47c675a0a9eee13a89cdfeb04c560bdb9a2b257661c997ae2425cb6523030f"},
    {"52_mod303.sql", "6c4d5ff4c4ad958ec9f91e77fef4d0eb724d8b8329598689fff7afa0284b6b16"},
    {"53_mod123.sql", "36a6128123b2d683c1ec9c4ac722158d88800345836a82f16d9884a4df05c4fe"},
    {"54_mod130.sql", "603eeea71a109429cb5189c9a4c9b0afe0d99033bc496cabb00cb3eedbeb6ea7"},
    {"55_mod131.sql", "99e31f9725c008a2087ee32560158fd00b36ebc82d798d5826c3f8d611d3e6a3"},
    {"56_mod202.sql", "a4e1499ca77e49a92ee3867feabde7d6696112d2f57685ea9392452ba4ed1adf"},
    {"57_mod310_311.sql", "adf90f76553ad7eea3386dc1ce78d073ad8cbe37661e1336c9e6dc76f9885370"},
    {"58_mod347.sql", "62ae9279c119493a4e9f0216eaebde35cb535b40f391e564f822919e1735e7cd"},
    {"59_mod349.sql", "be37da9466dac3f6891bf99fdf63303c83fb50924ea4251135fa0d19bb1255b2"},
    {"60_cuentas_anuales.sql", "b71088a3de8668b5e9805f640c1828f95661825644701b16b08ff491a0dd7d30"},
    {"61_mod190_180.sql", "ef22de957d005dd6788393a8eb4af07c3cdd4be5d6eedbcc597e5776902db071"},
    {"62_mod390.sql", "56c1acbb46c86da1ed02e5955e39958e3587787a45e42b9497c03c561db1b089"},
    {"63_mod340.sql", "32b7457d52774934cca231b327a0c9f56110f68193fde66993a95127aa6cfeb0"},
    {"64_historial.sql", "bc9e8390008a7d90984f2657401ddea610cafeadf87804040566062923304787"},
    {"70_memorias.sql", "18414b41894af8c0fc72840bda774ba65867912be662b17c93523662c5144567"},
    {"71_copia_memoria.sql", "ea4d1eb1c340bbe295d5a9de9e38a84fea97d421a6ae459024df38d6579d05bf"},
    {"72_mod390_2018.sql", "4c57fc7d1b2deb322507b5189cd46b2136fd2700c72aaddfa47eed4d88ff967b"},
    {"73_paises_iso3.sql", "461f550cfe2f685379d5ddc1f41d06d10dd31d093eacdb20d2d77e4c3cdec755"},
    {"74_historial_comprobacion.sql",
     "d54012628f74b778b0c1a743d1d6d9e0006427cf59464fb8f238fea9b9def39d"},
    {"75_ejercicio.sql", "a766d6172c22ebc15d0e0c0cbb390d3a813c5a191ce74f14ac0a16cf50d24182"},
    {"76_ejercicio_procedimientos.sql",
     "920d33be8236681486d5ea5355851056e5dd7adbaf7d440552f6d118c6e9f97f"},
    {"77_indices_ejercicio.sql", "e7bba48731f7cebdf6733b8f313316cf4994f0d69dd667f2c8f6a981c816f583"},
};

// Every database the tests open goes through here: file name, admin parameters, then open.
void open(db::Database& database, const QString& path) {
    database.setDatabaseName(path);
    database.setParams(config::adminParams());
    database.open();
}

// An ASSERT in a void helper returns only from this helper, not from the test. The QFile writes
// the text and closes when it leaves scope.
void writeScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    TempDir dir;
    db::Database database;

    // Rows come back with their columns joined by '|', the same form built at 280, so
    // "PASO|NOMBRE|SUMA" per step.
    QStringList recorded() {
        return snapshot::rows(database, QStringLiteral("select PASO, NOMBRE, SUMA from T_ESQUEMA"));
    }
    // A database of model 111's day open on `database` and on `other`, as two workstations
    // have it.
    void twoWorkstations(db::Database& other);
};

TEST_F(SchemaUpgradeTest, LandedStepsKeepTheirTextAndANewDatabaseRecordsEachOne) {
    const std::vector<schema::SchemaStep> steps = schema::systemSteps();
    QStringList expected;
    for (const auto& [name, sum] : kLandedSteps) {
        // Finds the step by file name, because kLandedSteps is not indexed like systemSteps.
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const schema::SchemaStep& s) {
            return s.name == QLatin1String(name);
        });
        // ASSERT stops the test here, since the checksum line below dereferences the found step.
        ASSERT_NE(step, steps.end()) << name << " was removed";
        EXPECT_EQ(step->checksum, QByteArray(sum)) << name << " was edited after it landed";
        expected << QStringLiteral("%1|%2|%3").arg(step->number).arg(step->name, step->checksum);
    }
    const QString path = dir.file(QStringLiteral("Tribra18.gdb"));
    schema::createSystemDatabase(path, config::adminParams());
    open(database, path);
    // A newly created database must record each landed step once, with the same number, name and
    // checksum; the expected list is sorted before comparing.
    EXPECT_EQ(recorded(), snapshot::sorted(expected));
    // A database made by this program has no pending steps.
    EXPECT_FALSE(schema::SchemaUpgrade(database, steps).needed());
}

// The changes that brought steps, in the order they landed; each left a database made of the
// steps landed so far.
const QStringList kLandedChanges[] = {
    {"00_domains.sql"},
    {"10_contribuyentes.sql"},
    {"20_referencia.sql", "30_administraciones.sql"},
    {"40_importacion.sql"},
    {"50_mod111.sql"},
    {"51_mod115.sql"},
    {"52_mod303.sql"},
    {"53_mod123.sql", "54_mod130.sql", "55_mod131.sql", "56_mod202.sql"},
    {"57_mod310_311.sql"},
    {"60_cuentas_anuales.sql"},
    {"70_memorias.sql"},
    {"71_copia_memoria.sql"},
    {"58_mod347.sql"},
    {"59_mod349.sql"},
    {"61_mod190_180.sql"},
    {"62_mod390.sql"},
    {"63_mod340.sql"},
    {"64_historial.sql"},
};

// The steps of the database that the change `last` left.
QStringList upTo(const char* last) {
    // Changes are gathered in landing order up to and including the one that holds `last`. For
    // "50_mod111.sql" that gives 00, 10, 20, 30, 40 and 50, six steps; a name in no change yields
    // every change.
    QStringList steps;
    for (const QStringList& change : kLandedChanges) {
        steps << change;
        if (change.contains(QLatin1String(last)))
            break;
    }
    return steps;
}

// Both connections open one database built up to model 111, so step 52 is still pending and the
// concurrency tests can hook on it.
void SchemaUpgradeTest::twoWorkstations(db::Database& other) {
    const QString path = dir.file(QStringLiteral("Tribra18.gdb"));
    snapshot::buildEarlier(path, upTo("50_mod111.sql"));
    open(database, path);
    open(other, path);
}

TEST_F(SchemaUpgradeTest, EveryEarlierStateIsBroughtToTheNewSchemaWithEveryRow) {
    const QString fresh = dir.file(QStringLiteral("nueva.gdb"));
    schema::createSystemDatabase(fresh, config::adminParams());
    db::Database reference;
    open(reference, fresh);
    const QStringList newMetadata = snapshot::metadata(reference);
    const QStringList newRecord = snapshot::rows(reference, QStringLiteral("select PASO, NOMBRE, SUMA from T_ESQUEMA"));
    reference.close();
    // Sanity checks that the reference schema holds the D_CUENTA domain and the PA_COPIA_MEMORIA
    // procedure before it is used as the target.
    ASSERT_TRUE(newMetadata.contains(QStringLiteral("DOMAIN|D_CUENTA|8|4|0|0|1|DEFAULT 0|")))
        << newMetadata.filter(QStringLiteral("D_CUENTA")).join(u'\n').toStdString();
    ASSERT_GT(newMetadata.filter(QStringLiteral("PROCEDURE|PA_COPIA_MEMORIA|")).size(), 0);

    QStringList steps;
    int k = 0;
    // The list of steps grows with each change, so database k holds changes 0 to k. Their order is
    // the landing order, not the step numbers: 70 and 71 come before 58.
    for (const QStringList& change : kLandedChanges) {
        steps << change;
        SCOPED_TRACE(change.join(u' ').toStdString());
        const QString path = dir.file(QStringLiteral("antigua%1.gdb").arg(k++));
        snapshot::buildEarlier(path, steps);
        open(database, path);
        // Rows are put in before the upgrade, so that the comparison below can find any row lost.
        snapshot::fill(database);
        const QStringList before = snapshot::contents(database);
        // Generator values are kept so that the check below can show none of them goes back after
        // the upgrade.
        const auto generators = snapshot::generators(database);

        schema::SchemaUpgrade upgrade(database, schema::systemSteps());
        // Pending steps are the 28 landed steps less those already built; after the first change,
        // with one step, 27 are pending.
        EXPECT_EQ(int(upgrade.pending().size()), int(std::size(kLandedSteps)) - int(steps.size()));
        upgrade.run();

        const QStringList after = snapshot::contents(database);
        // A later step may add columns to a table: they follow the ones the row had.
        for (const QString& row : before)
            EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                                    [&](const QString& r) {
                                        // A row counts as kept if it is unchanged or reappears
                                        // with columns added after it, e.g. "A|B" as "A|B|C".
                                        return r == row || r.startsWith(row + u'|');
                                    }))
                << "lost: " << row.toStdString();
        // Whatever the starting state, the upgraded schema and its record of steps must equal
        // those of a fresh database.
        EXPECT_EQ(snapshot::metadata(database), newMetadata);
        EXPECT_EQ(recorded(), newRecord);
        // at() also requires each generator that existed before to exist still.
        for (const auto& [generator, value] : generators)
            EXPECT_GE(snapshot::generators(database).at(generator), value) << generator.toStdString();
        // The connection is closed because the next iteration reopens the same `database` object
        // on another file.
        database.close();
    }
}

TEST_F(SchemaUpgradeTest, AStepThatFailsHalfWayLeavesTheLastWholeStepAndSaysWhich) {
    const TempDir scripts;
    // Step 10 is whole; step 20 creates a table and an index, then fails at its third statement on
    // a table that does not exist.
    writeScript(scripts.file(QStringLiteral("10_uno.sql")),
                "CREATE TABLE T_UNO (X INTEGER);\nINSERT INTO T_UNO VALUES (1);\n");
    writeScript(scripts.file(QStringLiteral("20_dos.sql")),
                "CREATE TABLE T_DOS (Y INTEGER);\nCREATE INDEX IX_DOS ON T_DOS (Y);\n"
                "INSERT INTO T_NO_EXISTE VALUES (2);\n");
    const QString path = dir.file(QStringLiteral("Tribra18.gdb"));
    // A bare database with no system steps, so only the two scripts from stepsIn apply.
    db::Database::create(path, config::adminParams());
    open(database, path);
    try {
        schema::SchemaUpgrade(database, schema::stepsIn(scripts.path())).run();
        FAIL() << "a failing step passed";
    } catch (const tributra::Error& e) {
        // The message names the failing step, the statement's number and its text, and the last
        // step that ended whole.
        EXPECT_EQ(e.text(), QStringLiteral(
                                "No se ha podido actualizar la base de datos: falló el paso "
                                "20_dos.sql en su sentencia 3 (INSERT INTO T_NO_EXISTE VALUES (2)). "
                                "La base de datos ha quedado como la dejó el paso 10_uno.sql."));
        // The engine's own message goes in the detail, not in the text.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("T_NO_EXISTE"))) << e.detail().toStdString();
    }
    // Only step 10 is recorded, and T_DOS is gone, so step 20's table and index were undone with
    // it. T_ESQUEMA exists because the upgrader created it.
    EXPECT_EQ(snapshot::rows(database, QStringLiteral("select PASO, NOMBRE from T_ESQUEMA")),
              QStringList{QStringLiteral("10|10_uno.sql")});
    EXPECT_EQ(snapshot::rows(database, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS "
                                                      "where RDB$RELATION_NAME starting with 'T_'")),
              (QStringList{QStringLiteral("T_ESQUEMA"), QStringLiteral("T_UNO")}));
    EXPECT_EQ(snapshot::rows(database, QStringLiteral("select X from T_UNO")), QStringList{QStringLiteral("1")});

    // Mended, the step runs from its start on the next opening.
    writeScript(scripts.file(QStringLiteral("20_dos.sql")),
                "CREATE TABLE T_DOS (Y INTEGER);\nCREATE INDEX IX_DOS ON T_DOS (Y);\n");
    // With step 10 recorded, only the mended step 20 is pending, and it runs from its first
    // statement.
    schema::SchemaUpgrade again(database, schema::stepsIn(scripts.path()));
    ASSERT_EQ(again.pending().size(), 1u);
    again.run();
    EXPECT_EQ(snapshot::rows(database, QStringLiteral("select PASO from T_ESQUEMA")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
}

TEST_F(SchemaUpgradeTest, ADatabaseNewerThanTheProgramIsNotTouched) {
    const QString path = dir.file(QStringLiteral("Tribra18.gdb"));
    schema::createSystemDatabase(path, config::adminParams());
    open(database, path);
    {
        db::Transaction t(database);
        db::Statement q(database, t);
        // Records a step 80 this program does not have, as a newer edition would leave it.
        q.setSql(QStringLiteral("insert into T_ESQUEMA values (80, '80_futuro.sql', current_timestamp, 'x')"));
        q.execute();
        t.commit();
    }
    // Metadata and recorded steps are taken before the refusal so that the check below can show
    // nothing changed.
    const QStringList before = snapshot::metadata(database) + recorded();
    std::vector<schema::SchemaStep> older = schema::systemSteps();
    // Dropping the last step means 77 is also unknown, so the message must list both unknown
    // steps.
    older.pop_back(); // and this program does not know the last step either
    try {
        // The refusal comes from the constructor, before any run.
        schema::SchemaUpgrade upgrade(database, older);
        FAIL() << "a newer database was taken for an older one";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral(
                      "Esta base de datos la ha actualizado una versión de Tributra más "
                      "reciente que este programa: tiene pasos del esquema que este no "
                      "conoce (77_indices_ejercicio.sql, 80_futuro.sql). Instale la versión "
                      "más reciente de Tributra en este puesto. La base de datos no se ha "
                      "modificado."));
    }
    EXPECT_EQ(snapshot::metadata(database) + recorded(), before);
}

// Two workstations at once: while one upgrades, the other is told to wait; once it has
// ended, the other finds the steps done.
TEST_F(SchemaUpgradeTest, OneUpgradeAtATime) {
    db::Database other;
    twoWorkstations(other);
    // Both upgrades are constructed before the first runs, so each computes its pending steps from
    // the same starting state.
    schema::SchemaUpgrade first(database, schema::systemSteps());
    schema::SchemaUpgrade second(other, schema::systemSteps());
    // The callback runs once per step of the first upgrade. At step 52 the second, on the same
    // thread and with no waiting function, must be refused at once with the busy message.
    first.run([&](const schema::SchemaStep& step, int, int) {
        if (step.number != 52)
            return;
        try {
            second.run();
            ADD_FAILURE() << "two upgrades ran at once";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Otro puesto está actualizando la base de datos en "
                                               "este momento. Espere a que termine y vuelva a abrirla."));
        }
    });
    int ran = 0;
    // Once the first has ended, the second finds nothing left and its callback is never called.
    second.run([&](const schema::SchemaStep&, int, int) { ++ran; });
    EXPECT_EQ(ran, 0) << "the first did them all";
    EXPECT_TRUE(second.pending().empty());
    EXPECT_EQ(snapshot::metadata(other), snapshot::metadata(database));
}

// Two workstations upgrading at once, the second on a thread of its own while the first runs
// its steps: the second waits for the first to end and then finds every step done.
TEST_F(SchemaUpgradeTest, ASecondUpgradeWaitsForTheFirstAndFindsItsStepsDone) {
    db::Database other;
    twoWorkstations(other);
    schema::SchemaUpgrade first(database, schema::systemSteps());
    schema::SchemaUpgrade second(other, schema::systemSteps());
    int tries = 0, ran = 0;
    QString refused;
    std::thread segundo;
    first.run([&](const schema::SchemaStep& step, int, int) {
        if (step.number != 52)
            return;
        // The second upgrade starts on its own thread while the first is inside step 52. Every
        // captured local outlives the thread, because join comes before they go.
        segundo = std::thread([&] {
            try {
                second.run([&](const schema::SchemaStep&, int, int) { ++ran; },
                           [&](int n) {
                               tries = n;
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               return n < 600;
                           });
            } catch (const tributra::Error& e) {
                refused = e.text();
            }
        });
        // Holding step 52 for 300 ms lets the second try several times, so tries ends above 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // it tries meanwhile
    });
    // Join after first.run has returned, so the second's last try sees every step done.
    segundo.join();
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_GT(tries, 1) << "it waited";
    EXPECT_EQ(ran, 0) << "the first did them all";
    EXPECT_TRUE(second.pending().empty());
}

TEST_F(SchemaUpgradeTest, ADatabaseOfNoKnownStateIsRefused) {
    struct Case {
        const char* name;
        QByteArray script;
        const char* message;
    };
    // One case holds two domains and no T_ tables; the other holds a table of another program.
    const Case cases[] = {
        {"half a step", "CREATE DOMAIN D_IMPORTE AS DOUBLE PRECISION DEFAULT 0 NOT NULL;\n"
                        "CREATE DOMAIN D_CUENTA AS INTEGER DEFAULT 0 NOT NULL;\n",
         "La base de datos no corresponde a ninguna versión de Tributra: del paso 50_mod111.sql "
         "tiene D_CUENTA, pero le falta D_INDICADOR, T_MOD111. No se ha modificado."},
        {"another program's tables", "CREATE TABLE ASIENTOS (N INTEGER);\n",
         "La base de datos no es de Tributra: no tiene ninguna de sus tablas. No se ha modificado."},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("otra%1.gdb").arg(k++));
        db::Database::create(path, config::adminParams());
        db::Database other;
        open(other, path);
        // The script runs outside the upgrader, so T_ESQUEMA is never created.
        schema::runScript(other, QString::fromLatin1(c.script), QStringLiteral("prueba.sql"));
        try {
            // Both refusals come from the constructor.
            schema::SchemaUpgrade upgrade(other, schema::systemSteps());
            ADD_FAILURE() << "taken for a known state";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
