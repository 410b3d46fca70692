#pragma once

#include "returns/informative/WithholdingSummaryForm.h"

class DBEdit;
class QGroupBox;
class TDMM190;

// "I.R.P.F. Resumen anual MODELO 190": the withholder's return and its recipients, each on
// a card, with the personal and family data of those paid for their work on a page of its
// own, shown only for their keys.
class TFMM190 : public WithholdingSummaryForm {
    Q_OBJECT
public:
    explicit TFMM190(FormManager& manager);

    TDMM190& dm() const;

    TDBEDITFIND* EClave;
    TDBEDITFIND* ESubclave;
    QGroupBox* PDatosAdicionales;

private:
    QWidget* perceptor();
    QWidget* datosAdicionales();
    void ajustaClave();
};
