#pragma once

#include "returns/periodic/PeriodicReturn.h"

#include <map>

// Model 390, the yearly VAT summary: one record of boxes per taxpayer, its quotas and totals
// computed as bases are typed, captured from the VAT register of the taxpayer's books and
// filed as a telematic file, in the agency's design of 2018 or, asked for by name, the
// earlier one.
class TDMM390 : public PeriodicReturn {
public:
    static const PeriodicReturn::Model kModelo;

    // In `diseno`, one of the model's; null: the one of the year's return.
    explicit TDMM390(TDMMain& main, const Design* diseno = nullptr);

protected:
    void QMaestroNewRecord() override;
    // The summary pays nothing: it takes no account from the taxpayer.
    void DatosContribuyente() override {}
    void AsignaCasillas() override;
    QChar clase() override;

private:
    // The boxes one capture adds to, in cents.
    using Sumas = std::map<int, qint64>;

    void antesDeGuardar();
    void emitida(db::DataSet& factura, Sumas& sumas) const;
    // Adds to `sumas` and returns the deductible VAT the invoice brings.
    qint64 recibida(db::DataSet& factura, Sumas& sumas) const;
    void totalesCriterioCaja();
    double casilla(int numero);
    void asigna(int numero, double valor);
};
