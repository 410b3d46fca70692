/*
 * Runs the two background workstation roles, each in a child process started by the load run. Each
 * builds a `TDMMain` with terminal prompts and opens the taxpayer register, then loops until a
 * stop file appears. It prints one line per step on stdout, which the parent parses after the
 * process ends. `waitUnlessStopped` is their shared clock: it polls the stop file while waiting,
 * so a stop is seen within about 20 ms. A lost connection ends either role with 1 once the user's
 * message is printed.
 */
#include "LoadRoles.h"

#include "config/TDMMain.h"
#include "db/Error.h"
#include "framework/TerminalPrompts.h"
#include "framework/UserMessage.h"
#include "returns/office/Campaign.h"
#include "taxpayers/TDMContribuyentes.h"
#include "util/Error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

namespace {

// Waits up to `ms`, a slice at a time; false once the run is to stop.
bool waitUnlessStopped(const QString& stopFile, int ms) {
    // Polls every 20 ms. The final check catches a stop file that appeared during the last sleep.
    // With `ms` 0 it only reports whether the file is absent.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFile::exists(stopFile))
            return false;
        QThread::msleep(20);
    }
    return !QFile::exists(stopFile);
}

bool connectionLost(const tributra::Error& e) {
    // Any error other than a database error of kind ConnectionLost gives false.
    const auto* database = dynamic_cast<const db::Error*>(&e);
    return database && database->kind() == db::Error::Kind::ConnectionLost;
}

} // namespace

int listCampaign(const QString& periodo, const QString& stopFile) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    framework::TerminalPrompts prompts(out, err);
    TDMMain main(prompts);
    // When main could not start, the role ends with 1 before the register is touched.
    if (main.terminating())
        return 1;
    TDMContribuyentes registro(main);
    try {
        registro.DataModuleCreate();
        registro.FiltraMaestro(QStringLiteral("EMPRESA"), QStringLiteral("CONTRIBUYENTE"),
                               QStringLiteral("TITULO"), QString());
        // The first list comes only after one second's wait, and lists are numbered from 1.
        for (int listado = 1; waitUnlessStopped(stopFile, 1000); ++listado) {
            size_t filas = 0;
            for (const char* modelo : {"111", "115", "303"})
                filas += Campaign(main, QLatin1String(modelo), periodo).filas().size();
            out << "listado " << listado << ": " << filas << " filas\n";
            out.flush();
        }
    } catch (const tributra::Error& e) {
        prompts.error(framework::userMessage(e, registro.nombreRegistro()));
        return 1;
    }
    return 0;
}

int editRegister(const QString& campo, const QString& marca, int desde, int hasta,
                 const QString& stopFile) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    framework::TerminalPrompts prompts(out, err);
    TDMMain main(prompts);
    if (main.terminating())
        return 1;
    TDMContribuyentes registro(main);
    // The register's main data set, reused for every edit in the loop below.
    db::DataSet& ds = registro.QMaestro;
    try {
        registro.DataModuleCreate();
    } catch (const tributra::Error& e) {
        prompts.error(framework::userMessage(e, registro.nombreRegistro()));
        return 1;
    }
    for (int n = 1; !QFile::exists(stopFile); ++n) {
        // Cycles through the range: with desde 1 and hasta 30, n = 1 edits taxpayer 1, n = 30
        // edits taxpayer 30, and n = 31 edits taxpayer 1 again.
        const int contribuyente = desde + (n - 1) % (hasta - desde + 1);
        // The value is unique to each edit ("T12" at n = 12), so a stored value shows which edit
        // won.
        const QString valor = marca + QString::number(n);
        // A taxpayer that is not found is skipped with no output line, and n still advances.
        if (!ds.locate(QStringLiteral("CONTRIBUYENTE"), {contribuyente}))
            continue;
        try {
            ds.edit();
            ds.field(campo).setAsString(valor);
            // The row stays in edit mode for 40 ms, widening the overlap with the other editor. On
            // stop the edit is cancelled, so nothing is stored without a "grabado" line.
            if (!waitUnlessStopped(stopFile, 40)) {
                ds.cancel();
                break;
            }
            ds.post();
            out << "grabado " << contribuyente << ' ' << valor << '\n';
        } catch (const tributra::Error& e) {
            ds.cancel();
            // As the message says: the row read again, and the next edit starts from it.
            try {
                if (!connectionLost(e))
                    ds.refresh();
            } catch (const tributra::Error&) {
                // told at the next edit of the row
            }
            out << "avisado " << contribuyente << ' ' << valor << ": "
                << framework::userMessage(e, registro.nombreRegistro()).replace(u'\n', u' ')
                << '\n';
            // The "avisado" line is already out, so a lost connection ends the role with 1 only
            // after the user's words have been printed.
            if (connectionLost(e)) {
                out.flush();
                return 1;
            }
        }
        out.flush();
    }
    return 0;
}
