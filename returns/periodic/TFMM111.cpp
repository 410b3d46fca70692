/*
 * Builds the form for this return over its own TDMM111 data module. The header carries the
 * complementary-return controls, the record's card holds the agency group, and there is a
 * settlement page, a second page built from the description's box groups, and a page of other
 * data. ModoComplementario owns the complementary controls; the form only keeps pointers to them.
 */
#include "returns/periodic/TFMM111.h"

#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM111.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TFMM111::TFMM111(FormManager& manager)
    : PeriodicReturnForm(manager, manager.modules().CreaModuloDatos<TDMM111>()) {
    setObjectName(QStringLiteral("FMM111"));

    modo_ = new ModoComplementario(dm().QMaestro, QStringLiteral("C602"), prompts());
    btcomplementaria = modo_->btcomplementaria;
    LComplementaria = modo_->LComplementaria;
    LJustificante = modo_->LJustificante;
    EJustificante = modo_->EJustificante;
    cabecera()->addWidget(modo_);
    cabecera()->addStretch();
    ficha()->addWidget(grupoAgencia());

    // paginaBis sets ECasilla29, so it has to run before modo_->abre receives it.
    paginaLiquidacion();
    paginaBis();
    paginaOtrosDatos("Ingreso (4)", "C401", "(Casilla 30)")->addStretch();
    modo_->abre(ECasilla29);

    // Connected after the combo box's own handler, which has written the period by then: the
    // record it chose is the one looked at.
    connect(DBComboBoxVC3, &QComboBox::activated, modo_, &ModoComplementario::siguePorJustificante);
    resize(900, 696); // the first page whole on a laptop screen
}

// The cast holds because the constructor creates the module as a TDMM111.
TDMM111& TFMM111::dm111() const {
    return static_cast<TDMM111&>(module());
}

void TFMM111::paginaLiquidacion() {
    auto* layout = new QVBoxLayout(pagina(description().pagina(0)));
    for (const BoxGroup* group : description().paginas[0].grupos) {
        auto* grid = new BoxGridWidget(*group, dm(), prompts());
        // If more than one grid held C3I01 the last would win; a grid without it leaves the
        // control as it is.
        if (QLineEdit* box01 = grid->box(QStringLiteral("C3I01")))
            NavMain->EditaControl = box01;
        layout->addWidget(grid);
    }
    botonCaptura();
    layout->addStretch();
}

void TFMM111::paginaBis() {
    auto* layout = new QVBoxLayout(pagina(description().pagina(1)));
    for (const BoxGroup* group : description().paginas[1].grupos) {
        auto* grid = new BoxGridWidget(*group, dm(), prompts());
        // The box is taken as a DBEdit; it is the one modo_ is opened with.
        if (QLineEdit* box29 = grid->box(QStringLiteral("C3T02")))
            ECasilla29 = static_cast<DBEdit*>(box29);
        layout->addWidget(grid);
    }
    layout->addStretch();
}
