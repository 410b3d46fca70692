#include "returns/periodic/TFMM311.h"

#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBEDITFIND.h"
#include "returns/periodic/ModoComplementario.h"
#include "returns/periodic/TDMM311.h"

namespace {

const SimplifiedVatForm::Textos kTextos = {
    3, // the fourth rows are not shown: the file has three
    "C315",
    "C802",
    "C702",
    "C701",
    "Si la casilla 16 resulta negativa, consigne el",
    "Sin actividad",
    "Sin actividad  (5)",
    "Sujeto pasivo (9)",
    "C6",
    true,
    true,
};

} // namespace

TFMM311::TFMM311(FormManager& manager)
    : SimplifiedVatForm(manager, manager.modules().CreaModuloDatos<TDMM311>(), kTextos) {
    setObjectName(QStringLiteral("FMM311"));
    NavMain->EditaControl = EContribuyente;
    // A stored complementary return turns the mode on when its taxpayer is chosen.
    connect(EContribuyente, &QLineEdit::editingFinished, modo,
            &ModoComplementario::siguePorJustificante);
}
