#include "returns/periodic/TFMM130.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM130.h"

#include <QVBoxLayout>

TFMM130::TFMM130(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM130>()) {
    setObjectName(QStringLiteral("FMM130"));

    auto* actividades = new QVBoxLayout(pagina(description().pagina(0)));
    auto* grid = new BoxGridWidget(description().grupo(0), dm(), prompts());
    NavMain->EditaControl = grid->box(QStringLiteral("C301"));
    actividades->addWidget(grid);
    filaCaptura(actividades);
    actividades->addStretch();
    auto* agrarias = new QVBoxLayout(pagina(description().pagina(1)));
    agrarias->addWidget(new BoxGridWidget(description().grupo(1), dm(), prompts()));
    agrarias->addStretch();
    auto* total = new QVBoxLayout(pagina(description().pagina(2)));
    auto* totalGrid = new BoxGridWidget(description().grupo(2), dm(), prompts());
    total->addWidget(totalGrid);
    total->addStretch();
    paginaOtrosDatos(QStringLiteral("Ingreso"), QStringLiteral("C319"),
                     QStringLiteral("(Casilla 19)"),
                     description().listaTipos(), description().listaValores())
        ->addStretch();
    cabeceraComplementaria(QStringLiteral("ES_COMPLEMENTARIA"), QStringLiteral("C402"),
                           {totalGrid->box(QStringLiteral("C318"))});
    resize(900, 600);
}
