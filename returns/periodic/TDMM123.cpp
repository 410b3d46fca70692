/*
 * Describes model 123 as one 500-character page of eight boxes, the sums that lead from the
 * withholdings to box 08, and a form with a single tab. The record's result is read from box 08.
 * New records preset the recipient count, the type and the complementary mark.
 */
#include "returns/periodic/TDMM123.h"

#include "returns/periodic/Ficha.h"

namespace {

using enum layout::Kind;

// Each row starts where the previous one ends. The complementary mark is at 243, and the account
// takes 34 characters, from 257 up to 291.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T12301000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 2, Text, "PERIODO"},
    {109, 15, Count, "C01", "01"},
    {124, 17, Amount, "C02", "02"},
    {141, 17, Amount, "C03", "03"},
    {158, 17, Amount, "C04", "04"},
    {175, 17, Amount, "C05", "05"},
    {192, 17, Amount, "C06", "06"},
    {209, 17, Amount, "C07", "07"},
    {226, 17, Amount, "C08", "08"},
    {243, 1, Mark, "ES_COMPLEMENTARIA"},
    {244, 13, Text, "C602"},
    PeriodicReturn::cuenta(257),
    {291, 185, Blanks},
    {476, 13, Blanks},
    {489, 12, Const, "</T12301000>"},
};

// The 500 matches the end of the closing constant: 489 + 12 - 1.
const layout::Table kPaginas[] = {{"página 1", 500, kPagina1}};

// With 03 = 500, 04 = 40, 05 = -20 and 07 = 80, box 06 is 480, box 08 is 400 and C4I is 400.
const ComputedBox kCalculadas[] = {
    {"C06", {"C03", "C05"}, formula::sum}, // box 04 takes no part
    {"C08", {"C06", "C07"}, formula::difference},
    {"C4I", {"C08"}, formula::copy}, // the payment follows box 08
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kLiquidacion = {
    "RETENCIONES E INGRESOS A CUENTA",
    {},
    {{"Nº Perceptores", {"01"}},
     {"Base retenciones e ingresos a cuenta", {"02"}},
     {"Retenciones e ingresos a cuenta", {"03"}},
     {"Periodificación: Ingresos ejercicios anteriores", {"04"}},
     {"Periodificación: Regularización", {"05"}},
     {"Total liquidación (03+05)", {"06"}},
     {"A deducir (exclusivamente en caso de autoliquidación complementaria): Resultado de la "
      "anterior o anteriores autoliquidaciones del mismo concepto, ejercicio y período",
      {"07"}},
     {"Resultado a ingresar (06-07)", {"08"}}},
};

const Ficha kFicha = {
    "Retenciones a cuenta rendimientos capital mobiliario - MODELO 123",
    {{"&Liquidacion (3)", {&kLiquidacion}}},
    {"A ingresar", "Domiciliacion del ingreso", "Negativa"},
    {"I", "U", "N"},
};

} // namespace

namespace {

// The agency's design of 2018: a later year needs a design of its own.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .hasta = QDate(2018, 12, 31),
    .version = QStringLiteral("1.0"),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

const PeriodicReturn::Model TDMM123::kModelo = {
    QStringLiteral("123"),
    QStringLiteral("T_MOD123"),
    periods::kTrimestresYMeses,
    QString(),
    QStringLiteral("No se puede crear el fichero de impresión MOD123.TXT"),
    kDisenos,
    {"08"},
    &creaModulo<TDMM123>,
};

// Nothing beyond the base class's setup with this model.
TDMM123::TDMM123(TDMMain& main) : PeriodicReturn(main, kModelo) {}

void TDMM123::QMaestroNewRecord() {
    // Initialisation comes first, so that the zero count in box 01, type U and the unmarked
    // complementary flag are kept.
    InicializaCampos();
    campo(QStringLiteral("C01")).setAsInteger(0);
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("U"));
    campo(QStringLiteral("ES_COMPLEMENTARIA")).setAsInteger(0);
}
