/*
 * Builds the quarterly or monthly return for model 115 from a single 500-character page. The
 * layout places each field by its start and length, two computed boxes derive box 05 and the
 * payment, and the form groups boxes 01 to 05 under one tab. A new record presets its type and
 * marks. AsignaCasillas copies the recipients, base and withholdings from the first row the
 * procedure returns.
 */
#include "returns/periodic/TDMM115.h"

#include "returns/periodic/Ficha.h"

namespace {

using enum layout::Kind;

// Each row starts where the previous one ends: 1 + 12 gives 13, 13 + 1 gives 14, and 14 + 9 gives
// 23. The account returned by cuenta(206) fills 34 characters, up to 240.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T11501000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 2, Text, "PERIODO"},
    {109, 15, Count, "C301", "01"},
    {124, 17, Amount, "C302", "02"},
    {141, 17, Amount, "C303", "03"},
    {158, 17, Amount, "C304", "04"},
    {175, 17, Amount, "C305", "05"},
    {192, 1, Mark, "ES_COMPLEMENTARIA"},
    {193, 13, Text, "C402"},
    PeriodicReturn::cuenta(206),
    {240, 236, Blanks},
    {476, 13, Blanks},
    {489, 12, Const, "</T11501000>"},
};

// The 500 is where the last row ends: 489 + 12 - 1.
const layout::Table kPaginas[] = {{"página 1", 500, kPagina1}};

// With 03 = 300 and 04 = 100 on a complementary return, box 05 becomes 200, and the payment takes
// the same 200 unless the user types over it.
const ComputedBox kCalculadas[] = {
    {"C305", {"C303", "C304"}, formula::difference},           // box 05 := 03 - 04
    {"C502", {"C305"}, formula::copy, ComputedBox::TypedOver}, // the payment follows box 05
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kLiquidacion = {
    "RETENCIONES E INGRESOS A CUENTA",
    {},
    {{"Nº de perceptores", {"01"}},
     {"Base de las retenciones e ingresos a  cuenta", {"02"}},
     {"Retenciones e ingresos a cuenta", {"03"}},
     {"A deducir (exclusivamente en caso de autoliquidación complementaria): Resultado de la "
      "anterior o anteriores autoliquidaciones del mismo concepto, ejercicio y período",
      {"04"}},
     {"Resultado a ingresar ( 03 - 04)", {"05"}}},
};

// The form has a single tab, whose only group is kLiquidacion; its three declaration kinds sit
// beside the codes I, U and N.
const Ficha kFicha = {
    "Rendimiento procedentes del arrendamiento de inmuebles urbanos. MODELO 115",
    {{"&Liquidacion (3)", {&kLiquidacion}}},
    {"A ingresar", "Domiciliacion del ingreso", "Negativa"},
    {"I", "U", "N"},
};

} // namespace

namespace {

// The 2018 positions, which the agency's later designs of this model keep.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .version = QStringLiteral("1.0"),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

const PeriodicReturn::Model TDMM115::kModelo = {
    QStringLiteral("115"),
    QStringLiteral("T_MOD115"),
    periods::kTrimestresYMeses,
    QString(),
    QStringLiteral("No se puede crear el fichero de impresión MOD115.TXT"),
    kDisenos,
    {"05"},
    &creaModulo<TDMM115>,
};

TDMM115::TDMM115(TDMMain& main) : PeriodicReturn(main, kModelo) {
    capturaPorFechas(QStringLiteral("pa_mod115"));
}

// The period is not preset: the user chooses it.
void TDMM115::QMaestroNewRecord() {
    // Fields are initialised first so that the presets below are not overwritten. TIPO starts at
    // U, the code listed beside Domiciliacion del ingreso.
    InicializaCampos();
    campo(QStringLiteral("C501")).setAsInteger(0);
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("U"));
    campo(QStringLiteral("ES_COMPLEMENTARIA")).setAsInteger(0);
}

// Only the procedure's first row.
void TDMM115::AsignaCasillas() {
    // With no row, the boxes keep whatever they already held. Box 04 is never filled here; it is
    // left for the user on a complementary return.
    xDatosConta.first();
    if (xDatosConta.eof())
        return;
    campo(QStringLiteral("C301"))
        .setAsInteger(xDatosConta.field(QStringLiteral("PERCEPTORES")).asInteger());
    campo(QStringLiteral("C302")).setAsFloat(xDatosConta.field(QStringLiteral("IMPORTE")).asFloat());
    campo(QStringLiteral("C303"))
        .setAsFloat(xDatosConta.field(QStringLiteral("RETENCION")).asFloat());
}
