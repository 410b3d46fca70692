/*
 * Finds boxes within a design's pages, and checks whether a design covers a date. Both lookups
 * search each page's rows in order, going into row variants depth first, and return the first
 * match.
 */
#include "returns/Design.h"

bool Design::sirve(const QDate& dia) const {
    // A null bound leaves that side open; both bounds are inclusive.
    return (desde.isNull() || dia >= desde) && (hasta.isNull() || dia <= hasta);
}

namespace {

const layout::Row* casillaEn(std::span<const layout::Table> tablas, const QString& numero) {
    for (const layout::Table& tabla : tablas)
        for (const layout::Row& row : tabla.rows) {
            if (numero == QLatin1String(row.box))
                return &row;
            // A box that is inside a variant is found after the rows before it, so earlier rows
            // take precedence.
            if (const layout::Row* inner = casillaEn(row.variants, numero))
                return inner;
        }
    return nullptr;
}

const layout::Row* filaDe(std::span<const layout::Table> tablas, const QString& campo) {
    for (const layout::Table& tabla : tablas)
        for (const layout::Row& row : tabla.rows) {
            // Only rows that have a box count, so a field written without a box gives an empty
            // number.
            if (row.box && campo == QLatin1String(row.source))
                return &row;
            if (const layout::Row* inner = filaDe(row.variants, campo))
                return inner;
        }
    return nullptr;
}

} // namespace

const layout::Row* Design::casilla(const QString& numero) const {
    return casillaEn(paginas, numero);
}

QString Design::numeroCasilla(const QString& campo) const {
    const layout::Row* fila = filaDe(paginas, campo);
    return fila ? QLatin1String(fila->box) : QString();
}

QString sinDiseno(const QString& modelo, int ejercicio, bool antes, int limite) {
    return QStringLiteral("El modelo %1 no tiene diseño para el ejercicio %2: el %3 que Tributra "
                          "conoce es el de %4")
        .arg(modelo)
        .arg(ejercicio)
        .arg(antes ? QStringLiteral("primero") : QStringLiteral("último"))
        .arg(limite);
}
