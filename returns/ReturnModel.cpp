/*
 * Answers the questions a return model's plain data raises: whether a period can be filed, which
 * design serves a year and period, the message when none does, a design looked up by name, and the
 * box that holds the result. Designs are searched in the order they are listed, and the first
 * match wins. The result boxes are resolved through the layout of the first design, so resultadoDe
 * and camposResultado need the model to have at least one design.
 */
#include "returns/ReturnModel.h"

#include "util/Error.h"

#include <algorithm>

bool ReturnModel::periodoValido(const QString& periodo) const {
    // The period of none chosen is refused even though it is listed. Any other period must equal a
    // code exactly, so a return of the year, which has no periods, refuses every period.
    return !periods::ninguno(periodo) &&
           std::any_of(periodos.begin(), periodos.end(),
                       [&](const auto& p) { return periodo == QLatin1String(p.code); });
}

const Design* ReturnModel::disenoDe(int ejercicio, const QString& periodo) const {
    // When periods::dates gives no dates for the period, the year's first day is used, as it is
    // for an empty period.
    const auto fechas = periodo.isEmpty() ? std::nullopt : periods::dates(periodo, ejercicio);
    const QDate dia = fechas ? fechas->first : QDate(ejercicio, 1, 1);
    for (const Design& d : disenos)
        if (d.sirve(dia))
            return &d;
    return nullptr;
}

const Design& ReturnModel::diseno(int ejercicio, const QString& periodo) const {
    if (const Design* d = disenoDe(ejercicio, periodo))
        return *d;
    throw tributra::Error(faltaDiseno(ejercicio));
}

QString ReturnModel::faltaDiseno(int ejercicio) const {
    // Before every design the nearest is the first, after them the last.
    const auto antes = [&](const Design& d) {
        return !d.desde.isNull() && ejercicio < d.desde.year();
    };
    // temprano is set only when every design starts after the year. An empty list of designs also
    // makes it true, and the limit then stays at 9999.
    const bool temprano = std::all_of(disenos.begin(), disenos.end(), antes);
    int limite = temprano ? 9999 : 0;
    // For example, with designs from 2019 and a year of 2017, the limit is 2019. With designs of
    // 2018–2020 and 2021–2022 and a year of 2024, the limit is 2022. Designs with no end date are
    // left out of the maximum.
    for (const Design& d : disenos)
        if (temprano)
            limite = std::min(limite, d.desde.year());
        else if (!d.hasta.isNull())
            limite = std::max(limite, d.hasta.year());
    return sinDiseno(modelo, ejercicio, temprano, limite);
}

const Design* ReturnModel::disenoLlamado(const QString& nombre) const {
    for (const Design& d : disenos)
        if (d.nombre == nombre)
            return &d;
    return nullptr;
}

QStringList ReturnModel::nombresDisenos() const {
    QStringList nombres;
    for (const Design& d : disenos)
        nombres << d.nombre;
    return nombres;
}

ReturnModel::Resultado
ReturnModel::resultadoDe(const std::function<double(const QString& campo)>& valor) const {
    // Null entries (a model that names one box) are skipped, as are boxes the first design lacks.
    // The comparison is strict, so on a tie the earlier box stays. When nothing is found, the
    // result has an empty box and 0.
    std::optional<Resultado> mayor;
    for (const char* numero : resultado)
        if (const layout::Row* fila =
                numero ? disenos.front().casilla(QLatin1String(numero)) : nullptr)
            if (const double importe = valor(QLatin1String(fila->source));
                !mayor || importe > mayor->importe)
                mayor = Resultado{QLatin1String(numero), importe};
    return mayor.value_or(Resultado{});
}

QStringList ReturnModel::camposResultado() const {
    QStringList campos;
    // This uses the same order and skips the same boxes as resultadoDe, so the first field
    // returned is the first box that resolved.
    for (const char* numero : resultado)
        if (const layout::Row* fila =
                numero ? disenos.front().casilla(QLatin1String(numero)) : nullptr)
            campos << QLatin1String(fila->source);
    return campos;
}
