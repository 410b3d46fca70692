/*
 * Checks a load run's results against the history table and appends one message per problem to the
 * caller's list of failures. History rows are read in ID order into Row values, and both the file
 * and record checks work from them. files compares the files on disk with the rows that name them;
 * records recomposes each key's newest return and compares its hash. The other helpers read an
 * editor's output, a message, the monitoring table and a close's error table, each query in a
 * transaction of its own.
 */
#include "LoadChecks.h"

#include "config/TDMMain.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "returns/History.h"
#include "returns/ReturnModels.h"
#include "returns/periodic/PeriodicReturn.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "util/Error.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace loadcheck {
namespace {

struct Row {
    int id = 0;
    QString clave; // "17 111 1T"
    int contribuyente = 0;
    QString modelo;
    QString periodo;
    QChar clase;
    QString fichero;
    QString sha256;
    int reemplaza = 0;
};

std::vector<Row> history(db::Database& database) {
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(QStringLiteral("select ID, CONTRIBUYENTE, MODELO, EJERCICIO, PERIODO, CLASE, "
                            "FICHERO, SHA256, REEMPLAZA from T_HISTORIAL order by ID"));
    std::vector<Row> rows;
    for (q.execute(); !q.eof(); q.next()) {
        Row r;
        r.id = q.field(QStringLiteral("ID")).asInteger();
        r.contribuyente = q.field(QStringLiteral("CONTRIBUYENTE")).asInteger();
        r.modelo = q.field(QStringLiteral("MODELO")).asString();
        r.periodo = q.field(QStringLiteral("PERIODO")).asString();
        // The key joins taxpayer, model, year and period: taxpayer 17, model 111, year 2018 and
        // period 1T give "17 111 2018 1T".
        r.clave = QStringLiteral("%1 %2 %3 %4")
                      .arg(r.contribuyente)
                      .arg(r.modelo)
                      .arg(q.field(QStringLiteral("EJERCICIO")).asInteger())
                      .arg(r.periodo);
        const QString clase = q.field(QStringLiteral("CLASE")).asString();
        // An empty class is taken as 'O', which files groups with the ordinary rows.
        r.clase = clase.isEmpty() ? u'O' : clase.front();
        // Made absolute so it compares equal to the paths the drive scan in files builds.
        r.fichero = QFileInfo(q.field(QStringLiteral("FICHERO")).asString()).absoluteFilePath();
        // Trimmed so trailing spaces in the column cannot break the comparison with sha256Of's
        // result.
        r.sha256 = q.field(QStringLiteral("SHA256")).asString().trimmed();
        r.reemplaza = q.field(QStringLiteral("REEMPLAZA")).asInteger();
        rows.push_back(r);
    }
    q.close();
    t.commit();
    return rows;
}

// Empty when the file cannot be opened, which files reports as a missing file.
QString sha256Of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? history::huella(file.readAll()) : QString();
}

} // namespace

void files(db::Database& database, const QStringList& drives, QStringList& fallos) {
    // Rows come in ID order, so each map keeps later rows after earlier ones. The maps point into
    // rows, which stays unchanged until the function returns.
    const std::vector<Row> rows = history(database);
    std::map<QString, const Row*> last;         // by file
    std::map<QString, int> written;             // file and SHA-256 -> rows
    std::map<QString, std::vector<const Row*>> ordinary; // by key
    for (const Row& r : rows) {
        // A later row for the same file replaces the earlier one, so last holds each file's
        // highest-ID row.
        last[r.fichero] = &r;
        // Counts rows per file and hash. Two rows with the same file and the same bytes make a
        // failure.
        ++written[r.fichero + u' ' + r.sha256];
        if (r.clase == u'O')
            ordinary[r.clave].push_back(&r);
    }
    for (const auto& [fichero, r] : last) {
        // Only the newest row of each file is checked against the bytes on disk.
        const QString sha = sha256Of(fichero);
        if (sha.isEmpty())
            fallos << QStringLiteral("%1: el historial nombra %2, que no existe").arg(r->clave, fichero);
        else if (sha != r->sha256)
            fallos << QStringLiteral("%1: %2 no tiene los bytes de su fila del historial (%3)")
                          .arg(r->clave, fichero, r->sha256.left(12));
    }
    for (const auto& [escrito, veces] : written)
        if (veces > 1)
            fallos << QStringLiteral("%1 anotado %2 veces con los mismos bytes").arg(escrito).arg(veces);
    for (const auto& [clave, filas] : ordinary) {
        // The first ordinary row of a key may stand alone; each later one must name a row it
        // replaces. Three ordinary rows where the second has REEMPLAZA 0 give one failure that
        // lists all three files.
        const auto sinReemplazo = std::count_if(filas.begin() + 1, filas.end(),
                                                [](const Row* r) { return r->reemplaza == 0; });
        if (sinReemplazo > 0) {
            QStringList donde;
            for (const Row* r : filas)
                donde << r->fichero + u' ' + r->sha256.left(12);
            fallos << QStringLiteral("%1: %2 ficheros ordinarios sin reemplazo pedido: %3")
                          .arg(clave)
                          .arg(filas.size())
                          .arg(donde.join(QStringLiteral(", ")));
        }
    }
    for (const QString& drive : drives) {
        QDirIterator it(drive + QStringLiteral("/aeat"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QFileInfo(it.next()).absoluteFilePath();
            // Files under aeat/lotes are skipped. Every other file under each drive's aeat folder
            // must be named by some history row.
            if (path.contains(QStringLiteral("/aeat/lotes/")))
                continue;
            if (!last.contains(path))
                fallos << QStringLiteral("%1 no tiene fila en el historial").arg(path);
        }
    }
}

void records(TDMMain& main, QStringList& fallos) {
    std::map<QString, Row> newest; // by key
    // Later rows in ID order overwrite earlier ones, so each key keeps its newest row.
    for (Row& r : history(main.Database))
        newest[r.clave] = r;
    std::map<QString, std::unique_ptr<PeriodicReturn>> modules;
    for (const auto& [clave, r] : newest) {
        // One module per model, created on first need and reused for later keys.
        auto& module = modules[r.modelo];
        if (!module) {
            module = returns::findModel(r.modelo)->crea(main, nullptr);
            module->DataModuleCreate();
        }
        // A thrown error is reported under its key, and the check goes on to the next key.
        try {
            module->AbreDeclaracion(r.contribuyente, r.periodo);
            const QString sha = history::huella(PeriodicReturnFile(*module).compose());
            // Cancelled so the opened master record is not posted.
            module->QMaestro.cancel();
            if (sha != r.sha256)
                fallos << QStringLiteral("%1: el registro guardado no tiene las cifras de su "
                                         "último fichero")
                              .arg(clave);
        } catch (const tributra::Error& e) {
            fallos << QStringLiteral("%1: %2").arg(clave, e.message());
        }
    }
}

// Each 'grabado <taxpayer> <value>' line of the editor's output records a stored value; for a
// taxpayer named twice, the later line wins. Taxpayers the output does not name are not compared.
// With 'grabado 5 X' in the output and Y in the column for taxpayer 5, a failure is reported.
void edits(db::Database& database, const QString& campo, const QString& editorOutput,
           QStringList& fallos) {
    std::map<int, QString> stored;
    static const QRegularExpression kGrabado(QStringLiteral(R"(^grabado (\d+) (\S+)$)"),
                                             QRegularExpression::MultilineOption);
    for (auto it = kGrabado.globalMatch(editorOutput); it.hasNext();) {
        const auto m = it.next();
        stored[m.captured(1).toInt()] = m.captured(2);
    }
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(QStringLiteral("select CONTRIBUYENTE, %1 from T_CONTRIBUYENTES").arg(campo));
    for (q.execute(); !q.eof(); q.next()) {
        const auto it = stored.find(q.field(0).asInteger());
        if (it != stored.end() && q.field(1).asString() != it->second)
            fallos << QStringLiteral("contribuyente %1: %2 es «%3», pero su editor grabó «%4» "
                                     "y nadie le avisó")
                          .arg(it->first)
                          .arg(campo, q.field(1).asString(), it->second);
    }
    q.close();
    t.commit();
}

// True when the message contains any of the listed phrases.
bool toldInWords(const QString& message) {
    static const QRegularExpression kWords(QStringLiteral(
        R"(Otro puesto |ya se grabó|Se ha perdido la conexión|Imposible abrir |No presentado: )"));
    return kWords.match(message).hasMatch();
}

// Distance between the next transaction number and the oldest snapshot, read from the monitoring
// table: with 1200 and 1150 it returns 50. It runs in a transaction of its own.
int snapshotGap(db::Database& database) {
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(QStringLiteral("select MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT from MON$DATABASE"));
    q.execute();
    const int gap = q.field(0).asInteger();
    q.close();
    t.commit();
    return gap;
}

// Each matching line gives a key made of its first number and its three-digit field, and the text
// after 'ERROR: '. The line '  17 111 1T ERROR: sin datos' gives "17 111" and "sin datos". A
// multimap keeps several errors under one key.
std::multimap<QString, QString> closeErrors(const QString& table) {
    std::multimap<QString, QString> errors;
    static const QRegularExpression kError(QStringLiteral(R"(^\s*(\d+)\s+(\d{3})\s.*ERROR: (.*)$)"),
                                           QRegularExpression::MultilineOption);
    for (auto it = kError.globalMatch(table); it.hasNext();) {
        const auto m = it.next();
        errors.emplace(m.captured(1) + u' ' + m.captured(2), m.captured(3));
    }
    return errors;
}

} // namespace loadcheck
