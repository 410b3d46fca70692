#pragma once

#include <memory>

#include "returns/RecordFile.h"
#include "returns/informative/InformativeReturn.h"

// Model 349, the recapitulative statement of intra-community operations: one return per
// taxpayer and period (a month, a quarter or the year), its operations with counterparts in
// other member states and its corrections of earlier periods; captured from the books and
// written as a file of 500-character records beside its cover file, left in the working
// folder for the agency's own validation program.
class TDMM349 : public InformativeReturn {
public:
    // The declarant's record, an operation's, a correction's.
    static const layout::Table kRegistros[3];
    // A party's number is its own state's (only its prefix is ours to check), and its country
    // a member state.
    static const returns::FieldCheck kComprobaciones[1];
    // What the declarant record's totals add up.
    static const layout::Total kTotales[4];
    // Its file, as the list of returns holds it.
    static const returns::RecordFile kFichero;

    explicit TDMM349(TDMMain& main);

    db::DataSet QOperaciones;
    db::DataSet QRectificaciones;

    // The taxpayer's return of the period, made (with the taxpayer's contact person,
    // signatory and position) when it has none; left in edit.
    void FijaDeclaracion(int declarante, const QString& periodo);
    // The operations of the period in the taxpayer's books, each added to the one of the
    // same country, number and key or recorded as a new one. False when there was nothing
    // to capture (the user told).
    bool CapturaContabilidad() override;
    // The taxpayer's return chosen (or made) and captured when asked, for the road to the
    // agency; a capture asked for and not made is an error.
    static std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente,
                                                 const QString& periodo,
                                                 returns::Request pedido);

    // "mod349.txt" stays in the working folder, for the agency's informative tool, with its
    // "caratula.txt" beside it.
    QString nombreCopia() override { return {}; }
    QByteArray composeCover() override;
    QString writtenMessage(const Filing& filing) override;
    QString writeError() const override;

private:
    const layout::Table& registroDeclarante() const override { return kRegistros[0]; }
    std::vector<Lista> listas() override;
};
