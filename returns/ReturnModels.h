#pragma once

#include "returns/RecordFile.h"
#include "returns/ReturnModel.h"

#include <functional>
#include <memory>
#include <span>

class ReturnFile;
class TDMMain;

// The one list of the returns the system files, in the order of the menu: what the command
// line, the viewer, the check, the history, the campaign and the quarter close read. It sits
// above the models' files, which never include it.
namespace returns {

// A model as the list holds it: the statement of its file, pages of boxes or records of
// declared parties.
struct Listed {
    const ReturnModel* cajas = nullptr;
    const RecordFile* registros = nullptr;

    const QString& modelo() const { return cajas ? cajas->modelo : registros->modelo; }
    // "None chosen" first, if any; none for a return of the year.
    std::span<const periods::Period> periodos() const {
        return cajas ? cajas->periodos : registros->periodos;
    }
    bool conPeriodo() const { return !periodos().empty(); }
    bool periodoValido(const QString& periodo) const {
        return cajas ? cajas->periodoValido(periodo) : registros->periodoValido(periodo);
    }
    // What a return of the year must declare because its quarters did.
    std::span<const QuarterSum> sumasTrimestrales() const {
        return cajas ? cajas->sumasTrimestrales : registros->sumasTrimestrales;
    }
    // The taxpayer's return of the period chosen (or made) and captured when asked, for the
    // road to the agency from the command line, in `diseno` (null: its period's), with the
    // boxes `casillas` gives (a return of boxes only); none when there was nothing to file
    // (the user told).
    std::unique_ptr<ReturnFile> forFiling(TDMMain& main, int contribuyente, const QString& periodo,
                                          bool captura, const Design* diseno = nullptr,
                                          const QString& casillas = {}) const;
};

std::span<const Listed> all();
// Null for a code no model has.
const Listed* find(const QString& code);

// The returns of boxes, and the record files, as the list holds them.
std::span<const ReturnModel* const> models();
std::span<const RecordFile* const> recordFiles();
// Null for a code no return of boxes (or no record file) has.
const ReturnModel* findModel(const QString& code);
const RecordFile* findRecordFile(const QString& code);

// What a return's listings show as its result: the box, "71", and the amount it holds, from
// the return's fields by name. Model 202 pays the larger of boxes 34 and 03 and names the one
// it took. No box for a code none has.
ReturnModel::Resultado resultado(const QString& modelo,
                                 const std::function<double(const QString& campo)>& valor);
// The fields `resultado` reads, for a statement that selects them.
QStringList camposResultado(const QString& modelo);

} // namespace returns
