/*
 * Holds the single static list of filed models. Each entry points either to a ReturnModel (a
 * return of boxes) or to a RecordFile (records). From that list it derives lookups by code, one
 * view per kind, the dispatch of filing and the result shown in listings. The function-local
 * statics are built on first use and live until the program ends, so the spans handed out stay
 * valid and keep the list's order.
 */
#include "returns/ReturnModels.h"

#include "returns/informative/TDMM180.h"
#include "returns/informative/TDMM190.h"
#include "returns/informative/TDMM340.h"
#include "returns/informative/TDMM347.h"
#include "returns/informative/TDMM349.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM111.h"
#include "returns/periodic/TDMM115.h"
#include "returns/periodic/TDMM123.h"
#include "returns/periodic/TDMM130.h"
#include "returns/periodic/TDMM131.h"
#include "returns/periodic/TDMM202.h"
#include "returns/periodic/TDMM300.h"
#include "returns/periodic/TDMM310.h"
#include "returns/periodic/TDMM311.h"
#include "returns/periodic/TDMM390.h"

#include <vector>

namespace returns {

std::span<const Listed> all() {
    // Entries of boxes set only cajas. Entries of records pass nullptr first so that only
    // registros is set. Listed's accessors dereference whichever of the two is not cajas, so each
    // entry needs one of them.
    static const Listed list[] = {
        {&TDMM111::kModelo}, {&TDMM115::kModelo}, {&TDMM123::kModelo},
        {&TDMM130::kModelo}, {&TDMM131::kModelo}, {&TDMM202::kModelo},
        {&TDMM300::kModelo}, {&TDMM310::kModelo}, {&TDMM311::kModelo},
        {&TDMM390::kModelo}, {nullptr, &TDMM347::kFichero}, {nullptr, &TDMM349::kFichero},
        {nullptr, &TDMM190::kFichero}, {nullptr, &TDMM180::kFichero}, {nullptr, &TDMM340::kFichero},
    };
    return list;
}

const Listed* find(const QString& code) {
    // This is a linear search that compares codes exactly and returns the first match.
    for (const Listed& listed : all())
        if (listed.modelo() == code)
            return &listed;
    return nullptr;
}

std::unique_ptr<ReturnFile> Listed::forFiling(TDMMain& main, int contribuyente,
                                              const QString& periodo, bool captura,
                                              const Design* diseno, const QString& casillas) const {
    // A return of boxes gets the design and the boxes. A record file gets only the choice between
    // capture and file, so diseno and casillas have no effect for it.
    return cajas ? PeriodicReturnFile::forFiling(*cajas, main, contribuyente, periodo, captura,
                                                 diseno, casillas)
                 : registros->forFiling(main, contribuyente, periodo,
                                        captura ? Request::Capture : Request::File);
}

namespace {

// The list's statements of one kind, in its order.
template <class Statement> std::vector<const Statement*> ofKind(const Statement* Listed::*kind) {
    // The pointer-to-member selects the field, so one template serves both kinds. Entries whose
    // field is null are left out.
    std::vector<const Statement*> found;
    for (const Listed& listed : all())
        if (listed.*kind)
            found.push_back(listed.*kind);
    return found;
}

} // namespace

std::span<const ReturnModel* const> models() {
    // The static vector owns the pointers that the returned span views.
    static const std::vector<const ReturnModel*> cajas = ofKind(&Listed::cajas);
    return cajas;
}

std::span<const RecordFile* const> recordFiles() {
    static const std::vector<const RecordFile*> registros = ofKind(&Listed::registros);
    return registros;
}

const ReturnModel* findModel(const QString& code) {
    const Listed* listed = find(code);
    // A code that belongs to a record file gives null here, just as an unknown code does.
    return listed ? listed->cajas : nullptr;
}

const RecordFile* findRecordFile(const QString& code) {
    const Listed* listed = find(code);
    return listed ? listed->registros : nullptr;
}

ReturnModel::Resultado resultado(const QString& modelo,
                                 const std::function<double(const QString& campo)>& valor) {
    const ReturnModel* model = findModel(modelo);
    // An unknown code, or the code of a record file, gives an empty box and 0.
    return model ? model->resultadoDe(valor) : ReturnModel::Resultado{};
}

QStringList camposResultado(const QString& modelo) {
    const ReturnModel* model = findModel(modelo);
    return model ? model->camposResultado() : QStringList();
}

} // namespace returns
