/*
 * Builds the campaign view of one model for the current year: one row per taxpayer with its state,
 * stored result and last written file. Taxpayers are gathered from the filing history and from the
 * model's own table of returns, then matched against T_CONTRIBUYENTES in taxpayer order. A file
 * that was written is reread to report its errors and warnings and to compare its amount with the
 * stored result.
 */
#include "returns/office/Campaign.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/WrittenFile.h"
#include "returns/ReturnModels.h"
#include "returns/periodic/PeriodicReturn.h"
#include "util/Cents.h"
#include "util/NumberFormat.h"
#include "util/UsageError.h"


#include <map>
#include <set>

namespace {

// A model the campaign lists: any return of boxes, and the record files kept by taxpayer.
const returns::Listed& modelo(const QString& codigo) {
    const returns::Listed* m = returns::find(codigo);
    // A code the registry does not know and a model the campaign does not list fail alike, with a
    // usage error.
    if (!m || !Campaign::lista(*m))
        throw tributra::UsageError(QStringLiteral("No hay un modelo %1").arg(codigo));
    return *m;
}

} // namespace

Campaign::Campaign(TDMMain& main, const QString& modelo, const QString& periodo)
    : main_(main), modelo_(modelo), periodo_(periodo) {
    const returns::Listed& m = ::modelo(modelo);
    // A model filed by period must be given a valid one; for any other model the given period is
    // ignored.
    if (m.conPeriodo() && !m.periodoValido(periodo))
        throw tributra::UsageError(
            QStringLiteral("El modelo %1 no se presenta en el periodo %2").arg(modelo, periodo));
    if (!m.conPeriodo())
        periodo_ = m.cajas ? m.cajas->periodoAnual : QStringLiteral("0A");
}

bool Campaign::lista(const returns::Listed& modelo) {
    // A model of records is listed only when it names a table of its own.
    return modelo.cajas || !modelo.registros->tabla.isEmpty();
}

std::vector<Campaign::Fila> Campaign::filas(bool todos) {
    const returns::Listed& m = modelo(modelo_);
    std::set<int> presentan;

    // Who has a file of the model this year, and the last one of the period.
    std::map<int, history::Entrada> ultimos;
    for (history::Entrada& e : history::delModelo(main_.Database, modelo_, main_.ejercicio())) {
        presentan.insert(e.contribuyente);
        // Only the first entry met for each taxpayer in the period is kept, so the order of
        // history::delModelo decides which file counts as the last.
        if (e.periodo == periodo_ && !ultimos.contains(e.contribuyente))
            ultimos.emplace(e.contribuyente, std::move(e));
    }

    // Who has a return of the model in any period, and the period's: its stored result, for
    // a return that has one.
    const QStringList campos = returns::camposResultado(modelo_);
    std::map<int, std::optional<double>> guardadas;
    db::Statement q(main_.Database, main_.TLocal);
    // For a model of boxes with periods and result fields A and B, this reads "select
    // CONTRIBUYENTE, PERIODO as PERIODO, A, B from ..."; without periods the second column is the
    // literal ''.
    q.setSql(QStringLiteral("select %1, %2 as PERIODO%3 from %4 where EJERCICIO = :ejercicio")
                 .arg(m.cajas ? QStringLiteral("CONTRIBUYENTE") : m.registros->campoContribuyente,
                      m.conPeriodo() ? QStringLiteral("PERIODO") : QStringLiteral("''"),
                      campos.isEmpty() ? QString() : QStringLiteral(", ") + campos.join(u", "),
                      m.cajas ? m.cajas->tabla : m.registros->tabla));
    q.setParam(QStringLiteral("EJERCICIO"), main_.ejercicio());
    for (q.execute(); !q.eof(); q.next()) {
        const int contribuyente = q.field(0).asInteger();
        presentan.insert(contribuyente);
        // A return in another period still counts the taxpayer as filing, but its result is not
        // kept.
        if (m.conPeriodo() && q.field(1).asString() != periodo_)
            continue;
        // A return is recorded even when the model has no result fields; its amount is then empty,
        // yet the row is still marked captured below.
        guardadas[contribuyente] =
            campos.isEmpty() ? std::nullopt
                             : std::optional(returns::resultado(modelo_, [&q](const QString& c) {
                                                 return q.field(c).asFloat();
                                             }).importe);
    }
    q.close();

    std::vector<Fila> filas;
    q.setSql(QStringLiteral("select CONTRIBUYENTE, NIF, TITULO from T_CONTRIBUYENTES "
                            "order by CONTRIBUYENTE"));
    for (q.execute(); !q.eof(); q.next()) {
        Fila fila;
        fila.contribuyente = q.field(0).asInteger();
        if (!todos && !presentan.contains(fila.contribuyente))
            continue;
        fila.nif = q.field(1).asString();
        fila.nombre = q.field(2).asString();
        if (const auto it = guardadas.find(fila.contribuyente); it != guardadas.end()) {
            fila.importe = it->second;
            fila.estado = Estado::Capturada;
        }
        // A written file outranks a stored return: the row becomes Grabada, or Reemplazada when
        // the entry replaces another or has class 'S'. A taxpayer with neither keeps the Fila's
        // default state.
        if (const auto it = ultimos.find(fila.contribuyente); it != ultimos.end()) {
            fila.ultimo = it->second;
            fila.estado = it->second.reemplaza || it->second.clase == u'S' ? Estado::Reemplazada
                                                                           : Estado::Grabada;
            compruebaFichero(fila);
        }
        filas.push_back(std::move(fila));
    }
    q.close();
    // The commit closes the read transaction used by both queries.
    main_.TLocal.commit();
    return filas;
}

void Campaign::compruebaFichero(Fila& fila) {
    const WrittenFile grabado = WrittenFile::lee(main_, *fila.ultimo);
    fila.errores = grabado.errores();
    fila.avisos = grabado.avisosHallados;
    fila.hallazgos = grabado.resumen();
    // A file that could not be read is reported as it is, without the amount check.
    if (!grabado.problema.isEmpty())
        return;
    // A return changed after its file was written is not what the agency got.
    if (fila.importe && fila.ultimo->casilla.size() &&
        util::cents(*fila.importe) != util::cents(fila.ultimo->importe))
        fila.hallazgos +=
            QStringLiteral("; el resultado guardado (%1) no es el del fichero (%2)")
                .arg(util::formatAmount(*fila.importe), util::formatAmount(fila.ultimo->importe));
}

Campaign::Totales Campaign::totales(const std::vector<Fila>& filas) {
    Totales t;
    for (const Fila& f : filas) {
        // Counts are indexed by the enum's integer value, and a taxpayer with no stored result
        // adds 0 to the total.
        ++t.porEstado[int(f.estado)];
        t.importe += f.importe.value_or(0);
    }
    return t;
}

QString Campaign::nombre(Estado estado) {
    switch (estado) {
    case Estado::SinEmpezar:
        return QStringLiteral("sin empezar");
    case Estado::Capturada:
        return QStringLiteral("capturada");
    case Estado::Grabada:
        return QStringLiteral("grabada");
    case Estado::Reemplazada:
        return QStringLiteral("reemplazada");
    }
    // Reached only for a value outside the four states, which gets an empty name.
    return {};
}
