/*
 * Describes the quarterly simplified-VAT return 310 for its 2018 design: one fixed-width record,
 * the boxes computed from others, the two form tabs, and the model that ties them to
 * SimplifiedVatReturn. The constructor hooks C312 so that each change of the result reruns
 * CasillaC. CasillaC splits the result into C401 or C701 and sets TIPO. CompruebaDeclaracion
 * throws for a PERIODO that the model's quarter list rejects.
 */
#include "returns/periodic/TDMM310.h"

#include "returns/periodic/Ficha.h"
#include "util/Cents.h"
#include "util/Error.h"

namespace {

using enum layout::Kind;

// Each row gives a 1-based start, a width, a kind, a field or rule name and, for amounts, the
// form's box label. Each row starts where the previous one ends (1 + 6 = 7, 8 + 63 = 71), so
// widening a row moves every later start and the length in kPaginas.
const layout::Row kRegistro[] = {
    {1, 6, Const, "31001 "},
    {7, 1, Rule, "tipo", SimplifiedVatReturn::tipo},
    {8, 63, Rule, "identificacion corta", SimplifiedVatReturn::identificacionCorta},
    {71, 4, Count, "EJERCICIO"},
    {75, 1, Text, "PERIODO"},
    {76, 1, Const, "T"},
    {77, 5, Text, "C3I01A1"},
    {82, 13, Amount, "C3I02A1"},
    {95, 5, Text, "C3I01A2"},
    {100, 13, Amount, "C3I02A2"},
    {113, 5, Text, "C3I01A3"},
    {118, 13, Amount, "C3I02A3"},
    {131, 5, Text, "C3I01A4"},
    {136, 13, Amount, "C3I02A4"},
    {149, 5, Blanks}, // a fifth activity
    {154, 13, Zeros},
    {167, 50, Text, "C3AGP1"},
    {217, 13, Amount, "C3AGPC1"},
    {230, 50, Text, "C3AGP2"},
    {280, 13, Amount, "C3AGPC2"},
    {293, 50, Text, "C3AGP3"},
    {343, 13, Amount, "C3AGPC3"},
    {356, 50, Text, "C3AGP4"},
    {406, 13, Amount, "C3AGPC4"},
    {419, 13, Amount, "C301", "01"},
    {432, 13, Amount, "C302", "02"},
    {445, 13, Amount, "C303", "03"},
    {458, 13, Amount, "C304", "04"},
    {471, 13, Amount, "C305", "05"},
    {484, 13, Amount, "C306", "06"},
    {497, 13, Amount, "C307", "07"},
    {510, 13, Amount, "C308", "08"},
    {523, 13, Amount, "C309", "09"},
    {536, 13, Amount, "C310", "10"},
    {549, 13, Amount, "C311", "11"},
    {562, 13, Amount, "C312", "12"},
    {575, 13, Amount, "C401"},
    {588, 16, Text, "C601"},
    {604, 13, Text, "C602"},
    {617, 100, Text, "CONTACTO"},
    {717, 9, Text, "TELEFONO"},
    {726, 350, Text, "NOTAS"},
    {1076, 13, Amount, "C701"},
    {1089, 1, Text, "C402"},
    layout::Row{1090, 20, Text, "C7CCC"}.requiredWhen("C402", "2|3",
                                                      SimplifiedVatReturn::kCargoSinCuenta),
    {1110, 20, Text, "C901"},
    {1130, 2, Text, "C902"},
    {1132, 10, Text, "C903"},
    {1142, 4, Text, "C904"},
};

// 1145 is the last row's start plus its width minus one (1142 + 4 − 1).
const layout::Table kPaginas[] = {{"registro", 1145, kRegistro}};

// The form lets the user type over every computed box; the next change of an input
// computes it again.
const ComputedBox kCalculadas[] = {
    {"C301",
     {"C3I02A1", "C3I02A2", "C3I02A3", "C3I02A4", "C3AGPC1", "C3AGPC2", "C3AGPC3", "C3AGPC4"},
     formula::sum,
     ComputedBox::TypedOver},
    {"C305", {"C301", "C302", "C303", "C304"}, formula::sum, ComputedBox::TypedOver},
    {"C307", {"C305", "C306"}, formula::difference, ComputedBox::TypedOver},
    {"C309", {"C307", "C308"}, formula::difference, ComputedBox::TypedOver},
    {"C312", {"C309", "C311"}, formula::difference, ComputedBox::TypedOver},
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kLiquidacion = {
    "",
    {},
    {{"Suma de ingresos a cuenta del conjunto de actividades ejercidas", {"01"}},
     {"Cuotas devengadas: Adquisiciones intracomunitarias de bienes", {"02"}},
     {"Entregas de activos fijos", {"03"}},
     {"I.V.A. Devengado por inversión del sujeto pasivo", {"04"}},
     {"Total cuota resultante ( 01 + 02 + 03 + 04 )", {"05"}}},
};

// The labels spell out the chain that kCalculadas computes: 07 = 05 − 06, 09 = 07 − 08, 12 = 09 −
// 11. Box 10 enters none of these formulas.
const BoxGroup kResultado = {
    "",
    {},
    {{"I.V.A. Deducible: Adq. o importación activos fijos", {"06"}},
     {"Diferencia ( 05 -06)", {"07"}},
     {"Cuotas a compensar de períodos anteriores", {"08"}},
     {"Resultado ( 07 - 08)", {"09"}},
     {"Entregas intracomunitarias", {"10"}},
     {"A deducir (exclusivamente en caso de declaración complementaria)", {"11"}},
     {"Resultado de la liquidación ( 09 -11)", {"12"}}},
};

// TIPO is a mark of a negative declaration, not a list of kinds.
const Ficha kFicha = {
    "IVA régimen simplificado - MODELO 310",
    {{"&Liquidacion (3)", {&kLiquidacion}}, {"&Resultado (3)", {&kResultado}}},
    {},
    {},
};

} // namespace

namespace {

// The agency's design of 2018: a later year needs a design of its own.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .hasta = QDate(2018, 12, 31),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

// The period list periods::kTrimestresNumero is what model().periodoValido consults in
// CompruebaDeclaracion, and creaModulo<TDMM310> builds this class.
const PeriodicReturn::Model TDMM310::kModelo = {
    QStringLiteral("310"),
    QStringLiteral("T_MOD313"),
    periods::kTrimestresNumero,
    QStringLiteral("T"),
    QStringLiteral("No se puede crear el fichero de impresión MOD310.TXT"),
    kDisenos,
    {"12"},
    &creaModulo<TDMM310>,
    nullptr,
    Model::Presentacion::Impresion,
};

// C402 is also the box that C7CCC's requiredWhen depends on.
TDMM310::TDMM310(TDMMain& main) : SimplifiedVatReturn(main, kModelo, QStringLiteral("C402")) {
    QMaestro.onFieldChange({QStringLiteral("C312")}, [this](db::Field&) { CasillaC(); });
}

// The result decides what is paid, compensated or declared negative, on its cents.
void TDMM310::CasillaC() {
    const double resultado = campo(QStringLiteral("C312")).asFloat();
    // Signs are judged on whole cents, so a result whose cents are 0 gives C401 = 0, C701 = 0 and
    // TIPO = 0, and leaves C402 untouched.
    const qint64 centimos = util::cents(resultado);
    // A result of −250.40 gives C401 = 250.40 and C701 = 0; a result of 250.40 gives C401 = 0 and
    // C701 = 250.40.
    campo(QStringLiteral("C401")).setAsFloat(centimos < 0 ? -resultado : 0);
    campo(QStringLiteral("C701")).setAsFloat(centimos > 0 ? resultado : 0);
    // The 0 matches neither alternative of the "2|3" pattern given to C7CCC's requiredWhen. A
    // positive result leaves the user's C402 as it was.
    if (centimos < 0)
        campo(QStringLiteral("C402")).setAsInteger(0);
    campo(QStringLiteral("TIPO")).setAsInteger(centimos < 0 ? 1 : 0);
}

// The agency's printing tool knows the four quarters only.
void TDMM310::CompruebaDeclaracion() {
    // PERIODO is read as a string, and the model's quarter list decides whether it passes.
    if (!model().periodoValido(campo(QStringLiteral("PERIODO")).asString()))
        throw tributra::Error(QStringLiteral("El período debe ser un trimestre, del 1 al 4"));
}
