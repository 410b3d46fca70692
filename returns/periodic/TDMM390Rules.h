#pragma once

#include "returns/ComputedBoxes.h"
#include "returns/Design.h"
#include "returns/LayoutTable.h"

#include <QString>

#include <span>

class LayoutWriter;

// What model 390's designs share: the rules of their first page, the quotas at a fixed rate,
// and the boxes of the output VAT every design computes the same way.
namespace vat390 {

// 1 yes, 2 no.
QString siNo(const LayoutWriter& record, const layout::Row& row);
// An activity's key, "0" without one.
QString clave(const LayoutWriter& record, const layout::Row& row);
// The representative's identification and address from the register, as the row's second
// variant; the first (none) when the return names none.
QString representante(const LayoutWriter& record, const layout::Row& row);
// The entity's legal representative of the row's number ("REPRESENTANTE_LEGAL1" is the
// first, its fields "TITULO_RP1"...), as the row's second variant; the first without one.
QString representanteLegal(const LayoutWriter& record, const layout::Row& row);

// A legal representative of an entity, or the row of none: the same in every design.
extern const layout::Table kRepresentanteLegal[2];

// A quota at a fixed rate, the rate in thousandths of a per cent (4 % is 4000).
template <int kMilesimas> double cuota(std::span<const double> v) {
    return v[0] * kMilesimas / 100000.0;
}

// A base and the quota at its rate, which the form computes as the base is typed.
struct Devengo {
    int base;
    int cuota;
    ComputedBox::Formula tipo;
};
// The output VAT at each rate, the same boxes in every design.
extern const std::span<const Devengo> kDevengado;

// "C47" for 47.
QString c(int numero);
QString c(const char* numero);
QStringList casillas(std::initializer_list<int> numeros);

// The 2018 design, the one the agency published for the returns of that year.
const Design& diseno2018();

} // namespace vat390
