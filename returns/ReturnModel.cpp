#include "returns/ReturnModel.h"

#include "returns/Edition.h"

#include <algorithm>

bool ReturnModel::periodoValido(const QString& periodo) const {
    return !periods::ninguno(periodo) &&
           std::any_of(periodos.begin(), periodos.end(),
                       [&](const auto& p) { return periodo == QLatin1String(p.code); });
}

const Design& ReturnModel::diseno(const QString& periodo) const {
    const auto fechas = periodo.isEmpty() ? std::nullopt : periods::dates(periodo, returns::kEjercicio);
    const QDate dia = fechas ? fechas->first : QDate(returns::kEjercicio, 1, 1);
    for (const Design& d : disenos)
        if (d.sirve(dia))
            return d;
    return disenos.front();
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
    std::optional<Resultado> mayor;
    for (const char* numero : resultado)
        if (const layout::Row* fila = numero ? diseno().casilla(QLatin1String(numero)) : nullptr)
            if (const double importe = valor(QLatin1String(fila->source));
                !mayor || importe > mayor->importe)
                mayor = Resultado{QLatin1String(numero), importe};
    return mayor.value_or(Resultado{});
}

QStringList ReturnModel::camposResultado() const {
    QStringList campos;
    for (const char* numero : resultado)
        if (const layout::Row* fila = numero ? diseno().casilla(QLatin1String(numero)) : nullptr)
            campos << QLatin1String(fila->source);
    return campos;
}
