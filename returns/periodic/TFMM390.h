#pragma once

#include "returns/periodic/Ficha.h"

#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/PeriodicReturnForm.h"

#include <span>

class TDMM390;

// "IVA - resumen anual MODELO 390": the taxpayer's marks above the pages of the statistical
// data, the representatives, the output and deductible VAT, the settlement and the volume
// of operations.
class TFMM390 : public PeriodicReturnForm {
    Q_OBJECT
public:
    explicit TFMM390(FormManager& manager);

private:
    void marcas();
    void paginaEstadisticos();
    void paginaRepresentantes();
    // A page of box groups laid in `columnas` columns, left to right, then down.
    void paginaCasillas(const Ficha::Pagina& pagina, int columnas);
};
