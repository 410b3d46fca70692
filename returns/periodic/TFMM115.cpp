/*
 * Builds this return's form over a TDMM115 module: one page of boxes, a page of other data and a
 * complementary header keyed by C402, which is given box C304 of that first page.
 */
#include "returns/periodic/TFMM115.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/TDMM115.h"

#include <QVBoxLayout>

TFMM115::TFMM115(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM115>()) {
    setObjectName(QStringLiteral("FMM115"));

    BoxGridWidget* grid = paginaDeCasillas(0, true);
    NavMain->EditaControl = grid->box(QStringLiteral("C301"));
    paginaOtrosDatos("Ingreso (5)", "C502", "(Casilla 5)")->addStretch();
    cabeceraComplementaria(QStringLiteral("C402"), {grid->box(QStringLiteral("C304"))});
    resize(900, 560);
}
