/*
 * Finds what the previous period's stored return left to compensate and proposes it in the record
 * on screen. anterior queries the model's table for the same taxpayer in the period before,
 * reading the first result field and TIPO. propone writes the carried amount into the destination
 * box and keeps a note together with the record it was made for. nota shows that note only while
 * that record still holds that amount. aviso compares a capture's change to the carried box with
 * what the previous period left. Amounts are compared in whole cents through util::cents.
 */
#include "returns/periodic/CarryForward.h"

#include "db/DataSet.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "returns/Design.h"
#include "returns/Periods.h"
#include "returns/ReturnModel.h"
#include "util/Cents.h"
#include "util/NumberFormat.h"

namespace {

const QString kContribuyente = QStringLiteral("CONTRIBUYENTE");
const QString kPeriodo = QStringLiteral("PERIODO");
const QString kEjercicio = QStringLiteral("EJERCICIO");

} // namespace

CarryForward::CarryForward(const ReturnModel& model, const Design& diseno, db::DataSet& record,
                           db::Statement& query)
    : model_(model), diseno_(diseno), record_(record), query_(query) {}

std::optional<CarryForward::Anterior> CarryForward::anterior() {
    // A model that states no carry, or a record with no taxpayer yet, has nothing to look up.
    if (!model_.arrastre || record_.field(kContribuyente).isNull())
        return std::nullopt;
    // Gives the previous period's year and code, crossing into the year before for the first
    // period; no value when there is none.
    const auto previo = periods::anterior(record_.field(kEjercicio).asInteger(),
                                          record_.field(kPeriodo).asString());
    if (!previo)
        return std::nullopt;
    std::optional<Anterior> anterior;
    query_.close();
    query_.setSql(QStringLiteral("select %1, TIPO from %2 where CONTRIBUYENTE = :contribuyente "
                                 "and EJERCICIO = :ejercicio and PERIODO = :periodo")
                      .arg(model_.camposResultado().constFirst(), model_.tabla));
    query_.setParam(kContribuyente, record_.field(kContribuyente).asInteger());
    query_.setParam(kEjercicio, previo->ejercicio);
    query_.setParam(kPeriodo, previo->periodo);
    query_.execute();
    if (!query_.eof()) {
        const double resultado = query_.field(0).asFloat();
        // Only a negative result of the carry's own TIPO counts: a stored -250.00 of that TIPO
        // carries 250.00, while -250.00 of another TIPO, or any result of 0 or more, carries 0.
        const bool aCompensar = util::cents(resultado) < 0 &&
                                query_.field(1).asString() == QLatin1String(model_.arrastre->tipo);
        // The period of another year is named with its year.
        const QString periodo = previo->ejercicio == record_.field(kEjercicio).asInteger()
                                    ? previo->periodo + model_.sufijoPeriodo
                                    : QStringLiteral("%1%2 de %3")
                                          .arg(previo->periodo, model_.sufijoPeriodo)
                                          .arg(previo->ejercicio);
        anterior = Anterior{periodo, resultado, aCompensar ? -resultado : 0.0};
    }
    query_.close();
    // The read ends by committing the query's transaction, as the other reads through QGen do.
    query_.transaction().commit();
    return anterior;
}

void CarryForward::propone() {
    const auto previo = anterior();
    // A previous return that carried nothing, or none at all, proposes nothing and writes no note.
    if (!previo || util::cents(previo->importe) == 0)
        return;
    const QString destino = QLatin1String(model_.arrastre->destino);
    // Taxpayer, period and amount are kept so that nota can tell whether the record on screen is
    // still the one the proposal was made for.
    propuesta_ = {record_.field(kContribuyente).asInteger(), record_.field(kPeriodo).asString(),
                  previo->importe};
    nota_ = QStringLiteral("Casilla %1 propuesta del periodo %2: su resultado (casilla %3) fue "
                           "%4 a compensar. Puede cambiarla.")
                .arg(diseno_.numeroCasilla(destino), previo->periodo,
                     QLatin1String(model_.resultado[0]), util::formatAmount(previo->resultado));
    record_.field(destino).setAsFloat(previo->importe);
}

QString CarryForward::nota() const {
    if (nota_.isEmpty())
        return {};
    // A record exists only while it is being edited, or while the dataset is open and not empty;
    // without one no note is shown.
    const bool hayRegistro = record_.editing() || (record_.active() && !record_.isEmpty());
    const bool suya =
        hayRegistro && propuesta_.contribuyente == record_.field(kContribuyente).asInteger() &&
        propuesta_.periodo == record_.field(kPeriodo).asString() &&
        util::cents(record_.field(QLatin1String(model_.arrastre->destino)).asFloat()) ==
            util::cents(propuesta_.importe);
    return suya ? nota_ : QString();
}

double CarryForward::llevado() const {
    return model_.arrastre ? record_.field(QLatin1String(model_.arrastre->destino)).asFloat() : 0;
}

QString CarryForward::aviso(double antes) {
    if (!model_.arrastre)
        return {};
    const double capturado = llevado();
    if (util::cents(capturado) == util::cents(antes))
        return {};
    const auto previo = anterior();
    if (!previo || util::cents(previo->importe) == util::cents(capturado))
        return {};
    return QStringLiteral("La contabilidad trae %1 en la casilla %2, pero el periodo %3 dejó %4 "
                          "a compensar (su casilla %5 fue %6). Queda la cifra de la contabilidad: "
                          "cámbiela si no es la buena.")
        .arg(util::formatAmount(capturado),
             diseno_.numeroCasilla(QLatin1String(model_.arrastre->destino)), previo->periodo,
             util::formatAmount(previo->importe), QLatin1String(model_.resultado[0]),
             util::formatAmount(previo->resultado));
}
