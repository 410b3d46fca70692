/*
 * Builds this return's form over a TDMM131 module. Its first page is built by hand: the activities
 * grid above the description's first group. The other two box pages come from paginaDeCasillas.
 * The complementary header is keyed by JUSTIFICANTE and gets box C314 of the last page.
 */
#include "returns/periodic/TFMM131.h"

#include "framework/DBEdit.h"
#include "framework/DBShadedBox.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM131.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFMM131::TFMM131(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM131>()) {
    setObjectName(QStringLiteral("FMM131"));

    auto* liquidacion = new QVBoxLayout(pagina(description().pagina(0)));
    liquidacion->addWidget(actividades());
    liquidacion->addWidget(new BoxGridWidget(description().grupo(0), dm(), prompts()));
    liquidacion->addStretch();
    paginaDeCasillas(1);
    BoxGridWidget* total = paginaDeCasillas(2);
    paginaOtrosDatos("Ingreso", "C315", "(Casilla 15)")->addStretch();
    cabeceraComplementaria(QStringLiteral("JUSTIFICANTE"), {total->box(QStringLiteral("C314"))});
    resize(960, 600);
}

// Each activity: its heading (F2 searches the headings), net yield, percentage and result.
QWidget* TFMM131::actividades() {
    auto* group = new QGroupBox(QStringLiteral(
        "I. Actividades económicas en estimación objetiva distintas de las agrícolas, "
        "ganaderas y forestales."));
    // Row 0 holds the headings. Column 0 holds each activity's number and columns 1–4 its fields.
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(3);
    const char* const titulos[] = {"Actividad\n(epígrafe I.A.E.)",
                                   "Rendimiento neto de la actividad a\nefectos del pago fraccionado",
                                   "Porcentaje\naplicable",
                                   "Resultado de aplicar el porcentaje\ncorrespondiente a cada actividad"};
    for (int c = 0; c < 4; ++c) {
        auto* heading = new QLabel(QString::fromUtf8(titulos[c]));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, c + 1);
    }
    db::DataSet& ds = dm().QMaestro;
    // Five activities, their fields suffixed 1 to 5: the second activity's yield is C3I02A2.
    for (int a = 1; a <= 5; ++a) {
        const QString n = QString::number(a);
        auto* epigrafe = buscaEpigrafe(ds, QStringLiteral("C3I01A") + n, Epigrafes::SinClave);
        // Editing starts at the first activity's heading.
        if (a == 1)
            NavMain->EditaControl = epigrafe;
        auto* rendimiento = new DBEdit(ds, QStringLiteral("C3I02A") + n, prompts());
        // Both figures take a typed "." as "," too.
        rendimiento->setPuntoToComa(true);
        auto* porcentaje = new DBEdit(ds, QStringLiteral("C3I03A") + n, prompts());
        porcentaje->setPuntoToComa(true);
        porcentaje->setMaximumWidth(70);
        grid->addWidget(new QLabel(n), a, 0);
        grid->addWidget(epigrafe, a, 1);
        grid->addWidget(rendimiento, a, 2);
        grid->addWidget(porcentaje, a, 3);
        // The result column is a shaded box over C3I04A plus the number, not an edit.
        grid->addWidget(new DBShadedBox(ds, QStringLiteral("C3I04A") + n, prompts()), a, 4);
    }
    return group;
}
