// An office under load on the Firebird server of this machine (127.0.0.1 only): 200 taxpayers
// with books, workstations as `tributra` processes filing 111, 115 and 303 from the command
// line, quarter closes side by side, a workstation listing the campaign every second and two
// editing the register, a close killed half-way, the server stopped and started under them.
// Prints the figures, then what must hold and does not; the exit code is 1 when anything fails.
//
//   bench_office             (TRIBUTRA_BENCH_SMOKE=1: a short run)
//   bench_office --puesto campana|editor ...   (a workstation of the run; started by it)
#include "BenchSize.h"
#include "LoadChecks.h"
#include "LoadOffice.h"
#include "LoadRoles.h"

#include "config/AdminAccount.h"
#include "config/TDMMain.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "framework/TerminalPrompts.h"
#include "util/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <map>
#include <signal.h>
#include <thread>

namespace {

// Both come from macros supplied at build time: the program the workstations run, and the script
// that stops and starts the server.
const QString kTributra = QStringLiteral(TRIBUTRA_EXE);
const QString kServer = QStringLiteral(TRIBUTRA_SERVER_SCRIPT);
const int kTaxpayers = 200;
// Milliseconds: 60 s for one filing, and 15 minutes for a close or a background role.
const int kFileTimeout = 60'000;
const int kCloseTimeout = 900'000;

QTextStream out(stdout);

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

QString range(int from, int to) {
    return QStringLiteral("%1-%2").arg(from).arg(to);
}

// ("115,303", "09", 1, 20) gives "cierre --modelo 115,303 --periodo 09 --captura --contribuyentes
// 1-20".
QStringList closeArgs(const QString& modelos, const QString& periodo, int from, int to) {
    return {QStringLiteral("cierre"), QStringLiteral("--modelo"), modelos, QStringLiteral("--periodo"),
            periodo, QStringLiteral("--captura"), QStringLiteral("--contribuyentes"), range(from, to)};
}

// ("303", 17, "11") gives "fichero 303 --contribuyente 17 --periodo 11 --captura". The leading
// "fichero" is how later checks tell filings apart from closes.
QStringList fileArgs(const QString& modelo, int contribuyente, const QString& periodo) {
    return {QStringLiteral("fichero"), modelo, QStringLiteral("--contribuyente"),
            QString::number(contribuyente), QStringLiteral("--periodo"), periodo,
            QStringLiteral("--captura")};
}

// The run as a whole: the office, every process's end, and what went wrong.
class LoadSession {
public:
    explicit LoadSession(const QString& folder) : office(folder) {}

    LoadOffice office;
    std::vector<LoadRun> runs; // every workstation's process, in the order they ended
    QStringList fallos;
    QStringList figures;
    // A std::map, so the conflict table at the end is printed sorted by kind.
    std::map<QString, int> conflicts; // by kind

    void keep(const LoadRun& run) { runs.push_back(run); }
    void keep(const std::vector<LoadRun>& more) { runs.insert(runs.end(), more.begin(), more.end()); }

    // A connection of the run's own, to look at the database.
    db::Database& database() {
        // Connects on first use and again after `disconnect`, as happens around the server
        // restart. It reaches the database over TCP, as the workstations do.
        if (!database_.connected()) {
            database_.setDatabaseName(LoadOffice::remote(office.systemDatabase()));
            database_.setParams(config::adminParams());
            database_.open();
        }
        return database_;
    }
    void disconnect() {
        if (database_.connected())
            database_.close();
    }
    // Files of `periodo` in the history for the taxpayers `from` to `to`.
    int filed(const QString& periodo, int from = 1, int to = kTaxpayers) {
        // A new transaction on each call, so the repeated calls in `waitFiled` see files committed
        // since the last count.
        db::Transaction t(database());
        db::Statement q(database(), t);
        q.setSql(QStringLiteral("select count(*) from T_HISTORIAL where PERIODO = :p and "
                                "CONTRIBUYENTE between :desde and :hasta"));
        q.setParam(QStringLiteral("P"), periodo);
        q.setParam(QStringLiteral("DESDE"), from);
        q.setParam(QStringLiteral("HASTA"), to);
        q.execute();
        const int n = q.field(0).asInteger();
        q.close();
        t.commit();
        return n;
    }

private:
    db::Database database_;
};

// Each workstation files its commands one after another; all of them at once.
std::vector<LoadRun> fileInParallel(LoadSession& run, const std::vector<std::vector<QStringList>>& work,
                                    const QString& prefix) {
    // Each thread writes only its own slot in `results`, so the threads share no state. `all`
    // holds workstation 1's runs first, then workstation 2's, each list in the order it was filed.
    std::vector<std::vector<LoadRun>> results(work.size());
    std::vector<std::thread> threads;
    for (size_t w = 0; w < work.size(); ++w) {
        // Workstation names are the prefix and a number from 1, e.g. "f4-3". They are made on this
        // thread before the worker starts, so the ini writes are not concurrent.
        const LoadOffice::Workstation puesto = run.office.workstation(prefix + QString::number(w + 1));
        threads.emplace_back([&, w, puesto] {
            for (const QStringList& args : work[w])
                results[w].push_back(runWorkstation(puesto, kTributra, args, kFileTimeout));
        });
    }
    for (auto& t : threads)
        t.join();
    std::vector<LoadRun> all;
    for (auto& r : results)
        all.insert(all.end(), r.begin(), r.end());
    return all;
}

// Taxpayers `from` on, `each` for each of `workstations`, filing 111, 115 and 303 of `periodo`.
std::vector<std::vector<QStringList>> filings(int workstations, int from, int each,
                                              const QString& periodo) {
    // Workstation w files for taxpayers from + w*each through from + (w+1)*each - 1. With 2
    // workstations, from 1 and each 3, the first gets taxpayers 1-3 and the second 4-6, each with
    // three commands per taxpayer.
    std::vector<std::vector<QStringList>> work(workstations);
    for (int w = 0; w < workstations; ++w)
        for (int c = from + w * each; c < from + (w + 1) * each; ++c)
            for (const char* modelo : {"111", "115", "303"})
                work[w].push_back(fileArgs(QLatin1String(modelo), c, periodo));
    return work;
}

// Returns filed per second with 1, 2, 4 and 8 workstations, each on taxpayers of its own.
void throughput(LoadSession& run, int perConfiguration) {
    // Each configuration takes taxpayers not used before, so no return is already filed. With 24
    // per configuration: 1 workstation takes 1-24, 2 take 25-48, 4 take 49-72 and 8 take 73-96.
    int next = 1;
    run.figures << QStringLiteral("| Puestos | Declaraciones | Segundos | Declaraciones por segundo |")
                << QStringLiteral("|---|---|---|---|");
    for (int workstations : {1, 2, 4, 8}) {
        const int each = perConfiguration / workstations;
        QElapsedTimer t;
        t.start();
        const auto runs = fileInParallel(
            run, filings(workstations, next, each, QStringLiteral("1T")),
            QStringLiteral("f%1-").arg(workstations));
        const double s = seconds(t);
        // Advances by what was actually handed out, since `perConfiguration / workstations`
        // truncates.
        next += each * workstations;
        run.keep(runs);
        for (const LoadRun& r : runs)
            if (r.exitCode != 0)
                run.fallos << QStringLiteral("no filed: ") + r.describe() + u'\n' + r.text();
        run.figures << QStringLiteral("| %1 | %2 | %3 | %4 |")
                           .arg(workstations)
                           .arg(runs.size())
                           .arg(s, 0, 'f', 1)
                           .arg(double(runs.size()) / s, 0, 'f', 2);
        // The first configuration prints the table header with its row, and later ones print only
        // their new row.
        out << (workstations == 1 ? run.figures.join(u'\n') : run.figures.last()) << "\n";
        out.flush();
    }
}

// The kind of each refusal a close listed, counted; one the user is not told in words fails.
// A return listed as filed already (by this close run before, or another workstation's) counts
// too.
void countConflicts(LoadSession& run, const LoadRun& close) {
    // Tried in order, and the first phrase a message contains names its kind. A message matching
    // none counts as "otros".
    static const std::pair<const char*, const char*> kKinds[] = {
        {"Otro puesto está presentando", "contribuyente en manos de otro puesto"},
        {"ya se grabó", "ya grabada antes, con otro contenido"},
        {"Otro puesto ha grabado", "clave grabada a la vez"},
        {"Otro puesto está modificando", "registro modificado a la vez"},
        {"Se ha perdido la conexión", "conexión perdida"},
        {"No presentado: ", "no presentada porque falló otro modelo del contribuyente"},
    };
    for (const auto& [clave, error] : loadcheck::closeErrors(close.out)) {
        QString kind = QStringLiteral("otros");
        for (const auto& [words, name] : kKinds)
            if (error.contains(QString::fromUtf8(words))) {
                kind = QString::fromUtf8(name);
                break;
            }
        ++run.conflicts[kind];
        // Every refusal is counted. One that is not among the system's Spanish messages is also a
        // failure.
        if (!loadcheck::toldInWords(error))
            run.fallos << QStringLiteral("%1 (%2): error del motor sin palabras: %3")
                              .arg(clave, close.puesto, error);
    }
    // These lines are not in `closeErrors` and are counted on their own.
    run.conflicts[QStringLiteral("ya grabada con el mismo contenido: no se graba otra vez")] +=
        int(close.out.count(QStringLiteral("no se graba otra vez")));
}

// Two closes at once, each on a workstation of its own.
std::pair<LoadRun, LoadRun> closePair(LoadSession& run, const QString& name,
                                      const QStringList& first, const QStringList& second) {
    LoadRun other;
    // The second close runs on another thread and the first on this one, so both start at about
    // the same moment. `other` is read only after the join.
    std::thread thread([&] {
        other = runWorkstation(run.office.workstation(name + QStringLiteral("-b")), kTributra,
                               second, kCloseTimeout);
    });
    LoadRun one = runWorkstation(run.office.workstation(name + QStringLiteral("-a")), kTributra,
                                 first, kCloseTimeout);
    thread.join();
    for (const LoadRun* r : {&one, &other}) {
        run.keep(*r);
        countConflicts(run, *r);
    }
    return {one, other};
}

// The returns a close wrote: its table's rows that are neither errors nor filed before.
int written(const LoadRun& close) {
    // Matches table rows that begin with a number, then a three-digit modelo: "  17 303 ..." is
    // counted unless it says "ERROR: " or "no se graba otra vez".
    static const QRegularExpression kRow(QStringLiteral(R"(^\s*\d+\s+\d{3}\s.*$)"),
                                         QRegularExpression::MultilineOption);
    int n = 0;
    for (auto it = kRow.globalMatch(close.out); it.hasNext();) {
        const QString row = it.next().captured(0);
        n += !row.contains(QStringLiteral("ERROR: ")) &&
             !row.contains(QStringLiteral("no se graba otra vez"));
    }
    return n;
}

// A close of 111, 115 and 303 for `n` taxpayers alone (2T); beside another adviser's close of
// 115 and 303 for a month (3T beside 10); and two closes of the same taxpayers at once (115 and
// 303 for 09), where each return must be filed by exactly one of them.
void closes(LoadSession& run, int n) {
    const QString tres = QStringLiteral("111,115,303");
    const QString dos = QStringLiteral("115,303");
    // The baseline: one close with no competition, for 2T.
    const auto alone = runWorkstation(run.office.workstation(QStringLiteral("cierre-solo")),
                                      kTributra, closeArgs(tres, QStringLiteral("2T"), 1, n),
                                      kCloseTimeout);
    run.keep(alone);
    countConflicts(run, alone);
    // Same taxpayers, different periods (3T and 10), so the two closes compete for the server and
    // the taxpayers but never for the same return.
    const auto beside = closePair(run, QStringLiteral("cierre-junto"),
                                  closeArgs(tres, QStringLiteral("3T"), 1, n),
                                  closeArgs(dos, QStringLiteral("10"), 1, n));
    // Identical arguments, so each of the 2n returns (115 and 303 per taxpayer) is claimed by
    // both. With n = 20, the two written counts must add up to exactly 40: fewer means returns
    // were lost, and more means duplicates.
    const auto race = closePair(run, QStringLiteral("cierre-carrera"),
                                closeArgs(dos, QStringLiteral("09"), 1, n),
                                closeArgs(dos, QStringLiteral("09"), 1, n));
    // Only the closes with no rival for the same returns must end with code 0. The race's refusals
    // are counted by `countConflicts`.
    for (const LoadRun* r : {&alone, &beside.first, &beside.second})
        if (r->exitCode != 0)
            run.fallos << QStringLiteral("un cierre sin carrera falló: ") + r->describe() + u'\n' + r->out;
    if (written(race.first) + written(race.second) != 2 * n)
        run.fallos << QStringLiteral("dos cierres de los mismos %1 contribuyentes grabaron %2 y %3 "
                                     "de las %4 declaraciones")
                          .arg(n)
                          .arg(written(race.first))
                          .arg(written(race.second))
                          .arg(2 * n);
    // The race's rate uses the slower of the two closes, since the 2n returns were done only when
    // both had ended.
    const auto rate = [](int returns, double s) { return QString::number(returns / s, 'f', 1); };
    run.figures << QString()
                << QStringLiteral("| Cierre de %1 contribuyentes | Declaraciones | Segundos | "
                                  "Declaraciones por segundo |")
                       .arg(n)
                << QStringLiteral("|---|---|---|---|")
                << QStringLiteral("| 111, 115 y 303 solo | %1 | %2 | %3 |")
                       .arg(3 * n)
                       .arg(alone.seconds, 0, 'f', 1)
                       .arg(rate(3 * n, alone.seconds))
                << QStringLiteral("| 111, 115 y 303 junto a otro de 115 y 303 | %1 | %2 | %3 |")
                       .arg(3 * n)
                       .arg(beside.first.seconds, 0, 'f', 1)
                       .arg(rate(3 * n, beside.first.seconds))
                << QStringLiteral("| el otro, 115 y 303 | %1 | %2 | %3 |")
                       .arg(2 * n)
                       .arg(beside.second.seconds, 0, 'f', 1)
                       .arg(rate(2 * n, beside.second.seconds))
                << QStringLiteral("| dos de 115 y 303 a la vez, los mismos contribuyentes | %1 + %2 "
                                  "grabadas | %3, %4 | %5 entre los dos |")
                       .arg(written(race.first))
                       .arg(written(race.second))
                       .arg(race.first.seconds, 0, 'f', 1)
                       .arg(race.second.seconds, 0, 'f', 1)
                       .arg(rate(2 * n, std::max(race.first.seconds, race.second.seconds)));
    // The seven lines just added: a blank line, the header, the separator and the four rows.
    out << run.figures.mid(run.figures.size() - 7).join(u'\n') << "\n";
    out.flush();
}

// A workstation of the run's own kinds (campaign, editor), started as a process.
struct Background {
    LoadOffice::Workstation puesto;
    QStringList arguments;
    LoadRun result = {};
    std::thread thread = {};

    // Runs this same program with "--puesto" arguments, which `main` routes to `workstationRole`.
    // `result` is written by the thread and must be read only after `join`.
    void start() {
        thread = std::thread([this] {
            result = runWorkstation(puesto, QCoreApplication::applicationFilePath(), arguments,
                                    kCloseTimeout);
        });
    }
    // Must be called once after `start`: destroying a thread that is still joinable calls
    // std::terminate.
    LoadRun& join() {
        thread.join();
        return result;
    }
};

// Waits until the history holds `atLeast` files of `periodo` for the taxpayers `from` to
// `to`, or `ms` pass.
void waitFiled(LoadSession& run, const QString& periodo, int from, int to, int atLeast, int ms) {
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms. A timeout returns silently, and callers go on either way.
    while (t.elapsed() < ms && run.filed(periodo, from, to) < atLeast)
        QThread::msleep(50);
}

// The office's day (4T, from taxpayer 1 on): workstations filing their own taxpayers, two
// closes over overlapping ranges, a third killed half-way and run again, the campaign listed
// every second, two advisers editing the same taxpayers; then the oldest snapshot measured.
void officeDay(LoadSession& run, bool small) {
    const QString periodo = QStringLiteral("4T");
    const QString stop = QDir(run.office.workstation(QStringLiteral("control")).work)
                             .filePath(QStringLiteral("parar"));
    // Removed before the roles start, so a stop file already there does not end them at once.
    QFile::remove(stop);
    // Both editors cycle over taxpayers 1 to 30, the same rows, but each writes its own field
    // (TELEFONO with mark T, CARGO with mark K).
    const int editados = 30;
    // The editors have a stop file of their own, so they can stop while the lister keeps its
    // search open.
    const QString stopEditors = stop + QStringLiteral("-editores");
    QFile::remove(stopEditors);
    Background lister{run.office.workstation(QStringLiteral("campana")),
                      {QStringLiteral("--puesto"), QStringLiteral("campana"), periodo, stop}};
    Background editors[2] = {
        {run.office.workstation(QStringLiteral("editor-t")),
         {QStringLiteral("--puesto"), QStringLiteral("editor"), QStringLiteral("TELEFONO"),
          QStringLiteral("T"), QStringLiteral("1"), QString::number(editados), stopEditors}},
        {run.office.workstation(QStringLiteral("editor-k")),
         {QStringLiteral("--puesto"), QStringLiteral("editor"), QStringLiteral("CARGO"),
          QStringLiteral("K"), QStringLiteral("1"), QString::number(editados), stopEditors}},
    };
    lister.start();
    for (auto& e : editors)
        e.start();

    // The filers take taxpayers 1 to workstations*each: 1-40 in the full run, 1-6 in the short
    // one.
    const int workstations = small ? 2 : 4;
    const int each = small ? 3 : 10;
    std::vector<LoadRun> filed;
    std::thread filers([&] {
        filed = fileInParallel(run, filings(workstations, 1, each, periodo),
                               QStringLiteral("dia-"));
    });
    // Full run: first is 41, so close A takes 41-80 and close B takes 61-100, and both claim
    // 61-80. Short run: A takes 7-18 and B takes 13-24.
    const int first = 1 + workstations * each;
    const int span = small ? 12 : 40;
    const int overlap = span / 2;
    const QString modelos = QStringLiteral("111,115,303");
    LoadRun closesAB[2];
    std::thread closeB([&] {
        closesAB[1] = runWorkstation(run.office.workstation(QStringLiteral("dia-cierre-b")), kTributra,
                                     closeArgs(modelos, periodo, first + overlap, first + overlap + span - 1),
                                     kCloseTimeout);
    });
    closesAB[0] = runWorkstation(run.office.workstation(QStringLiteral("dia-cierre-a")), kTributra,
                                 closeArgs(modelos, periodo, first, first + span - 1), kCloseTimeout);
    closeB.join();
    for (const LoadRun& r : closesAB) {
        run.keep(r);
        countConflicts(run, r);
    }

    // A close switched off half-way (SIGKILL), then run again on the same workstation.
    const int killedFrom = first + overlap + span;
    const int killedTo = std::min(kTaxpayers, killedFrom + (small ? 11 : 39));
    const LoadOffice::Workstation killedAt = run.office.workstation(QStringLiteral("dia-cierre-k"));
    const QStringList killedArgs = closeArgs(modelos, periodo, killedFrom, killedTo);
    std::atomic<qint64> pid{0};
    LoadRun killed;
    std::thread victim([&] { killed = runWorkstation(killedAt, kTributra, killedArgs, kCloseTimeout, &pid); });
    // The kill is held back until at least four returns of the range are filed, so it lands after
    // the close has written something. After 60 s it goes ahead anyway.
    waitFiled(run, periodo, killedFrom, killedTo, 4, 60'000);
    // The pid is 0 once the close has ended, so no kill is attempted and `halfWay` records that it
    // finished first.
    const bool halfWay = pid != 0 && ::kill(pid_t(pid.load()), SIGKILL) == 0;
    victim.join();
    // Marked killed so `checkProcesses` skips it. The crash flag is cleared, since SIGKILL always
    // gives CrashExit.
    killed.killed = halfWay;
    killed.crashed = false;
    run.keep(killed);
    // Same workstation and same range, so it must finish over whatever the killed close left
    // behind.
    const LoadRun again = runWorkstation(killedAt, kTributra, killedArgs, kCloseTimeout);
    run.keep(again);
    countConflicts(run, again);
    if (again.exitCode != 0)
        run.fallos << QStringLiteral("el cierre repetido tras matar el primero no terminó: ") +
                          again.describe() + u'\n' + again.out;
    run.figures << QString()
                << QStringLiteral("Cierre matado a mitad (SIGKILL): %1; el repetido terminó con "
                                  "código %2 en %3 s")
                       .arg(halfWay ? QStringLiteral("sí") : QStringLiteral("no, terminó antes"))
                       .arg(again.exitCode)
                       .arg(again.seconds, 0, 'f', 1);
    // The filers ran through both close scenarios and are joined only now.
    filers.join();
    run.keep(filed);

    // The editors stop; the lister's search stays open while the gap is measured.
    QFile(stopEditors).open(QIODevice::WriteOnly);
    for (auto& e : editors)
        e.join();
    const int gap = loadcheck::snapshotGap(run.database());
    QFile(stop).open(QIODevice::WriteOnly);
    lister.join();
    run.figures << QStringLiteral("Siguiente transacción - instantánea más antigua al final, con "
                                  "una búsqueda abierta todo el día: %1")
                       .arg(gap);
    // More than five transactions between the next one and the oldest snapshot counts as the open
    // search holding the snapshot back.
    if (gap > 5)
        run.fallos << QStringLiteral("la búsqueda abierta retiene la instantánea más antigua: %1 "
                                     "transacciones")
                          .arg(gap);
    run.keep(lister.result);
    for (auto& e : editors) {
        run.keep(e.result);
        // `arguments[2]` is the edited field, TELEFONO or CARGO, checked against that editor's
        // "grabado" lines.
        loadcheck::edits(run.database(), e.arguments[2], e.result.out, run.fallos);
        static const QRegularExpression kAvisado(QStringLiteral("^avisado "),
                                                 QRegularExpression::MultilineOption);
        run.conflicts[QStringLiteral("edición del registro avisada")] +=
            int(e.result.out.count(kAvisado));
    }
}

// The server stopped under a close, a workstation filing, the campaign and an editor: each
// says it lost the connection and ends with its code; with the server back, each finishes.
void serverRestart(LoadSession& run, int from, int to) {
    // The run's own connection is dropped so that it is not open across the server stop.
    // `database` reconnects on its next use.
    run.disconnect();
    const QString periodo = QStringLiteral("12");
    const QString stop = QDir(run.office.workstation(QStringLiteral("control")).work)
                             .filePath(QStringLiteral("parar-servidor"));
    QFile::remove(stop);
    Background lister{run.office.workstation(QStringLiteral("r-campana")),
                      {QStringLiteral("--puesto"), QStringLiteral("campana"), QStringLiteral("4T"), stop}};
    Background editor{run.office.workstation(QStringLiteral("r-editor")),
                      {QStringLiteral("--puesto"), QStringLiteral("editor"), QStringLiteral("TELEFONO"),
                       QStringLiteral("R"), QStringLiteral("1"), QStringLiteral("30"), stop}};
    lister.start();
    editor.start();
    const LoadOffice::Workstation closer = run.office.workstation(QStringLiteral("r-cierre"));
    const QStringList closeArguments = closeArgs(QStringLiteral("115,303"), periodo, from, to);
    LoadRun close;
    std::thread closing([&] { close = runWorkstation(closer, kTributra, closeArguments, kCloseTimeout); });
    std::vector<QStringList> filing;
    // Up to 20 filings of 303 for period 11, from `from` to min(to, from + 19), all on one
    // workstation in turn.
    for (int c = from; c <= std::min(to, from + 19); ++c)
        filing.push_back(fileArgs(QStringLiteral("303"), c, QStringLiteral("11")));
    std::vector<LoadRun> filed;
    std::thread filer([&] { filed = fileInParallel(run, {filing}, QStringLiteral("r-fichero-")); });

    // The stop waits for three files of period 12 in the range, so it hits the close part-way
    // through.
    waitFiled(run, periodo, from, to, 3, 60'000);
    // `waitFiled` reconnected, so the connection is dropped again just before the stop.
    run.disconnect();
    QElapsedTimer down;
    down.start();
    // QProcess::execute returns the script's exit code. The pause gives the processes time to
    // notice the server is gone.
    const bool stopped = QProcess::execute(kServer, {QStringLiteral("stop")}) == 0;
    QThread::msleep(1500);
    closing.join();
    filer.join();
    // The roles are stopped only after the close and the filer have ended. `waited` runs from the
    // stop to the last of them.
    QFile(stop).open(QIODevice::WriteOnly);
    lister.join();
    editor.join();
    const double waited = seconds(down);
    const bool started = QProcess::execute(kServer, {QStringLiteral("start")}) == 0;
    // If either step fails, none of this scenario's runs are kept or checked.
    if (!stopped || !started) {
        run.fallos << QStringLiteral("no se pudo parar y arrancar el servidor");
        return;
    }
    std::vector<LoadRun> during{close, lister.result, editor.result};
    during.insert(during.end(), filed.begin(), filed.end());
    int told = 0;
    std::vector<QStringList> retry;
    for (LoadRun& r : during) {
        run.keep(r);
        // A crash or hang is reported with every other process in `checkProcesses`.
        if (r.crashed || r.hung)
            continue; // told with every other process at the end
        if (r.exitCode == 0)
            continue; // done before the server stopped
        // Either message is accepted: the connection lost part-way, or the database not reachable
        // at start.
        if (r.text().contains(QStringLiteral("Se ha perdido la conexión")) ||
            r.text().contains(QStringLiteral("Imposible abrir ")))
            ++told;
        else
            run.fallos << QStringLiteral("sin el servidor, no dijo que perdió la conexión: ") +
                              r.describe() + u'\n' + r.text();
        // Only filings are run again here. The close is repeated on its own below, and the roles
        // are not restarted.
        if (r.arguments.value(0) == QStringLiteral("fichero"))
            retry.push_back(r.arguments);
    }
    countConflicts(run, close);
    const LoadRun again = runWorkstation(closer, kTributra, closeArguments, kCloseTimeout);
    run.keep(again);
    if (again.exitCode != 0)
        run.fallos << QStringLiteral("con el servidor de vuelta, el cierre no terminó: ") +
                          again.describe() + u'\n' + again.out;
    // A single list, so the retries run one after another on workstation "r-fichero-1".
    std::vector<LoadRun> refiled = fileInParallel(run, {retry}, QStringLiteral("r-fichero-"));
    for (const LoadRun& r : refiled) {
        run.keep(r);
        if (r.exitCode != 0)
            run.fallos << QStringLiteral("con el servidor de vuelta, no grabó: ") + r.describe() +
                              u'\n' + r.text();
    }
    run.figures << QStringLiteral("Servidor parado a mitad: %1 procesos de %2 lo dijeron en "
                                  "palabras y acabaron en %3 s; el cierre repetido terminó con "
                                  "código %4")
                       .arg(told)
                       .arg(during.size())
                       .arg(waited, 0, 'f', 1)
                       .arg(again.exitCode);
}

// Every process: none crashed or hung; every refusal in words.
void checkProcesses(LoadSession& run) {
    // A close killed on purpose is not judged. Closes' refusals are checked row by row in
    // `countConflicts`, so only filings are checked for words here.
    for (const LoadRun& r : run.runs) {
        if (r.killed)
            continue;
        if (r.crashed || r.hung)
            run.fallos << QStringLiteral("proceso caído o colgado: ") + r.describe() + u'\n' + r.err;
        else if (r.exitCode != 0 && r.arguments.value(0) == QStringLiteral("fichero") &&
                 !loadcheck::toldInWords(r.text()))
            run.fallos << QStringLiteral("rechazo sin palabras: ") + r.describe() + u'\n' + r.text();
    }
}

// Every return whose file was written, read back by a workstation of its own.
void checkRecords(LoadSession& run) {
    // `TDMMain` is built in this process, so the workstation's folders are set on this process's
    // environment and current folder. They stay set for the rest of the run.
    const LoadOffice::Workstation checker = run.office.workstation(QStringLiteral("revisor"));
    qputenv("TRIBUTRA_WINDIR", checker.settings.toLocal8Bit());
    qputenv("TRIBUTRA_DRIVE_C", checker.drive.toLocal8Bit());
    QDir::setCurrent(checker.work);
    QTextStream err(stderr);
    framework::TerminalPrompts prompts(out, err);
    TDMMain main(prompts);
    if (main.terminating())
        run.fallos << QStringLiteral("el revisor no pudo abrir la base de datos");
    else
        loadcheck::records(main, run.fallos);
}

// `args[0]` is the program and `args[1]` "--puesto": campana needs 5 entries, and editor needs 8.
// Anything else prints the usage and returns 2.
int workstationRole(const QStringList& args) {
    if (args.value(2) == QStringLiteral("campana") && args.size() == 5)
        return listCampaign(args[3], args[4]);
    if (args.value(2) == QStringLiteral("editor") && args.size() == 8)
        return editRegister(args[3], args[4], args[5].toInt(), args[6].toInt(), args[7]);
    QTextStream(stderr) << "Uso: bench_office [--puesto campana PERIODO PARAR | --puesto editor "
                           "CAMPO MARCA DESDE HASTA PARAR]\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A role process returns here, before any office is built.
    if (args.value(1) == QStringLiteral("--puesto"))
        return workstationRole(args);

    const bool small = benchSize(0, 1) == 1;
    // The office lives in a fresh temporary folder, removed when `temporary` is destroyed at the
    // end of main.
    QTemporaryDir temporary(QDir::temp().filePath(QStringLiteral("tributra-oficina-XXXXXX")));
    LoadSession run(temporary.path());
    QElapsedTimer total;
    total.start();
    // Built before any workstation is made, since `build` empties the folder.
    run.office.build(kTaxpayers);
    out << QStringLiteral("Oficina de %1 contribuyentes con libros en %2 s\n")
               .arg(kTaxpayers)
               .arg(seconds(total), 0, 'f', 1);
    out.flush();

    // The scenarios use different periods (1T, then 2T, 3T, 10 and 09, then 4T, then 11 and 12),
    // so each one's history counts are its own. A thrown error skips the remaining scenarios, but
    // what was gathered so far is still printed.
    try {
        throughput(run, small ? 6 : 24);
        closes(run, small ? 20 : kTaxpayers);
        officeDay(run, small);
        serverRestart(run, 1, small ? 45 : kTaxpayers);
        checkProcesses(run);
        // What the database and the folders hold at the end.
        loadcheck::files(run.database(), run.office.drives(), run.fallos);
        checkRecords(run);
    } catch (const tributra::Error& e) {
        run.fallos << QStringLiteral("la prueba no pudo seguir: ") + e.message();
    }

    // The conflict table comes last, its kinds sorted by the map.
    run.figures << QString() << QStringLiteral("| Conflicto | Veces |") << QStringLiteral("|---|---|");
    for (const auto& [kind, n] : run.conflicts)
        run.figures << QStringLiteral("| %1 | %2 |").arg(kind).arg(n);
    out << "\n" << run.figures.join(u'\n') << "\n\n";
    out << QStringLiteral("%1 procesos en %2 s\n").arg(run.runs.size()).arg(seconds(total), 0, 'f', 1);
    for (const QString& f : run.fallos)
        out << "FALLO: " << f << "\n";
    out << (run.fallos.isEmpty() ? QStringLiteral("Todo se cumple\n")
                                 : QStringLiteral("%1 fallos\n").arg(run.fallos.size()));
    out.flush();
    run.disconnect();
    // The exit code is 1 as soon as anything failed.
    return run.fallos.isEmpty() ? 0 : 1;
}
