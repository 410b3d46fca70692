/*
 * Describes model 131, the quarterly instalment for up to five activities, as one 751-character
 * page. Each activity's net yield and percentage give its result. Those results and the
 * agricultural 2 % boxes add up to box 07, and the deductions lead from there to box 15. New
 * records clear the five percentages and preset the type and the complementary mark.
 */
#include "returns/periodic/TDMM131.h"

#include "returns/periodic/Ficha.h"

namespace {

using enum layout::Kind;

// Five activities, each its heading, net yield, percentage and result; then the boxes. The
// account comes before the complementary mark in this model.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T13101000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 1, Text, "PERIODO"},
    {108, 1, Const, "T"},
    {109, 4, Text, "C3I01A1"},
    {113, 17, Amount, "C3I02A1"},
    {130, 5, Percent, "C3I03A1"},
    {135, 17, Amount, "C3I04A1"},
    {152, 4, Text, "C3I01A2"},
    {156, 17, Amount, "C3I02A2"},
    {173, 5, Percent, "C3I03A2"},
    {178, 17, Amount, "C3I04A2"},
    {195, 4, Text, "C3I01A3"},
    {199, 17, Amount, "C3I02A3"},
    {216, 5, Percent, "C3I03A3"},
    {221, 17, Amount, "C3I04A3"},
    {238, 4, Text, "C3I01A4"},
    {242, 17, Amount, "C3I02A4"},
    {259, 5, Percent, "C3I03A4"},
    {264, 17, Amount, "C3I04A4"},
    {281, 4, Text, "C3I01A5"},
    {285, 17, Amount, "C3I02A5"},
    {302, 5, Percent, "C3I03A5"},
    {307, 17, Amount, "C3I04A5"},
    {324, 17, Amount, "C301", "01"},
    {341, 17, Amount, "C302", "02"},
    {358, 17, Amount, "C303", "03"},
    {375, 17, Amount, "C304", "04"},
    {392, 17, Amount, "C305", "05"},
    {409, 17, Amount, "C306", "06"},
    {426, 17, Amount, "C307", "07"},
    {443, 17, Amount, "C308", "08"},
    {460, 17, Amount, "C309", "09"},
    {477, 17, Amount, "C310", "10"},
    {494, 17, Amount, "C311", "11"},
    {511, 17, Amount, "C312", "12"},
    {528, 17, Amount, "C313", "13"},
    {545, 17, Amount, "C314", "14"},
    {562, 17, Amount, "C315", "15"},
    PeriodicReturn::cuenta(579),
    {613, 1, Mark, "ES_COMPLEMENTARIA"},
    {614, 13, Text, "JUSTIFICANTE"},
    {627, 100, Blanks},
    {727, 13, Blanks},
    {740, 12, Const, "</T13101000>"},
};

// Each activity takes 4 + 17 + 5 + 17 = 43 characters, so the five fill positions 109 to 323 and
// box 01 starts at 324. The last row ends at 740 + 12 - 1 = 751.
const layout::Table kPaginas[] = {{"página 1", 751, kPagina1}};

// Each computed input appears earlier in the list: the activity results feed box 02, which feeds
// 07, then 10, 13 and 15. For example, with 07 = 1000, 08 = 300 and 09 = 0, box 10 is 700. With 11
// and 12 at 0 and 14 = 100, box 15 is 600.
const ComputedBox kCalculadas[] = {
    {"C3I04A1", {"C3I02A1", "C3I03A1"}, formula::percentage},
    {"C3I04A2", {"C3I02A2", "C3I03A2"}, formula::percentage},
    {"C3I04A3", {"C3I02A3", "C3I03A3"}, formula::percentage},
    {"C3I04A4", {"C3I02A4", "C3I03A4"}, formula::percentage},
    {"C3I04A5", {"C3I02A5", "C3I03A5"}, formula::percentage},
    // Box 01 follows the net yields themselves, so a yield at 0 % still counts.
    {"C301", {"C3I02A1", "C3I02A2", "C3I02A3", "C3I02A4", "C3I02A5"}, formula::sum},
    {"C302", {"C3I04A1", "C3I04A2", "C3I04A3", "C3I04A4", "C3I04A5"}, formula::sum},
    {"C304", {"C303"}, formula::twoPercent},
    {"C306", {"C305"}, formula::twoPercent},
    {"C307", {"C302", "C304", "C306"}, formula::sum},
    {"C310", {"C307", "C308", "C309"}, formula::difference, ComputedBox::TypedOver},
    {"C313", {"C310", "C311", "C312"}, formula::difference},
    {"C315", {"C313", "C314"}, formula::difference},
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kSumas = {
    "",
    {},
    {{"Suma de rendimientos netos", {"01"}},
     {"Pago fraccionado previo del trimestre: suma de resultados", {"02"}}},
};

const BoxGroup kAgrarias = {
    "II. Actividades agrícolas, ganaderas y forestales",
    {},
    {{"Volumen de ingresos del trimestre", {"03"}},
     {"Pago fraccionado: el 2 por 100 de la casilla 03", {"04"}},
     {"III. Volumen de ingresos del trimestre (actividades agrícolas, ganaderas y forestales)",
      {"05"}},
     {"Pago fraccionado: el 2 por 100 de la casilla 04", {"06"}}},
};

// Of the computed boxes, only box 10 carries TypedOver, so it is the only one the user may type
// over.
const BoxGroup kTotal = {
    "IV. Total liquidación.",
    {},
    {{"Suma de pagos fraccionados previos del trimestre ( 02 + 04 + 06)", {"07"}},
     {"Retenciones e ingresos a cuenta del trimestre", {"08"}},
     {"Minoración por aplicación de la deducción. Artículo 80 bis de la Ley del Impuesto", {"09"}},
     {"Diferencia (07-08-09)", {"10"}},
     {"Resultado negativos de trimestres anteriores", {"11"}},
     {"Pago de préstamos para la adquisición o rehabilitación de la vivienda habitual. Suma "
      "0,5% de 01 y del 2% 03, o el 2% 05 (máximo:660,14 € anuales)",
      {"12"}},
     {"Total (10-11-12)", {"13"}},
     {"A deducir (exclusivamente en caso de autoliquidación complementaria): Resultado de las "
      "anteriores autoliquidaciones por el mismo concepto y período",
      {"14"}},
     {"Resultado (13-14)", {"15"}}},
};

const Ficha kFicha = {
    "Pago fraccionado - MODELO 131",
    {{"&Liquidacion (3)", {&kSumas}},
     {"L&iquidación (3). AGP", {&kAgrarias}},
     {"Total Liquidación", {&kTotal}}},
    {"A ingresar", "Domiciliacion del ingreso", "Negativa", "A deducir"},
    {"I", "U", "N", "B"},
};

} // namespace

namespace {

// The agency's design of 2018: a later year needs a design of its own.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .hasta = QDate(2018, 12, 31),
    .version = QStringLiteral("1.1a"),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

// The T matches the constant at position 108, and the record's result is read from box 15.
const PeriodicReturn::Model TDMM131::kModelo = {
    QStringLiteral("131"),
    QStringLiteral("T_MOD131"),
    periods::kTrimestresNumero,
    QStringLiteral("T"),
    QStringLiteral("No se puede crear el fichero de impresión MOD131.TXT"),
    kDisenos,
    {"15"},
    &creaModulo<TDMM131>,
};

TDMM131::TDMM131(TDMMain& main) : PeriodicReturn(main, kModelo) {}

void TDMM131::QMaestroNewRecord() {
    InicializaCampos();
    // For actividad 3 the name is C3I03A3. At a 0 % rate the activity's result is 0, while its
    // yield still counts towards box 01.
    for (int actividad = 1; actividad <= 5; ++actividad)
        campo(QStringLiteral("C3I03A%1").arg(actividad)).setAsFloat(0);
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("U"));
    campo(QStringLiteral("ES_COMPLEMENTARIA")).setAsInteger(0);
}
