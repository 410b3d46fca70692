#pragma once

#include "returns/AntesDeGrabar.h"

#include "returns/informative/WithholdingSummary.h"

// Model 180, the yearly summary of the withholdings a tenant made on the rents of urban
// premises: one record per landlord and premises, with its address.
class TDMM180 : public WithholdingSummary {
public:
    // The withholder's record, a landlord's.
    static const layout::Table kRegistros[2];
    // What the declarant record\'s totals add up.
    static const layout::Total kTotales[3];

    explicit TDMM180(TDMMain& main);

    static bool Archiva(TDMMain& main, int contribuyente, const QString& periodo, bool captura,
                        const AntesDeGrabar& antes);

private:
    bool capturable(const db::Statement&) const override { return true; }
    QString insercionCaptura() const override;
    void valoresCaptura(const db::Statement& fila, db::Statement& inserta) const override;
};
