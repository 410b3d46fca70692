#pragma once

#include "returns/ComputedBoxes.h"
#include "returns/Design.h"
#include "returns/LayoutTable.h"
#include "returns/periodic/BoxGroup.h"

#include <QString>

#include <span>
#include <vector>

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

// A kind of deductible operation: its base and quota at each rate its design has, then the
// total of the bases and of the quotas.
template <size_t N> struct Deducible {
    const char* titulo;
    const char* bases[N];
    const char* cuotas[N];
    const char* totalBases;
    const char* totalCuotas;
};

// A design's rates of deductible VAT: each row's caption and the quota it computes.
template <size_t N> struct TiposDeducibles {
    const char* rotulos[N];
    ComputedBox::Formula cuotas[N];
};

// Box 108, the volume of operations: every input added but the last two, taken away.
double volumen(std::span<const double> v);

// The output VAT groups every design's form shows alike, and their columns.
extern const std::vector<const char*> kBaseCuota;
extern const BoxGroup kRegimenOrdinario;
extern const BoxGroup kCriterioCaja;
extern const BoxGroup kBienesUsados;
extern const BoxGroup kAgenciasViajes;
extern const BoxGroup kIntracomunitariasBienes;
extern const BoxGroup kIntracomunitariasServicios;

// "C47" for 47.
QString c(int numero);
QString c(const char* numero);
QStringList casillas(std::initializer_list<int> numeros);

// A group's quotas at their rates (the books' figure may be typed over them) and its totals.
template <size_t N>
void calculaDeducible(std::vector<ComputedBox>& todas, const Deducible<N>& g,
                      const TiposDeducibles<N>& tipos) {
    QStringList bases, cuotas;
    for (size_t i = 0; i < N; ++i) {
        todas.push_back({c(g.cuotas[i]), {c(g.bases[i])}, tipos.cuotas[i], ComputedBox::Quota});
        bases << c(g.bases[i]);
        cuotas << c(g.cuotas[i]);
    }
    todas.push_back({c(g.totalBases), bases, formula::sum});
    todas.push_back({c(g.totalCuotas), cuotas, formula::sum});
}

// A group as the form shows it: a row per rate, then the totals.
template <size_t N>
BoxGroup grupoDeducible(const Deducible<N>& d, const TiposDeducibles<N>& tipos) {
    BoxGroup grupo{d.titulo, {"Base imponible", "Cuota deducible"}, {}};
    for (size_t i = 0; i < N; ++i)
        grupo.rows.push_back({tipos.rotulos[i], {d.bases[i], d.cuotas[i]}});
    grupo.rows.push_back({"Total", {d.totalBases, d.totalCuotas}});
    return grupo;
}

// The 2018 design, the one the agency published for the returns of that year.
const Design& diseno2018();

} // namespace vat390
