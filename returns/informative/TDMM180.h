#pragma once

#include "returns/RecordFile.h"

#include <memory>

#include "returns/ReturnModel.h"
#include "returns/informative/WithholdingSummary.h"

// Model 180, the yearly summary of the withholdings a tenant made on the rents of urban
// premises: one record per landlord and premises, with its address.
class TDMM180 : public WithholdingSummary {
public:
    // The withholder's record, a landlord's.
    static const layout::Table kRegistros[2];
    // What the declarant record\'s totals add up.
    static const layout::Total kTotales[3];
    // Its file, as the list of returns holds it.
    static const returns::RecordFile kFichero;
    // Rents and what was withheld from them, as the year's 115s declared.
    static const QuarterSum kSumasTrimestrales[2];

    explicit TDMM180(TDMMain& main);

    // The taxpayer's return chosen (or made) and captured when asked, for the road to the
    // agency; a capture asked for and not made is an error.
    static std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente,
                                                 const QString& periodo,
                                                 returns::Request pedido);

private:
    bool capturable(const db::Statement&) const override { return true; }
    QString insercionCaptura() const override;
    void valoresCaptura(const db::Statement& fila, db::Statement& inserta) const override;
};
