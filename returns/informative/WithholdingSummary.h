#pragma once

#include <memory>

#include "returns/informative/InformativeReturn.h"

#include <QStringList>

// What the yearly withholding summaries share (models 190 and 180): one return per withholder,
// its recipients captured from the withholder's books and completed by hand, each numbered
// and committed at once, and a file of 500-character records written beside its cover file
// and copied for the agency.
class WithholdingSummary : public InformativeReturn {
public:
    db::DataSet QPerceptores;

    // The taxpayer's return, made (with the taxpayer's contact person, signatory and
    // position) when it has none; left in edit.
    void FijaRetenedor(int retenedor);
    // The recipients of the books' procedure added to those already there; a row that cannot
    // be stored is told and skipped. False when nothing was captured.
    bool CapturaContabilidad() override;
    QByteArray composeCover() override;

    // What a model states of itself.
    struct Modelo {
        const char* codigo;                  // "190"
        const returns::RecordFile& fichero;  // its file, the cover's opening among it
        QStringList justificantes;           // what an earlier return's number begins with
        const layout::Table* registros;      // the withholder's record, a recipient's
    };

protected:
    WithholdingSummary(TDMMain& main, const Modelo& modelo);

    // The return of `contribuyente` chosen (or made) and captured when asked, for the road
    // to the agency.
    static std::unique_ptr<ReturnFile> forFiling(std::unique_ptr<WithholdingSummary> modulo,
                                                 int contribuyente, returns::Request pedido);

    // A captured row of the books; false when the model leaves it out.
    virtual bool capturable(const db::Statement& fila) const = 0;
    // The insert of a captured recipient, and the values of the model's own columns from
    // the row; the withholder, number, tax number, name and province are set here.
    virtual QString insercionCaptura() const = 0;
    virtual void valoresCaptura(const db::Statement& fila, db::Statement& inserta) const = 0;

    db::Field& perceptor(const QString& nombre) { return QPerceptores.field(nombre); }

private:
    const layout::Table& registroDeclarante() const override { return definicion_.registros[0]; }
    std::vector<Lista> listas() override;
    void capturaFila(const db::Statement& fila, db::Statement& inserta, const QString& provincia);

    const Modelo& definicion_;
};
