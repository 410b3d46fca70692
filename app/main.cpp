/*
 * Turns the command line into a Request and then acts on it: help and version only print, the
 * window and the demonstration start the graphical application, and every other request runs a
 * script command under a core or GUI application. Commands on the office database get a TDMMain
 * whose questions go to the terminal, while the window asks through dialogs. The exit codes are 0
 * on success, 1 on failure, 2 on a usage error, and 128 plus the signal number when ended by a
 * termination signal. Termination signals are taken before anything else runs.
 */
#include "accounts/DepositCommand.h"
#include "app/EnterAsTab.h"
#include "app/SpanishInterface.h"
#include "app/TFMain.h"
#include "config/AdminAccount.h"
#include "config/DatabaseUpgrade.h"
#include "config/TDMMain.h"
#include "db/Database.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/GuiPrompts.h"
#include "framework/RecordName.h"
#include "framework/TerminalPrompts.h"
#include "framework/UserMessage.h"
#include "memoria/MemoriaCommand.h"
#include "platform/TerminationSignals.h"
#include "returns/FileCheck.h"
#include "returns/FileViewer.h"
#include "returns/HistoryCommand.h"
#include "returns/office/DraftCommand.h"
#include "returns/office/FileCommand.h"
#include "returns/office/LettersCommand.h"
#include "returns/office/QuarterCloseCommand.h"
#include "schema/SystemDatabase.h"
#include "taxpayers/Demonstration.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

const QString kVersion = QStringLiteral("Tributra 2018, versión 1.1");

// The first line follows "Uso: " and each later one is indented by five spaces, the length of
// "Uso: ", so every form of the command lines up under the first.
QString usage() {
    QStringList commands = {QStringLiteral("tributra"),
                            QStringLiteral("tributra --demo CARPETA [--no-window]"),
                            QStringLiteral("tributra --init-db RUTA"),
                            QStringLiteral("tributra --actualiza-db RUTA"),
                            QStringLiteral("tributra ver FICHERO"),
                            QStringLiteral("tributra valida FICHERO...")};
    // A file command's usage can span several lines; splitting it gives each of them the same
    // indent.
    commands << FileCommand::usage().split(u'\n');
    commands << QuarterCloseCommand::usage();
    commands << HistoryCommand::usage();
    commands << DepositCommand::usage();
    commands << MemoriaCommand::usage();
    commands << DraftCommand::usage();
    commands << LettersCommand::usage();
    commands << QStringLiteral("tributra --help | --version");
    return QStringLiteral("Uso: ") + commands.join(QStringLiteral("\n     ")) + u'\n';
}

// Every field of a file the system wrote; 0 when it was recognised and nothing is amiss.
int showFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "No se puede leer el fichero " << QDir::toNativeSeparators(path)
                            << ": " << file.errorString() << "\n";
        return 1;
    }
    const FileView view = viewFile(file.readAll());
    QTextStream out(stdout);
    for (const QString& line : view.lines)
        out << line << "\n";
    // An unrecognised file or one with any fault gives 1, even though every line was still
    // printed.
    return view.recognized && view.faults == 0 ? 0 : 1;
}

// Each file checked as the agency's tools would check it: 0 when none has an error.
int checkFiles(const QStringList& paths) {
    QTextStream out(stdout);
    // One unreadable or faulty file sets the result to 1 but does not stop the rest from being
    // checked and reported.
    int result = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "No se puede leer el fichero " << QDir::toNativeSeparators(path)
                                << ": " << file.errorString() << "\n";
            result = 1;
            continue;
        }
        const FileCheck check = checkFile(file.readAll());
        out << check.report(QDir::toNativeSeparators(path));
        if (!check.clean())
            result = 1;
    }
    return result;
}

// A command of the terminal on the database the settings name.
template <class Command> int runOnDatabase(const Command& command) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The data module is built with terminal prompts, so any question or error raised while
    // connecting is written to stdout or stderr instead of a dialog.
    framework::TerminalPrompts prompts(out, err);
    TDMMain dm(prompts);
    return command.run(dm);
}

int initDatabase(const QString& path) {
    // A relative path is resolved against the current directory, and the message prints the
    // absolute one.
    const QString absolute = QDir::current().absoluteFilePath(path);
    schema::createSystemDatabase(absolute, config::adminParams());
    QTextStream(stdout) << "Creada la base de datos " << QDir::toNativeSeparators(absolute) << "\n";
    return 0;
}

// The office's database brought up to this program's schema once, before the workstations
// start: a local file gets its copy beside it; a server's was backed up by the office, as the
// workstations' refusal said.
int upgradeDatabase(const QString& path) {
    // A path that exists as a file is a local database; anything else is passed through unchanged
    // as a server's database name.
    const bool local = QFileInfo::exists(path);
    db::Database database;
    database.setDatabaseName(local ? QDir::current().absoluteFilePath(path) : path);
    database.setParams(config::adminParams());
    database.open();
    config::DatabaseUpgrade upgrade(database, local ? config::DatabaseUpgrade::Where::Local
                                                    : config::DatabaseUpgrade::Where::ServerBackedUp);
    QTextStream out(stdout);
    // Each step's name is flushed as it starts, so progress shows while a long step runs; the two
    // counters are ignored.
    const QString done = upgrade.run([&](const schema::SchemaStep& step, int, int) {
        out << "Paso " << step.name << "\n";
        out.flush();
    });
    // An empty result from run means there was nothing to upgrade.
    out << (done.isEmpty() ? QStringLiteral("La base de datos %1 ya estaba al día.")
                                 .arg(QDir::toNativeSeparators(database.databaseName()))
                           : done)
        << "\n";
    database.close();
    return 0;
}

// The demonstration's settings and files live in its own folder, so the user's are left alone.
void useDemonstration(const Demonstration& demo) {
    // The settings folder is always replaced, but a drive folder the caller already set is kept.
    qputenv("TRIBUTRA_WINDIR", QDir::toNativeSeparators(demo.settingsFolder()).toLocal8Bit());
    if (!qEnvironmentVariableIsSet("TRIBUTRA_DRIVE_C"))
        qputenv("TRIBUTRA_DRIVE_C", QDir::toNativeSeparators(demo.driveFolder()).toLocal8Bit());
    // The demonstration's settings folder becomes the current directory.
    QDir::setCurrent(demo.settingsFolder());
}

int buildDemonstration(const QString& folder) {
    const Demonstration demo(folder);
    demo.build();
    // The printed line gives the environment needed to open the built demonstration later with the
    // plain command.
    QTextStream(stdout) << "Demostración en " << QDir::toNativeSeparators(demo.settingsFolder())
                        << "\n"
                        << "Para abrirla: TRIBUTRA_WINDIR="
                        << QDir::toNativeSeparators(demo.settingsFolder())
                        << " TRIBUTRA_DRIVE_C=" << QDir::toNativeSeparators(demo.driveFolder())
                        << " tributra\n";
    return 0;
}

int runWindow(QApplication& app, GuiPrompts& prompts) {
    // The data module, the form manager and the window are built in this order because each takes
    // the ones before it. If the data module is already terminating, the window is never shown.
    TDMMain dm(prompts);
    DataModules modules(dm);
    FormManager forms(dm, modules);
    TFMain main(dm, forms);
    if (dm.terminating())
        return 1;
    // Ended from outside: as "Salir", without questions, and what was not posted is cancelled.
    std::unique_ptr<QSocketNotifier> signalled;
    // A negative descriptor means no termination signals can be watched, so no notifier is made.
    if (platform::TerminationSignals::notifier() >= 0) {
        signalled = std::make_unique<QSocketNotifier>(platform::TerminationSignals::notifier(),
                                                      QSocketNotifier::Read);
        // The lambda captures modules and main by reference; both live on this stack until
        // app.exec returns.
        QObject::connect(signalled.get(), &QSocketNotifier::activated, &main, [&] {
            platform::TerminationSignals::acknowledge();
            modules.cancelaEdiciones();
            main.close();
            QCoreApplication::exit(); // also from a dialog's own loop
        });
    }
    // Without a window manager (xvfb) maximising does nothing: fill the screen anyway.
    main.setGeometry(main.screen()->availableGeometry());
    main.showMaximized();
    const int code = app.exec();
    // A received signal overrides the loop's code; for example, signal 15 exits with 143.
    const int signal = platform::TerminationSignals::received();
    return signal ? 128 + signal : code;
}

int runApplication(int argc, char* argv[], const QString& demoFolder) {
    // The application has to exist before the interface translation, the filter and GuiPrompts,
    // which need it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tributra"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tributra 2018"));
    const SpanishInterface espanol;
    EnterAsTab enterAsTab;
    // Installed on the application, the filter sees key events for every widget.
    app.installEventFilter(&enterAsTab);
    GuiPrompts prompts;
    try {
        // The demonstration is built and its folders set before runWindow, so TDMMain reads the
        // demonstration's settings rather than the user's.
        if (!demoFolder.isEmpty()) {
            const Demonstration demo(demoFolder);
            demo.build();
            useDemonstration(demo);
        }
        return runWindow(app, prompts);
    } catch (const tributra::Error& e) {
        prompts.error(e.message());
        return 1;
    }
}

// What the program was asked to do. The options go before the command ("ver", "valida",
// "fichero", "cierre", "historial", "deposito", "memoria", "borrador", "cartas347"), whose own
// arguments follow it.
struct Request {
    // Window and Demo start the graphical application; Command runs `command`; Help and Version
    // only print.
    enum class Action { Window, Demo, Command, Help, Version } action;
    QString path; // the demonstration's folder
    // A command for scripts, its arguments taken: what it does, and whether it paints (the
    // notes and the drafts are composed with fonts, which the core's application lacks).
    std::function<int()> command = {};
    // When true, the command runs under a QGuiApplication instead of a QCoreApplication.
    bool pinta = false;
};

Request commandRequest(std::function<int()> command, bool pinta = false) {
    return {Request::Action::Command, {}, std::move(command), pinta};
}

template <class Command> Request onDatabase(Command command, bool pinta = false) {
    // The command is moved into the lambda and runs only when the request is executed, after its
    // application exists.
    return commandRequest([command = std::move(command)] { return runOnDatabase(command); }, pinta);
}

// The quarter close paints when it leaves the drafts of what it files.
Request cierre(const QStringList& arguments) {
    QuarterCloseCommand cierre = QuarterCloseCommand::parse(arguments);
    // A non-empty drafts folder means the close writes drafts into it, which needs painting.
    const bool pinta = !cierre.borradores.isEmpty();
    if (pinta)
        cierre.borrador = DraftCommand::enCarpeta(cierre.borradores);
    return onDatabase(std::move(cierre), pinta);
}

Request parse(const QStringList& arguments) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption initDb(QStringLiteral("init-db"), QString(), QStringLiteral("RUTA"));
    const QCommandLineOption upgradeDb(QStringLiteral("actualiza-db"), QString(), QStringLiteral("RUTA"));
    const QCommandLineOption demo(QStringLiteral("demo"), QString(), QStringLiteral("CARPETA"));
    const QCommandLineOption noWindow(QStringLiteral("no-window"));
    QCommandLineParser parser;
    parser.addOptions({help, version, initDb, upgradeDb, demo, noWindow});
    // Everything after the first positional argument belongs to the command, even when it looks
    // like an option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // An unknown option, or a missing value, becomes a usage error carrying the parser's message.
    if (!parser.parse(arguments))
        throw tributra::UsageError::from(parser);
    // Help and version are checked before the combination rules, so they win over any other
    // option.
    if (parser.isSet(help))
        return {Request::Action::Help, {}};
    if (parser.isSet(version))
        return {Request::Action::Version, {}};

    const QStringList options = parser.optionNames();
    const QStringList positional = parser.positionalArguments();
    // Only the names exactly demo then no-window may appear together; a repeated option also fails
    // here, because each occurrence is listed.
    if (options.size() > 1 && !(options == QStringList{QStringLiteral("demo"), QStringLiteral("no-window")}))
        throw tributra::UsageError(QStringLiteral("--%1 no se puede usar con --%2")
                                       .arg(options[1], options[0]));
    // An option cannot be mixed with a command, as in "--init-db x ver f".
    if (!options.isEmpty() && !positional.isEmpty())
        throw tributra::UsageError(
            QStringLiteral("--%1 no se puede usar con %2").arg(options[0], positional[0]));
    if (parser.isSet(noWindow) && !parser.isSet(demo))
        throw tributra::UsageError(QStringLiteral("--no-window solo vale con --demo CARPETA"));
    if (parser.isSet(initDb))
        return commandRequest([path = parser.value(initDb)] { return initDatabase(path); });
    if (parser.isSet(upgradeDb))
        return commandRequest([path = parser.value(upgradeDb)] { return upgradeDatabase(path); });
    // With --no-window, the demonstration is only built and its paths are printed; no window
    // opens.
    if (parser.isSet(demo) && parser.isSet(noWindow))
        return commandRequest([path = parser.value(demo)] { return buildDemonstration(path); });
    if (parser.isSet(demo))
        return {Request::Action::Demo, parser.value(demo)};
    // Running with no arguments opens the main window.
    if (positional.isEmpty())
        return {Request::Action::Window, {}};

    const QString& command = positional[0];
    const QStringList rest = positional.mid(1);
    if (command == u"fichero")
        return onDatabase(FileCommand::parse(rest));
    if (command == u"valida") {
        // The valida command needs at least one file.
        if (rest.isEmpty())
            throw tributra::UsageError(QStringLiteral("Falta el fichero que validar"));
        return commandRequest([rest] { return checkFiles(rest); });
    }
    if (command == u"cierre")
        return cierre(rest);
    if (command == u"historial")
        return onDatabase(HistoryCommand::parse(rest));
    if (command == u"deposito")
        return onDatabase(DepositCommand::parse(rest));
    if (command == u"memoria")
        return onDatabase(MemoriaCommand::parse(rest), true);
    if (command == u"borrador")
        return onDatabase(DraftCommand::parse(rest), true);
    if (command == u"cartas347")
        return onDatabase(LettersCommand::parse(rest), true);
    // Once every other command has been tried, only "ver" is left.
    if (command != u"ver")
        throw tributra::UsageError(QStringLiteral("Orden desconocida: %1").arg(command));
    // The ver command takes exactly one file.
    if (positional.size() < 2)
        throw tributra::UsageError(QStringLiteral("Falta el fichero de ver"));
    if (positional.size() > 2)
        throw tributra::UsageError(QStringLiteral("Argumento de más: %1").arg(positional[2]));
    return commandRequest([path = positional[1]] { return showFile(path); });
}

// What a command needs: fonts and painting to compose and print the notes and the drafts
// (on the offscreen platform when no platform is asked for, so no display is needed), the
// event loop's core for the rest.
std::unique_ptr<QCoreApplication> commandApplication(int& argc, char* argv[], bool pinta) {
    // Commands that do not paint need only the core event loop and no display.
    if (!pinta)
        return std::make_unique<QCoreApplication>(argc, argv);
    // A platform the caller already chose in QT_QPA_PLATFORM is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Commands for scripts, without a window.
int runCommand(int argc, char* argv[], const Request& request) {
    // The application stays alive for the whole command and is destroyed when runCommand returns.
    const std::unique_ptr<QCoreApplication> app = commandApplication(argc, argv, request.pinta);
    try {
        return request.command();
    } catch (const tributra::UsageError& e) {
        QTextStream(stderr) << e.text() << "\n" << usage();
        return 2;
    } catch (const tributra::Error& e) {
        // A connection lost while the program starts is told in words as well.
        QTextStream(stderr) << framework::userMessage(e, framework::RecordName{}) << "\n";
        return 1;
    } catch (const platform::TerminationSignals::Interrupted& stop) {
        return 128 + stop.signal;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    platform::TerminationSignals::take();
    // Registered as the hook db::Database calls after attaching, so the signals are taken again at
    // that point.
    db::Database::setAfterAttach(&platform::TerminationSignals::take);
    QStringList arguments;
    // Arguments are decoded from the local 8-bit encoding, while argv is still handed unchanged to
    // the application.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Request request;
    // Only usage errors are caught here; a command's own parse can throw them too.
    try {
        request = parse(arguments);
    } catch (const tributra::UsageError& e) {
        QTextStream(stderr) << e.text() << "\n" << usage();
        return 2;
    }
    switch (request.action) {
    case Request::Action::Help:
        QTextStream(stdout) << usage();
        return 0;
    case Request::Action::Version:
        QTextStream(stdout) << kVersion << "\n";
        return 0;
    case Request::Action::Window:
    case Request::Action::Demo:
        return runApplication(argc, argv, request.path);
    // Every Command request ends up here.
    default:
        return runCommand(argc, argv, request);
    }
}
