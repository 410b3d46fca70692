#include "returns/periodic/TFMM115.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM115.h"

#include <QVBoxLayout>

TFMM115::TFMM115(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM115>()) {
    setObjectName(QStringLiteral("FMM115"));

    auto* layout = new QVBoxLayout(pagina(description().pagina(0)));
    auto* grid = new BoxGridWidget(description().grupo(0), dm(), prompts());
    NavMain->EditaControl = grid->box(QStringLiteral("C301"));
    layout->addWidget(grid);
    filaCaptura(layout);
    layout->addStretch();
    paginaOtrosDatos(QStringLiteral("Ingreso (5)"), QStringLiteral("C502"),
                     QStringLiteral("(Casilla 5)"), description().listaTipos(),
                     description().listaValores())
        ->addStretch();
    cabeceraComplementaria(QStringLiteral("ES_COMPLEMENTARIA"), QStringLiteral("C402"),
                           {grid->box(QStringLiteral("C304"))});
    resize(900, 560);
}
