#include "returns/ReturnModel.h"

#include <algorithm>

bool ReturnModel::periodoValido(const QString& periodo) const {
    return !periods::ninguno(periodo) &&
           std::any_of(periodos.begin(), periodos.end(),
                       [&](const auto& p) { return periodo == QLatin1String(p.code); });
}

namespace {

const layout::Row* casillaEn(std::span<const layout::Table> tablas, const QString& numero) {
    for (const layout::Table& tabla : tablas)
        for (const layout::Row& row : tabla.rows) {
            if (numero == QLatin1String(row.box))
                return &row;
            if (const layout::Row* inner = casillaEn(row.variants, numero))
                return inner;
        }
    return nullptr;
}

} // namespace

const layout::Row* ReturnModel::casilla(const QString& numero) const {
    return casillaEn(paginas, numero);
}

namespace {

const layout::Row* filaDe(std::span<const layout::Table> tablas, const QString& campo) {
    for (const layout::Table& tabla : tablas)
        for (const layout::Row& row : tabla.rows) {
            if (row.box && campo == QLatin1String(row.source))
                return &row;
            if (const layout::Row* inner = filaDe(row.variants, campo))
                return inner;
        }
    return nullptr;
}

} // namespace

QString ReturnModel::numeroCasilla(const QString& campo) const {
    const layout::Row* fila = filaDe(paginas, campo);
    return fila ? QLatin1String(fila->box) : QString();
}

ReturnModel::Resultado
ReturnModel::resultadoDe(const std::function<double(const QString& campo)>& valor) const {
    std::optional<Resultado> mayor;
    for (const char* numero : resultado)
        if (const layout::Row* fila = numero ? casilla(QLatin1String(numero)) : nullptr)
            if (const double importe = valor(QLatin1String(fila->source));
                !mayor || importe > mayor->importe)
                mayor = Resultado{QLatin1String(numero), importe};
    return mayor.value_or(Resultado{});
}

QStringList ReturnModel::camposResultado() const {
    QStringList campos;
    for (const char* numero : resultado)
        if (const layout::Row* fila = numero ? casilla(QLatin1String(numero)) : nullptr)
            campos << QLatin1String(fila->source);
    return campos;
}
