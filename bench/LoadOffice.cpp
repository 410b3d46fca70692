/*
 * Builds the office the load run works on and runs each workstation's process against it. `build`
 * wipes the office folder, writes three generated books and the system database, then registers
 * the taxpayers, each pointing through the local server address at one of the three books.
 * `workstation` gives a process its own settings folder, drive and working folder under "puestos",
 * with an ini that sends it to the same server. `build` removes the whole folder, workstation
 * folders included, so it must run before any workstation is made. `runWorkstation` starts a
 * program with a workstation's environment, times it, and sorts how it ended.
 */
#include "LoadOffice.h"

#include "config/AdminAccount.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/IniFile.h"
#include "schema/AccountingSample.h"
#include "schema/SystemDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

using Sample = schema::AccountingSample;

// The server runs as a user of its own: the folders and the files it is handed are open to it.
constexpr QFile::Permissions kFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
// Folders also need the execute bits, or the server's user could not enter them to reach the
// files.
constexpr QFile::Permissions kFolder =
    kFile | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// `kind` is 0, 1 or 2, giving "libros0.fdb" to "libros2.fdb" in the office folder.
QString books(const QString& folder, int kind) {
    return QDir(folder).filePath(QStringLiteral("libros%1.fdb").arg(kind));
}

// mkpath also makes any missing parents, but permissions are set on `path` alone.
void makeFolder(const QString& path) {
    QDir().mkpath(path);
    QFile::setPermissions(path, kFolder);
}

} // namespace

LoadOffice::LoadOffice(QString folder) : folder_(std::move(folder)) {}

QString LoadOffice::systemDatabase() const {
    return QDir(folder_).filePath(QStringLiteral("Tribra18.gdb"));
}

QString LoadOffice::remote(const QString& path) {
    return QStringLiteral("127.0.0.1:") + path;
}

void LoadOffice::build(int taxpayers) const {
    // Everything under the folder goes, workstations included, so each workstation must be made
    // again after a build.
    QDir(folder_).removeRecursively();
    makeFolder(folder_);
    const Sample::Taxpayer kinds[] = {Sample::Taxpayer::Company, Sample::Taxpayer::SelfEmployed,
                                      Sample::Taxpayer::Landlord};
    // One book for each kind of taxpayer, kind k stored as libros<k>.fdb.
    for (int k = 0; k < 3; ++k) {
        Sample({kinds[k], 10, unsigned(k + 1)}).create(books(folder_, k), config::adminParams());
        // Set after `create`, once the file exists, so the server's user can open it.
        QFile::setPermissions(books(folder_, k), kFile);
    }
    schema::createSystemDatabase(systemDatabase(), config::adminParams());
    {
        db::Database database;
        database.setDatabaseName(systemDatabase());
        database.setParams(config::adminParams());
        database.open();
        db::Transaction t(database);
        db::Statement q(database, t);
        q.setSql(QStringLiteral(
            "insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, FP, IBAN, "
            "ADMINISTRACION, FICHERO_CTBLE, TELEFONO, CARGO) values (:c, :nif, :apellidos, 3, "
            "'ES9121000418450200051332', '30600', :libros, '', '')"));
        for (int c = 1; c <= taxpayers; ++c) {
            q.setParam(QStringLiteral("C"), c);
            // Zero-padded to eight digits: taxpayer 17 gets "B00000017".
            q.setParam(QStringLiteral("NIF"), QStringLiteral("B%1").arg(c, 8, 10, QChar(u'0')));
            q.setParam(QStringLiteral("APELLIDOS"), QStringLiteral("EMPRESA %1 SL").arg(c));
            q.setParam(QStringLiteral("LIBROS"), remote(books(folder_, c % 3)));
            q.execute();
        }
        // The inserts share one transaction and are committed together, after the last taxpayer.
        t.commit();
        database.close();
    }
    // Set only after the connection is closed, once the database file has been fully written.
    QFile::setPermissions(systemDatabase(), kFile);
}

LoadOffice::Workstation LoadOffice::workstation(const QString& name) const {
    // Every path lies under "puestos/<name>", which `drives` reads back.
    const QDir dir(QDir(folder_).filePath(QStringLiteral("puestos/") + name));
    Workstation w{name, dir.filePath(QStringLiteral("windows")), dir.filePath(QStringLiteral("c")),
                  dir.filePath(QStringLiteral("trabajo"))};
    // Creating "<drive>/aeat" also creates the drive folder itself. mkpath accepts folders that
    // already exist, so a second call for the same name reuses them.
    for (const QString& path : {w.settings, w.work, QDir(w.drive).filePath(QStringLiteral("aeat"))})
        QDir().mkpath(path);
    // The ini is written on every call, so a repeated name gets the same four keys again.
    platform::IniFile ini(QDir(w.settings).filePath(QStringLiteral("Tribra18.ini")));
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("BaseDeDatos"), systemDatabase());
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Servidor"), QStringLiteral("127.0.0.1"));
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Protocolo"), QStringLiteral("TCP"));
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Ejercicio"), QStringLiteral("2018"));
    return w;
}

QStringList LoadOffice::drives() const {
    QStringList drives;
    const QDir puestos(QDir(folder_).filePath(QStringLiteral("puestos")));
    // Lists each folder under "puestos" with "/c" appended, whether or not that drive folder
    // exists.
    for (const QString& name : puestos.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        drives << puestos.filePath(name + QStringLiteral("/c"));
    return drives;
}

QProcessEnvironment LoadOffice::Workstation::environment() const {
    // Starts from this process's environment and overrides only the workstation's folders. The
    // offscreen platform lets the program run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRIBUTRA_WINDIR"), settings);
    env.insert(QStringLiteral("TRIBUTRA_DRIVE_C"), drive);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString LoadRun::describe() const {
    // Order of precedence: a deliberate kill, then a timeout, then a crash, and only otherwise the
    // exit code.
    QString how = killed ? QStringLiteral("matado") : hung ? QStringLiteral("colgado")
                  : crashed ? QStringLiteral("caído")
                            : QStringLiteral("código %1").arg(exitCode);
    return QStringLiteral("%1: %2, %3").arg(puesto, arguments.join(u' '), how);
}

LoadRun runWorkstation(const LoadOffice::Workstation& puesto, const QString& program,
                       const QStringList& arguments, int timeoutMs, std::atomic<qint64>* pid) {
    LoadRun run{puesto.name, arguments};
    QProcess process;
    process.setProcessEnvironment(puesto.environment());
    process.setWorkingDirectory(puesto.work);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // A program that never starts is reported as crashed with Qt's reason, and its exit code stays
    // -1.
    if (!process.waitForStarted()) {
        run.crashed = true;
        run.err = process.errorString();
        return run;
    }
    // The id is published only once the process exists, and reset to 0 after it ends, so a killer
    // thread reading 0 knows there is nothing to signal.
    if (pid)
        *pid = process.processId();
    // On timeout the process is killed, then awaited again for up to Qt's default wait.
    if (!process.waitForFinished(timeoutMs)) {
        run.hung = true;
        process.kill();
        process.waitForFinished();
    }
    if (pid)
        *pid = 0;
    // The time counts from before `start`, so process start-up is included.
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitCode();
    // A kill after a timeout also gives CrashExit, so that case counts only as hung. A sanitizer
    // report on stderr counts as a crash even when the exit was normal.
    run.crashed = (process.exitStatus() == QProcess::CrashExit && !run.hung) ||
                  run.err.contains(QStringLiteral("Sanitizer")) ||
                  run.err.contains(QStringLiteral("runtime error:"));
    return run;
}
