/*
 * Builds this return's form over a TDMM130 module from three pages of boxes and a page of other
 * data. The complementary header, keyed by C402, gets box C318 of the third page.
 */
#include "returns/periodic/TFMM130.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/TDMM130.h"

#include <QVBoxLayout>

TFMM130::TFMM130(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM130>()) {
    setObjectName(QStringLiteral("FMM130"));

    NavMain->EditaControl = paginaDeCasillas(0, true)->box(QStringLiteral("C301"));
    paginaDeCasillas(1);
    BoxGridWidget* total = paginaDeCasillas(2);
    paginaOtrosDatos("Ingreso", "C319", "(Casilla 19)")->addStretch();
    cabeceraComplementaria(QStringLiteral("C402"), {total->box(QStringLiteral("C318"))});
    resize(900, 600);
}
