#pragma once

#include "returns/informative/WithholdingSummaryForm.h"

class TDMM180;

// "I.R.P.F. Resumen anual MODELO 180": the tenant's return and the landlords it withheld
// from, each with the premises rented.
class TFMM180 : public WithholdingSummaryForm {
    Q_OBJECT
public:
    explicit TFMM180(FormManager& manager);

    TDMM180& dm() const;

private:
    QWidget* perceptor();
    QWidget* inmueble();
};
