#include "returns/periodic/TFMM123.h"

#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/TDMM123.h"

#include <QVBoxLayout>

TFMM123::TFMM123(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM123>()) {
    setObjectName(QStringLiteral("FMM123"));

    BoxGridWidget* grid = paginaDeCasillas(0);
    // The count of recipients takes a typed "." as "," too, like the amounts beside it.
    static_cast<DBEdit*>(grid->box(QStringLiteral("C01")))->setPuntoToComa(true);
    NavMain->EditaControl = EContribuyente;
    // Insert and edit leave the pages where the user has them.
    NavMain->BeforeAction = {};
    paginaOtrosDatos("Ingreso (4)", "C4I", "(Casilla 8)")->addStretch();
    cabeceraComplementaria(QStringLiteral("C602"), {grid->box(QStringLiteral("C07"))});
    resize(900, 600);
}
