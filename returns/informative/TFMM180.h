#pragma once

#include "returns/informative/InformativeReturnForm.h"

class TDBGridOrder;
class TDMM180;

// "I.R.P.F. Resumen anual MODELO 180": the tenant's return and the landlords it withheld
// from, each with the premises rented.
class TFMM180 : public InformativeReturnForm {
    Q_OBJECT
public:
    explicit TFMM180(FormManager& manager);

    TDMM180& dm() const;

    TDBGridOrder* DBGPerceptores;

private:
    QWidget* perceptor();
    QWidget* inmueble();
};
