/*
 * Describes the final simplified-VAT return 311, which has no period: its fixed-width record for
 * the 2018 design, the chain of computed boxes that ends in C316, and the handlers that keep
 * payment (C701, C702, C7CCC), compensation (C401) and refund (C6D, C6CCC) apart. Casilla4C sends
 * a result of zero or more to C702 and a negative one to C401. The C401 and C6D handlers each
 * clear the other side when they receive a positive amount. Before each post, C801 is derived from
 * whether C802 is filled.
 */
#include "returns/periodic/TDMM311.h"

#include "returns/periodic/Ficha.h"
#include "util/Cents.h"

namespace {

using enum layout::Kind;

// Only the first three activities and agricultural activities are written; the fourth
// counts in box 01.
const layout::Row kRegistro[] = {
    {1, 6, Const, "31101 "},
    {7, 1, Rule, "tipo", SimplifiedVatReturn::tipo},
    {8, 141, Rule, "identificacion completa", SimplifiedVatReturn::identificacionCompleta},
    {149, 4, Count, "EJERCICIO"},
    {153, 5, Text, "C3I01A1"},
    {158, 13, Amount, "C3I02A1"},
    {171, 5, Text, "C3I01A2"},
    {176, 13, Amount, "C3I02A2"},
    {189, 5, Text, "C3I01A3"},
    {194, 13, Amount, "C3I02A3"},
    {207, 50, Text, "C3AGP1"},
    {257, 13, Amount, "C3AGPC1"},
    {270, 50, Text, "C3AGP2"},
    {320, 13, Amount, "C3AGPC2"},
    {333, 50, Text, "C3AGP3"},
    {383, 13, Amount, "C3AGPC3"},
    {396, 13, Amount, "C301", "01"},
    {409, 13, Amount, "C302", "02"},
    {422, 13, Amount, "C303", "03"},
    {435, 13, Amount, "C304", "04"},
    {448, 13, Amount, "C305", "05"},
    {461, 13, Amount, "C306", "06"},
    {474, 13, Amount, "C307", "07"},
    {487, 13, Amount, "C308", "08"},
    {500, 13, Amount, "C309", "09"},
    {513, 13, Amount, "C310", "10"},
    {526, 13, Amount, "C311", "11"},
    {539, 13, Amount, "C312", "12"},
    {552, 13, Amount, "C313", "13"},
    {565, 13, Amount, "C314", "14"},
    {578, 13, Amount, "C315", "15"},
    {591, 13, Amount, "C316", "16"},
    {604, 13, Amount, "C401"},
    {617, 13, Amount, "C6D"},
    {630, 20, Text, "C6CCC"},
    {650, 1, Text, "C701"},
    {651, 13, Amount, "C702"},
    layout::Row{664, 20, Text, "C7CCC"}.requiredWhen("C701", "2|3",
                                                     SimplifiedVatReturn::kCargoSinCuenta),
    {684, 16, Text, "C6"},
    {700, 13, Text, "C802"},
    {713, 100, Text, "CONTACTO"},
    {813, 9, Text, "TELEFONO"},
    {822, 350, Text, "NOTAS"},
    {1172, 16, Text, "C901"},
    {1188, 2, Text, "C902"},
    {1190, 10, Text, "C903"},
    {1200, 4, Text, "C904"},
};

// 1203 is the last row's start plus its width minus one (1200 + 4 − 1). Each row in kRegistro
// starts where the previous one ends (8 + 141 = 149), so any change of width shifts every later
// start and this total.
const layout::Table kPaginas[] = {{"registro", 1203, kRegistro}};

// Worked through the labels: C301 = 500 and C302 = 200 give C303 = 300. With C304 to C306 at 0,
// C307 = 300. C308 = 50 and C309 = 0 give C310 = 50 and C311 = 250. C312 = 100 gives C313 = 150,
// and C315 = 0 leaves C316 = 150. Only C301 is marked TypedOver.
const ComputedBox kCalculadas[] = {
    {"C301",
     {"C3I02A1", "C3I02A2", "C3I02A3", "C3I02A4", "C3AGPC1", "C3AGPC2", "C3AGPC3", "C3AGPC4"},
     formula::sum,
     ComputedBox::TypedOver},
    {"C303", {"C301", "C302"}, formula::difference},
    {"C307", {"C303", "C304", "C305", "C306"}, formula::sum},
    {"C310", {"C308", "C309"}, formula::sum},
    {"C311", {"C307", "C310"}, formula::difference},
    {"C313", {"C311", "C312"}, formula::difference},
    {"C316", {"C313", "C315"}, formula::difference},
};

// An empty period list. kModelo uses it with an empty string beside it, and periodoListado returns
// a fixed label instead.
const std::span<const periods::Period> kSinPeriodo;

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kLiquidacion = {
    "",
    {},
    {{"Suma de cuotas derivadas régimen simplificado", {"01"}},
     {"Suma de ingresos a cuenta realizados en el ejercicio", {"02"}},
     {"Resultado ( 01 - 02)", {"03"}}},
};

// The label of box 16 gives no formula. kCalculadas computes it as 13 − 15, so box 14 enters no
// computation.
const BoxGroup kResultado = {
    "",
    {},
    {{"Cuotas devengadas: Adquisiciones intracomunitarias de bienes", {"04"}},
     {"Entregas de activos fijos", {"05"}},
     {"I.V.A. Devengado por inversión del sujeto pasivo", {"06"}},
     {"Total cuota resultante ( 03 + 04 + 05 + 06 )", {"07"}},
     {"I.V.A. Deducible: Adquisición o importación activos fijos", {"08"}},
     {"Regularización bienes de inversión", {"09"}},
     {"Total I.V.A. deducible  ( 08 + 09 )", {"10"}},
     {"Diferencia ( 07 - 10)", {"11"}},
     {"Cuotas a compensar de períodos anteriores", {"12"}},
     {"Resultado ( 11 - 12)", {"13"}},
     {"Entregas intracomunitarias", {"14"}},
     {"A deducir (exclusivamente en caso de declaración complementaria)", {"15"}},
     {"Resultado de la liquidación", {"16"}}},
};

// TIPO is a mark of a negative declaration, not a list of kinds.
const Ficha kFicha = {
    "IVA régimen simplificado - Liquidación Final - MODELO 311",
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

// Code 311 is paired with the empty period list, the single 2018 design and creaModulo<TDMM311>,
// and, as with 310, it is presented by printing.
const PeriodicReturn::Model TDMM311::kModelo = {
    QStringLiteral("311"),
    QStringLiteral("T_MOD374"),
    kSinPeriodo,
    QString(),
    QStringLiteral("No se puede crear el fichero de impresión MOD311.TXT"),
    kDisenos,
    {"16"},
    &creaModulo<TDMM311>,
    nullptr,
    Model::Presentacion::Impresion,
};

// C701 is also the box that C7CCC's requiredWhen depends on.
TDMM311::TDMM311(TDMMain& main) : SimplifiedVatReturn(main, kModelo, QStringLiteral("C701")) {
    // Each change of the result C316 reruns Casilla4C.
    QMaestro.onFieldChange({QStringLiteral("C316")}, [this](db::Field&) { Casilla4C(); });
    // C401 and C6D each zero the other when set to a positive amount. Both handlers return early
    // on zero or less, so the 0 one of them writes into the other sets off nothing further.
    QMaestro.onFieldChange({QStringLiteral("C401")}, [this](db::Field&) { QMaestroC401Change(); });
    QMaestro.onFieldChange({QStringLiteral("C6D")}, [this](db::Field&) { QMaestroC6DChange(); });
    // Complementary when it names the earlier declaration.
    QMaestro.beforePost.add([this](db::DataSet&) {
        // C801 is recomputed on every post: a non-null C802 gives 1 and a null one gives 0, so a
        // value typed into C801 does not outlast a save.
        campo(QStringLiteral("C801")).setAsInteger(campo(QStringLiteral("C802")).isNull() ? 0 : 1);
    });
}

void TDMM311::QMaestroNewRecord() {
    // The base sets up the record first, so the two zeros after it override whatever it gave C801
    // and TIPO.
    SimplifiedVatReturn::QMaestroNewRecord();
    campo(QStringLiteral("C801")).setAsInteger(0);
    campo(QStringLiteral("TIPO")).setAsInteger(0);
}

// A positive result is paid; a negative one is compensated. A result that turns positive
// leaves an earlier compensation for the user to clear.
void TDMM311::Casilla4C() {
    const double resultado = campo(QStringLiteral("C316")).asFloat();
    // A result of 0.00 goes to C702 as 0. Only a strictly negative result reaches C401, stored as
    // a positive amount: −80.00 gives C401 = 80.00.
    if (util::cents(resultado) >= 0)
        campo(QStringLiteral("C702")).setAsFloat(resultado);
    else
        campo(QStringLiteral("C401")).setAsFloat(-resultado);
}

// What is compensated is neither paid nor refunded.
void TDMM311::QMaestroC401Change() {
    // The early return also keeps this handler from reacting to the 0 that QMaestroC6DChange
    // writes into C401.
    if (util::cents(campo(QStringLiteral("C401")).asFloat()) <= 0)
        return;
    // C701 at 0 falls outside the "2|3" pattern of C7CCC's requiredWhen, so clearing C7CCC just
    // after does not leave a required box empty.
    campo(QStringLiteral("C701")).setAsInteger(0);
    campo(QStringLiteral("C702")).setAsFloat(0);
    campo(QStringLiteral("C7CCC")).clear();
    campo(QStringLiteral("C6CCC")).clear();
    campo(QStringLiteral("C6D")).setAsFloat(0);
}

// A refund goes to the taxpayer's account and compensates nothing.
void TDMM311::QMaestroC6DChange() {
    // A zero or negative refund is ignored, so the 0 that QMaestroC401Change writes into C6D
    // triggers nothing more.
    if (util::cents(campo(QStringLiteral("C6D")).asFloat()) <= 0)
        return;
    campo(QStringLiteral("C401")).setAsFloat(0);
    // Every positive refund refills C6CCC from cuentaContribuyente, replacing whatever it held.
    campo(QStringLiteral("C6CCC")).setAsString(cuentaContribuyente());
}

QString TDMM311::periodoListado() {
    // The label is fixed because 311 has no period list to take one from.
    return QStringLiteral("4T");
}
