/*
 * Builds the amounts that a yearly return must match, taken from the taxpayer's stored quarterly
 * returns. For each quarterly sum the yearly model states, it adds the listed columns over every
 * stored period of that year. It records the total in cents, with a description naming the model,
 * the periods and the boxes those columns are shown as.
 */
#include "returns/CrossCheck.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/ReturnModels.h"
#include "util/Cents.h"

namespace {

// What the year's model of that code states it must declare.
std::span<const QuarterSum> sumasDe(const QString& modelo) {
    const returns::Listed* listed = returns::find(modelo);
    return listed ? listed->sumasTrimestrales() : std::span<const QuarterSum>();
}

QStringList columnas(const QuarterSum& suma) {
    // `columnas` is a "+"-separated list of column names, so "A+B" gives ["A", "B"].
    return QString::fromLatin1(suma.columnas).split(u'+');
}

// "casilla 01", "casillas 02, 08, ...": the boxes of the quarterly return its columns fill.
QString casillas(const ReturnModel& model, int ejercicio, const QStringList& columnas) {
    const Design* diseno = model.disenoDe(ejercicio);
    QStringList numeros;
    for (const QString& columna : columnas)
        if (const QString numero = diseno ? diseno->numeroCasilla(columna) : QString();
            !numero.isEmpty())
            numeros << numero;
    // Columns without a box number in that year's design are left out, so the label may name fewer
    // boxes than columns.
    return (numeros.size() == 1 ? QStringLiteral("casilla ") : QStringLiteral("casillas ")) +
           numeros.join(QStringLiteral(", "));
}

} // namespace

std::vector<Contraste> contrastesDe(TDMMain& main, const QString& modelo, int contribuyente,
                                    int ejercicio) {
    std::vector<Contraste> contrastes;
    for (const QuarterSum& suma : sumasDe(modelo)) {
        const ReturnModel& trimestral = *returns::findModel(QLatin1String(suma.trimestral));
        QStringList sumas;
        for (const QString& columna : columnas(suma))
            sumas << QStringLiteral("coalesce(%1, 0)").arg(columna);
        db::Statement q(main.Database, main.TLocal);
        q.setSql(QStringLiteral("select PERIODO, %1 from %2 where CONTRIBUYENTE = :c "
                                "and EJERCICIO = :e order by PERIODO")
                     .arg(sumas.join(u'+'), trimestral.tabla));
        q.setParam(QStringLiteral("C"), contribuyente);
        q.setParam(QStringLiteral("E"), ejercicio);
        QStringList periodos;
        double total = 0;
        for (q.execute(); !q.eof(); q.next()) {
            periodos << q.field(0).asString();
            total += q.field(1).asFloat();
        }
        q.close();
        // An empty list is returned when this sum's quarterly model has no stored period for the
        // taxpayer and year.
        if (periodos.isEmpty())
            return {};
        // The total is rounded to cents, so the file's amount can be compared exactly.
        contrastes.push_back({QLatin1String(suma.campo), util::cents(total),
                              QStringLiteral("los modelos %1 guardados (%2; %3)")
                                  .arg(trimestral.modelo, periodos.join(QStringLiteral(", ")),
                                       casillas(trimestral, ejercicio, columnas(suma)))});
    }
    return contrastes;
}
