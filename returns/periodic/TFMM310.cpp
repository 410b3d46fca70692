/*
 * Window FMM310: a SimplifiedVatForm on a TDMM310 module, shaped by kTextos. Activating an entry
 * of DBComboBoxVC3 calls the complementary mode's siguePorJustificante.
 */
#include "returns/periodic/TFMM310.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "returns/periodic/ModoComplementario.h"
#include "returns/periodic/TDMM310.h"

namespace {

// Positional initialiser: each value fills the Textos member at the same position, so the order
// must match that struct.
const SimplifiedVatForm::Textos kTextos = {
    4,
    "C311",
    "C602",
    "C701",
    "C402",
    "Si la casilla 12 resulta negativa, consigne el",
    "Declaración negativa",
    "Declaración negativa (5)",
    "Firma (9)",
    "C601",
    false,
    false,
};

} // namespace

TFMM310::TFMM310(FormManager& manager)
    : SimplifiedVatForm(manager, manager.modules().CreaModuloDatos<TDMM310>(), kTextos) {
    setObjectName(QStringLiteral("FMM310"));
    connect(DBComboBoxVC3, &QComboBox::activated, modo, &ModoComplementario::siguePorJustificante);
}
