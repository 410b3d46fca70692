/*
 * Runs the built program as a separate process and checks its exit code, standard output and
 * standard error. The cases cover help and version, bad arguments, missing settings, the database
 * upgrade command, drafts painted with no display, and ending the window application by a signal.
 * Each run gets its own temporary folder, given both as the settings folder through
 * TRIBUTRA_WINDIR and as the working directory, so a run never reads settings from outside the
 * test. Tests that need a database build one in that folder and write the settings file that names
 * it before starting the program.
 */
#include "QtPrinters.h"
#include "SchemaSnapshot.h"
#include "TempDir.h"
#include "TestDatabase.h"
#include "platform/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Ended {
    // The process's own exit code, or -1 when it crashed or was killed, so a crash can never pass
    // for a code a test expects.
    int exitCode;
    QString out;
    QString err;
};

// The program on its own settings folder, which holds no settings unless a test writes them.
Ended run(const QStringList& arguments, const TempDir& settings,
          QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    QProcess program;
    // Set on the copy taken by value, so the caller's environment stays as it was even when a test
    // passes its own.
    env.insert(QStringLiteral("TRIBUTRA_WINDIR"), settings.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(settings.path());
    program.start(QStringLiteral(TRIBUTRA_PROGRAM), arguments);
    // One minute at most; on timeout the test fails here but still returns whatever output the
    // program had written.
    if (!program.waitForFinished(60000))
        ADD_FAILURE() << "the program did not end";
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

TEST(ProgramTest, HelpAndVersionAreAnswersNotErrors) {
    const TempDir settings;
    const Ended help = run({QStringLiteral("--help")}, settings);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"--init-db RUTA", "--demo CARPETA [--no-window]", "ver FICHERO",
                                "fichero 111 --contribuyente NUMERO",
                                "deposito --contribuyente NUMERO [--carpeta DIR] [--captura]"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(command))) << command;
    // Help is an answer and not an error, so nothing may be written to standard error.
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const Ended version = run({QStringLiteral("--version")}, settings);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Tributra 2018, versión 1.1\n"));
}

TEST(ProgramTest, AnArgumentItCannotTakeIsNamed) {
    struct Case {
        QStringList arguments;
        QString error;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "Opción desconocida: --frobnicate"},
        {{"--init-db"}, "Falta el valor de --init-db"},
        {{"--no-window"}, "--no-window solo vale con --demo CARPETA"},
        {{"ver"}, "Falta el fichero de ver"},
        {{"imprime"}, "Orden desconocida: imprime"},
        {{"fichero", "111", "--contribuyente", "12", "--periodo"}, "Falta el valor de --periodo"},
        {{"fichero", "999", "--contribuyente", "12", "--periodo", "1T"}, "Modelo desconocido: 999"},
    };
    const TempDir settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Ended r = run(c.arguments, settings);
        // Every argument it cannot take ends with code 2, set apart from the code 1 of the next
        // test, and the message comes first, alone on its own line, before the usage text.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith(c.error + u'\n')) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Uso: tributra")));
    }
}

TEST(ProgramTest, WithoutSettingsTheMessageNamesTheFileAndHowToMakeOne) {
    const TempDir settings;
    const Ended r = run({QStringLiteral("fichero"), QStringLiteral("111"),
                       QStringLiteral("--contribuyente"), QStringLiteral("12"),
                       QStringLiteral("--periodo"), QStringLiteral("1T")},
                      settings);
    // Code 1, not 2: the arguments are valid and the failure is the absent settings file, named
    // with the platform's native separators.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(settings.file(QStringLiteral("Tribra18.ini")))))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("tributra --demo CARPETA"))) << r.err.toStdString();
}

// The office's database upgraded once, on its own: each step is named as it runs, the copy
// is named at the end; a second run finds it done.
TEST(ProgramTest, ActualizaDbUpgradesAnEarlierDatabaseOnceAndSaysWhereTheCopyIs) {
    const TempDir settings;
    const QString path = settings.file(QStringLiteral("Tribra18.gdb"));
    // Only the first two schema scripts, so the upgrade has every step from 20_referencia.sql on
    // to run: 26 of them, four more than the 22 that DatabaseUpgradeTest counts from a database
    // that already has the scripts up to 50_mod111.sql.
    snapshot::buildEarlier(path, {QStringLiteral("00_domains.sql"), QStringLiteral("10_contribuyentes.sql")});
    const Ended first = run({QStringLiteral("--actualiza-db"), path}, settings);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The copy's name ends in a part the test cannot predict, so it is found by pattern, and
    // exactly one must exist.
    const QStringList copies =
        QDir(settings.path()).entryList({QStringLiteral("Tribra18.gdb.antes-de-actualizar-*")});
    ASSERT_EQ(copies.size(), 1);
    // Each step is printed as it runs, so the output begins with the first two steps in order.
    EXPECT_TRUE(first.out.startsWith(QStringLiteral("Paso 20_referencia.sql\nPaso 30_administraciones.sql\n")))
        << first.out.toStdString();
    EXPECT_TRUE(first.out.endsWith(
        QStringLiteral(
            "La base de datos %1 se ha actualizado para esta versión de Tributra (26 "
            "pasos, de 20_referencia.sql a 77_indices_ejercicio.sql). La copia de "
            "antes de actualizar está "
            "en %2.\n")
            .arg(QDir::toNativeSeparators(path),
                 QDir::toNativeSeparators(settings.file(copies[0])))))
        << first.out.toStdString();

    // The second run must find nothing left to do and say so in one line.
    const Ended second = run({QStringLiteral("--actualiza-db"), path}, settings);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out, QStringLiteral("La base de datos %1 ya estaba al día.\n")
                              .arg(QDir::toNativeSeparators(path)));
    // The same list as after the first run shows that no second copy was made.
    EXPECT_EQ(QDir(settings.path()).entryList({QStringLiteral("Tribra18.gdb.antes-de-actualizar-*")}),
              copies);
}

// The settings in `settings` name `database`, closed so that the program can open it.
void writeSettings(const TempDir& settings, TestDatabase& database) {
    database.database().close();
    platform::IniFile file(settings.file(QStringLiteral("Tribra18.ini")));
    // Under Datos go the database path, LOCAL as the server and the year 2018, which the draft's
    // file name below carries.
    file.writeString(QStringLiteral("Datos"), QStringLiteral("BaseDeDatos"), database.path());
    file.writeString(QStringLiteral("Datos"), QStringLiteral("Servidor"), QStringLiteral("LOCAL"));
    file.writeString(QStringLiteral("Datos"), QStringLiteral("Ejercicio"), QStringLiteral("2018"));
}

// The drafts are painted with fonts: the command line paints them on a machine without a
// display, where no platform is named, as a script on a server runs it.
TEST(ProgramTest, TheDraftsArePaintedWithoutADisplay) {
    const TempDir settings;
    TestDatabase database(settings,
                          QStringLiteral("INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, "
                                         "APELLIDOS, FP) VALUES (13, 'B30000001', 'TALLERES', 1);"),
                          QStringLiteral("Tribra18.gdb"));
    writeSettings(settings, database);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three are removed, so the program is given neither a platform name nor a display to
    // connect to.
    for (const char* display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(display));
    env.insert(QStringLiteral("TRIBUTRA_DRIVE_C"), settings.path());
    QDir(settings.path()).mkdir(QStringLiteral("aeat"));

    const Ended cierre =
        run({"cierre", "--modelo", "111", "--periodo", "1T", "--borradores", "b"}, settings, env);
    EXPECT_EQ(cierre.exitCode, 0) << cierre.err.toStdString() << cierre.out.toStdString();
    // The name is made from the taxpayer's APELLIDOS, the year in the settings and the period:
    // TALLERES, 2018 and 1T give TALLERES_2018_1T.111.pdf inside the folder b.
    EXPECT_TRUE(QFileInfo::exists(settings.file(QStringLiteral("b/TALLERES_2018_1T.111.pdf"))));

    const Ended borrador =
        run({"borrador", "111", "--contribuyente", "13", "--periodo", "1T", "--pdf", "c.pdf"},
            settings, env);
    EXPECT_EQ(borrador.exitCode, 0) << borrador.err.toStdString();
    // A size above zero shows the PDF was painted, not only created.
    EXPECT_GT(QFileInfo(settings.file(QStringLiteral("c.pdf"))).size(), 0);
}

// The window application on a database of its own, told to end from outside once it is up:
// it ends as "Salir" would, without questions, with the signal's exit code, instead of
// going on with connections the database client shut down.
TEST(ProgramTest, TheWindowApplicationEndsOnASignalWithItsExitCode) {
    // Each expected code is 128 plus the signal's number: SIGTERM is 15, giving 143, and SIGINT is
    // 2, giving 130.
    for (const auto& [signal, exitCode] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal);
        const TempDir settings;
        // A new folder and database for each signal, so the second run never sees the first run's
        // settings file.
        TestDatabase database(settings, {}, QStringLiteral("Tribra18.gdb"));
        writeSettings(settings, database);
        const QString ini = settings.file(QStringLiteral("Tribra18.ini"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRIBUTRA_WINDIR"), settings.path());
        // The offscreen platform lets the window application start with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(settings.path());
        program.start(QStringLiteral(TRIBUTRA_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        // It writes its settings back once the database is open, the "Deposito" key with them.
        const QDeadlineTimer patience(60000);
        // The default ? stands for a missing key, telling it apart from a key written with an
        // empty value.
        const auto settingsWritten = [&] {
            return platform::IniFile(ini).readString(QStringLiteral("Datos"),
                                                     QStringLiteral("Deposito"),
                                                     QStringLiteral("?")) != u"?";
        };
        // Polls every 20 ms until the key appears, a minute passes or the program stops by itself;
        // the assertion below tells the last case apart and shows its error output.
        while (!settingsWritten() && !patience.hasExpired() &&
               program.state() == QProcess::Running)
            QThread::msleep(20);
        // The signal is sent only once the database is open, so the program has live connections
        // to end.
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

        ::kill(pid_t(program.processId()), signal);
        EXPECT_TRUE(program.waitForFinished(60000)) << "still running after the signal";
        // NormalExit means the program caught the signal and returned the code itself, rather than
        // being killed by it.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), exitCode);
        database.database().open(); // let go of cleanly
        // The database still answers after the program ended, so the signal left it usable.
        EXPECT_TRUE(database.database().answers());
    }
}

} // namespace
