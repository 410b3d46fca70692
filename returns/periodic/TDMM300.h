#pragma once

#include "returns/periodic/PeriodicReturn.h"

#include <optional>
#include <utility>

struct BoxGroup;

// Model 303: the periodic VAT self-assessment, quarterly or monthly. Beside the return,
// the fourth quarter's information for those exempt from the annual summary: at most one
// row, for "4T" only, with its own navigator.
class TDMM300 : public PeriodicReturn {
public:
    static const Model kModelo;
    // The fourth quarter's volume of operations, as its form shows it.
    static const BoxGroup kVolumen4T;

    // In `diseno`, one of the model's; null: the one of the year's return.
    explicit TDMM300(TDMMain& main, const Design* diseno = nullptr);

    db::DataSet QDetalle4T;
    db::DataSet& DSQDetalle4t = QDetalle4T; // forms bind to it
    const ComputedBoxes& calculadas4T() const { return calculadas4T_; }

protected:
    void QMaestroNewRecord() override;
    void DatosContribuyente() override;
    void AsignaCasillas() override;
    QChar clase() override;

private:
    // The declaration type follows the result: to pay with the taxpayer's account, or to
    // carry forward without one.
    void QMaestroC371Change();
    void QMaestroC801Change();
    void QDetalle4TBeforeInsert();
    void QDetalle4TNewRecord();
    // The taxpayer's account, read once per taxpayer: a stored record's result may change
    // before anything has read it.
    QString ibanContribuyente();

    ComputedBoxes calculadas4T_;
    std::optional<std::pair<int, QString>> iban_; // taxpayer and account
};
