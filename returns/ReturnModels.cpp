#include "returns/ReturnModels.h"

#include "returns/informative/TDMM180.h"
#include "returns/informative/TDMM190.h"
#include "returns/informative/TDMM340.h"
#include "returns/informative/TDMM347.h"
#include "returns/informative/TDMM349.h"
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

namespace returns {

PeriodicReturn::Resultado resultado(const QString& modelo,
                                    const std::function<double(const QString& campo)>& valor) {
    const PeriodicReturn::Model* model = findModel(modelo);
    return model ? model->resultadoDe(valor) : PeriodicReturn::Resultado{};
}

QStringList camposResultado(const QString& modelo) {
    const PeriodicReturn::Model* model = findModel(modelo);
    return model ? model->camposResultado() : QStringList();
}

std::span<const PeriodicReturn::Model* const> models() {
    static const PeriodicReturn::Model* const all[] = {
        &TDMM111::kModelo, &TDMM115::kModelo, &TDMM123::kModelo,
        &TDMM130::kModelo, &TDMM131::kModelo, &TDMM202::kModelo,
        &TDMM300::kModelo, &TDMM310::kModelo, &TDMM311::kModelo, &TDMM390::kModelo};
    return all;
}

std::span<const RecordFile> recordFiles() {
    static const RecordFile all[] = {
        {QStringLiteral("347"), TDMM347::kRegistros, {}, &TDMM347::forFiling, TDMM347::kTotales},
        {QStringLiteral("349"), TDMM349::kRegistros, periods::kTrimestresMesesYAnual,
         &TDMM349::forFiling, TDMM349::kTotales, {}, TDMM349::kComprobaciones},
        {QStringLiteral("190"), TDMM190::kRegistros, {}, &TDMM190::forFiling, TDMM190::kTotales,
         TDMM190::kSumasTrimestrales},
        {QStringLiteral("180"), TDMM180::kRegistros, {}, &TDMM180::forFiling, TDMM180::kTotales,
         TDMM180::kSumasTrimestrales},
        {QStringLiteral("340"), TDMM340::kRegistros, periods::kMeses, &TDMM340::forFiling,
         TDMM340::kTotales},
    };
    return all;
}

bool RecordFile::periodoValido(const QString& periodo) const {
    for (size_t i = 1; i < periodos.size(); ++i)
        if (periodo == QLatin1String(periodos[i].code))
            return true;
    return false;
}

const RecordFile* findRecordFile(const QString& code) {
    for (const RecordFile& file : recordFiles())
        if (file.modelo == code)
            return &file;
    return nullptr;
}

const PeriodicReturn::Model* findModel(const QString& code) {
    for (const PeriodicReturn::Model* model : models())
        if (model->modelo == code)
            return model;
    return nullptr;
}

} // namespace returns
