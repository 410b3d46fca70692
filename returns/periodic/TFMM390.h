#pragma once

#include "returns/periodic/Ficha.h"

#include "returns/periodic/BoxGridWidget.h"
#include "returns/periodic/PeriodicReturnForm.h"

#include <span>

class QComboBox;
class TDMM390;
struct Design;

// "IVA - resumen anual MODELO 390": the taxpayer's marks above the pages of the statistical
// data, the representatives, the output and deductible VAT, the settlement and the volume
// of operations.
class TFMM390 : public PeriodicReturnForm {
    Q_OBJECT
public:
    // On a module in `diseno`; none: the one its returns take.
    explicit TFMM390(FormManager& manager, const Design* diseno = nullptr);

    // The designs the return can be put in, the one on screen chosen.
    QComboBox* CBDiseno;

private:
    // The return on screen shown in another design: the window opens again on a module in
    // it, on the same taxpayer.
    void ponEnDiseno(const Design& diseno);
    void marcas();
    void paginaEstadisticos();
    void paginaRepresentantes();
    // A page of box groups laid in `columnas` columns, left to right, then down.
    void paginaCasillas(const Ficha::Pagina& pagina, int columnas);
};
