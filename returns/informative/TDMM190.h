#pragma once

#include "returns/RecordFile.h"

#include <memory>

#include "returns/ReturnModel.h"
#include "returns/informative/WithholdingSummary.h"

// Model 190, the yearly summary of the income-tax withholdings and payments on account a
// payer made: one record per recipient and payment key, with the personal and family data
// of those paid for their work.
class TDMM190 : public WithholdingSummary {
public:
    // The withholder's record, a recipient's.
    static const layout::Table kRegistros[2];
    // What the declarant record\'s totals add up.
    static const layout::Total kTotales[3];
    // Its file, as the list of returns holds it.
    static const returns::RecordFile kFichero;
    // Paid in money and withheld from it, every kind of income the year's 111s declared.
    static const QuarterSum kSumasTrimestrales[2];

    explicit TDMM190(TDMMain& main);

    // Keys whose recipients declare their personal and family data.
    static bool conDatosPersonales(const QString& clave);
    // The taxpayer's return chosen (or made) and captured when asked, for the road to the
    // agency; a capture asked for and not made is an error.
    static std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente,
                                                 const QString& periodo,
                                                 returns::Request pedido);

private:
    bool capturable(const db::Statement& fila) const override;
    QString insercionCaptura() const override;
    void valoresCaptura(const db::Statement& fila, db::Statement& inserta) const override;
    void nuevoPerceptor();
};
