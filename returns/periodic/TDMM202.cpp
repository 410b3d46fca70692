/*
 * Builds model 202, the corporate tax instalment, as two 700-character pages covering both
 * methods. Under article 40.2, box 03 is 18 % of box 01 less box 02. Article 40.3 runs from the
 * accounting result through the base to box 32, and then to box 34. The tax-rate code decides
 * which branch of 40.3 applies: valorTexto turns it into 1 or 2 for the formulas, and
 * tipoDeGravamen writes it into its five file positions. New records preset the start date, the
 * indicators, the rate and the type, and clase reads the DC_6 mark.
 */
#include "returns/periodic/TDMM202.h"

#include "db/Value.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/Ficha.h"
#include "util/UUtiles.h"

namespace {

using enum layout::Kind;

// Declared ahead because kPagina1 names it before its definition at the end of the file.
QString tipoDeGravamen(const LayoutWriter& record, const layout::Row& row);

// The Rule row at 127 is filled by tipoDeGravamen rather than from a field. The constant P for the
// period sits at 108.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T20201000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 1, Text, "PERIODO"},
    {108, 1, Const, "P"},
    {109, 8, DateDMY, "D2_FECHA_INICIO"},
    {117, 4, Count, "D2_CNAE"}, // a code kept as a number keeps its leading zeros
    {121, 1, Mark, "DA_3_LEY_49_2002"},
    {122, 1, Mark, "DA_3_LEY_11_2009"},
    {123, 1, Mark, "DA_3_POS_123"},
    {124, 1, Mark, "DA_3_POS_124"},
    {125, 1, Mark, "DA_3_POS_125"},
    {126, 1, Count, "DA_3_POS_126"},
    {127, 5, Rule, "tipo de gravamen", tipoDeGravamen},
    {132, 1, Count, "DA_3_POS_132"},
    {133, 1, Mark, "DA_3_POS_133"},
    {134, 17, Amount, "LIQA01", "01"},
    {151, 17, Amount, "LIQA02", "02"},
    {168, 17, Amount, "LIQA03", "03"},
    {185, 17, Amount, "LIQB04", "04"},
    {202, 17, Amount, "LIQB05", "05"},
    {219, 17, Amount, "LIQB06", "06"},
    {236, 17, Amount, "LIQB37", "37"},
    {253, 17, Amount, "LIQB07", "07"},
    {270, 17, Amount, "LIQB08", "08"},
    {287, 17, Amount, "LIQB38", "38"},
    {304, 17, Amount, "LIQB39", "39"},
    {321, 17, Amount, "LIQB13", "13"},
    {338, 17, Amount, "LIQB44", "44"},
    {355, 17, Amount, "LIQB14", "14"},
    {372, 17, Amount, "LIQB45", "45"},
    {389, 17, Amount, "LIQB46", "46"},
    {406, 17, Amount, "LIQB16", "16"},
    {423, 5, Percent, "LIQB17", "17"},
    {428, 17, Amount, "LIQB47", "47"},
    {445, 17, Amount, "LIQB40", "40"},
    {462, 17, Amount, "LIQB48", "48"},
    {479, 17, Amount, "LIQB49", "49"},
    {496, 17, Amount, "LIQB18", "18"},
    {513, 176, Blanks},
    {689, 12, Const, "</T20201000>"},
};

// Page 2 has its own opening and closing constants and continues the 40.3 boxes from box 19.
const layout::Row kPagina2[] = {
    {1, 12, Const, "<T20202000> "},
    {13, 17, Amount, "LIQB19", "19"},
    {30, 17, Amount, "LIQB20", "20"},
    {47, 5, Percent, "LIQB21", "21"},
    {52, 17, Amount, "LIQB22", "22"},
    {69, 17, Amount, "LIQB23", "23"},
    {86, 5, Percent, "LIQB24", "24"},
    {91, 17, Amount, "LIQB25", "25"},
    {108, 17, Amount, "LIQB50", "50"},
    {125, 17, Amount, "LIQB42", "42"},
    {142, 17, Amount, "LIQB51", "51"},
    {159, 17, Amount, "LIQB52", "52"},
    {176, 17, Amount, "LIQB26", "26"},
    {193, 17, Amount, "LIQB27", "27"},
    {210, 17, Amount, "LIQB28", "28"},
    {227, 5, Percent, "LIQB29", "29"},
    {232, 17, Amount, "LIQB30", "30"},
    {249, 17, Amount, "LIQB31", "31"},
    {266, 17, Amount, "LIQB32", "32"},
    {283, 17, Amount, "LIQB33", "33"},
    {300, 17, Amount, "LIQB34", "34"},
    {317, 1, Mark, "IA_5_DATOS_ADICIONAL"},
    {318, 22, Text, "IA_5_NRS"},
    {340, 17, Amount, "IA_5_P340"},
    {357, 17, Amount, "IA_5_P357"},
    {374, 17, Amount, "IA_5_P374"},
    {391, 17, Amount, "IA_5_P391"},
    {408, 17, Amount, "IA_5_P408"},
    {425, 17, Amount, "IA_5_P425"},
    {442, 17, Amount, "IA_5_P442"},
    {459, 17, Amount, "IA_5_P459"},
    {476, 17, Amount, "IA_5_P476"},
    {493, 17, Amount, "IA_5_P493"},
    {510, 17, Amount, "IA_5_P510"},
    {527, 1, Mark, "DC_6"},
    {528, 13, Text, "DC_6_JUSTIFICANTE"},
    // Written whatever the declaration type.
    layout::Row{541, 34, Text, "IBAN"}.requiredWhen("TIPO", "U",
                                                    PeriodicReturn::kDomiciliacionSinCuenta),
    {575, 101, Blanks},
    {676, 13, Blanks},
    {689, 12, Const, "</T20202000>"},
};

const layout::Table kPaginas[] = {{"página 1", 700, kPagina1}, {"página 2", 700, kPagina2}};

// The rate code is held in this field, which is named after position 127, where the file writes
// it.
const QString kTipoGravamen = QStringLiteral("DA_3_POS_127");

// A tax-rate code of one rate ("00000" to "00030") or of two ("04/25", "20/25", "25/30"),
// as the formulas count it.
constexpr double kUnTipo = 1;

// "00025" counts as one rate; "04/25" does not.
bool unTipo(const QString& codigo) {
    return codigo.startsWith(u"000");
}

// Only the rate field is mapped this way: a two-rate code gives 2, and anything else gives 1.
double valorTexto(const QString& campo, const QString& texto) {
    return campo == kTipoGravamen && !unTipo(texto) ? 2 : kUnTipo;
}

// Box 03: with 01 = 10000 and 02 = 500, 1800 - 500 gives 1300.
double anticipo(std::span<const double> v) {
    return 0.18 * v[0] - v[1];
}

// Box 13 := 04 + 38 - 39.
double basePrevia(std::span<const double> v) {
    // With 04 = 1000, 38 = 200 and 39 = 50, box 13 is 1150.
    return v[0] + v[1] - v[2];
}

// Box 16, one rate only: 13 - 14 - 44 + 45 - 46.
double baseUnTipo(std::span<const double> v) {
    // Here v[0] is the rate count from valorTexto. With 13 = 1150, 14 = 100 and 46 = 50, box 16 is
    // 1000; with two rates it is 0.
    return v[0] == kUnTipo ? v[1] - v[2] - v[3] + v[4] - v[5] : 0;
}

// Box 19, two rates only: 13 - 14 - 44.
double baseDosTipos(std::span<const double> v) {
    // This mirrors baseUnTipo: for one rate, box 19 is 0, so the formulas fill only one of boxes
    // 16 and 19.
    return v[0] == kUnTipo ? 0 : v[1] - v[2] - v[3];
}

// Box 18 := 16 x 17 / 100 + 47 - 40 + 48 - 49.
double resultadoUnTipo(std::span<const double> v) {
    // With 16 = 1000, 17 = 18 and the rest at 0, box 18 is 180.
    return v[0] * v[1] / 100 + v[2] - v[3] + v[4] - v[5];
}

// Box 26 := 22 + 25 + 50 - 42 + 51 - 52.
double resultadoDosTipos(std::span<const double> v) {
    // With 22 = 90, 25 = 60 and the rest at 0, box 26 is 150.
    return v[0] + v[1] + v[2] - v[3] + v[4] - v[5];
}

// Box 32: the method's previous result less 27, 28, 30 and 31; then, when box 29 holds the
// share of operations in the common territory, that share of it.
double resultado(std::span<const double> v) {
    // v[0] picks box 18 for one rate or box 26 for two. subspan(3, 4) takes the four entries for
    // boxes 27, 28, 30 and 31.
    const double previo = (v[0] == kUnTipo ? v[1] : v[2]) - formula::sum(v.subspan(3, 4));
    // With 18 = 180 and those four summing to 30, the result is 150. With 29 = 80 it becomes 120,
    // and with 29 = 0 it stays 150.
    return v[7] != 0 ? previo * v[7] / 100 : previo;
}

// Every computed input appears earlier in the list, and kTipoGravamen leads the inputs of each
// formula that depends on the rate count.
const ComputedBox kCalculadas[] = {
    {"LIQA03", {"LIQA01", "LIQA02"}, anticipo},
    {"LIQB38", {"LIQB05", "LIQB07"}, formula::sum},
    {"LIQB39", {"LIQB06", "LIQB37", "LIQB08"}, formula::sum},
    {"LIQB13", {"LIQB04", "LIQB38", "LIQB39"}, basePrevia},
    {"LIQB16",
     {kTipoGravamen, "LIQB13", "LIQB14", "LIQB44", "LIQB45", "LIQB46"},
     baseUnTipo,
     ComputedBox::TypedOver},
    {"LIQB19", {kTipoGravamen, "LIQB13", "LIQB14", "LIQB44"}, baseDosTipos, ComputedBox::TypedOver},
    {"LIQB18", {"LIQB16", "LIQB17", "LIQB47", "LIQB40", "LIQB48", "LIQB49"}, resultadoUnTipo},
    {"LIQB22", {"LIQB20", "LIQB21"}, formula::percentage},
    {"LIQB23", {"LIQB19", "LIQB20"}, formula::difference, ComputedBox::TypedOver},
    {"LIQB25", {"LIQB23", "LIQB24"}, formula::percentage},
    {"LIQB26",
     {"LIQB22", "LIQB25", "LIQB50", "LIQB42", "LIQB51", "LIQB52"},
     resultadoDosTipos,
     ComputedBox::TypedOver},
    {"LIQB32",
     {kTipoGravamen, "LIQB18", "LIQB26", "LIQB27", "LIQB28", "LIQB30", "LIQB31", "LIQB29"},
     resultado},
    {"LIQB34", {"LIQB32"}, formula::copy},
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kArticulo402 = {
    "A) CÁLCULO DEL PAGO FRACCIONADO: MODALIDAD ARTÍCULO 40.2 LIS",
    {},
    {{"Base de cálculo del pago fraccionado", {"01"}},
     {"Resultado de la anterior o anteriores autoliquidaciones del mismo concepto, ejercicio y "
      "período (sólo en caso de autoliquidación complementaria)",
      {"02"}},
     {"Importe a ingresar (18% de [01] - [02])", {"03"}}},
};

const BoxGroup kBaseImponible = {
    "B) CÁLCULO DEL PAGO FRACCIONADO: MODALIDAD ARTÍCULO 40.3 LIS",
    {"Aumentos", "Disminuciones"},
    {{"Resultado contable (después del IS)", {"04"}},
     {"Corrección por Impuesto sobre Sociedades", {"05", "06"}},
     {"30% de la amortización contable", {"", "37"}},
     {"Otras correcciones al resultado contable", {"07", "08"}},
     {"Total correcciones al resultado contable", {"38", "39"}},
     {"Base imponible previa", {"13"}},
     {"Reserva de capitalización no aplicada", {"", "44"}},
     {"Compensación de bases imponibles negativas de períodos anteriores", {"", "14"}},
     {"Reserva de nivelación", {"45", "46"}}},
};

const BoxGroup kEntidadesUnTipo = {
    "B.1) Entidades con un único tipo de gravamen",
    {"Aumentos", "Disminuciones"},
    {{"Base del pago fraccionado", {"16"}},
     {"Porcentaje", {"17"}},
     {"Dotaciones art. 11.12 LIS (cooperativas)", {"47"}},
     {"Compensación de cuotas negativas (cooperativas)", {"", "40"}},
     {"Reserva de nivelación convertida a cuota", {"48", "49"}},
     {"Resultado previo", {"18"}}},
};

const BoxGroup kEntidadesDosTipos = {
    "B.2) Entidades con más de un tipo de gravamen",
    {"Base", "Porcentaje", "Cuota"},
    {{"Base del pago fraccionado", {"19"}},
     {"Base al tipo 1", {"20", "21", "22"}},
     {"Base al tipo 2", {"23", "24", "25"}},
     {"Dotaciones art. 11.12 LIS (cooperativas)", {"", "", "50"}},
     {"Compensación de cuotas negativas (cooperativas)", {"", "", "42"}},
     {"Reserva de nivelación convertida a cuota: aumentos", {"", "", "51"}},
     {"Reserva de nivelación convertida a cuota: disminuciones", {"", "", "52"}},
     {"Resultado previo", {"", "", "26"}}},
};

const BoxGroup kResultado = {
    "Resultado",
    {},
    {{"Bonificaciones", {"27"}},
     {"Retenciones e ingresos a cuenta", {"28"}},
     {"Porcentaje de operaciones en territorio común", {"29"}},
     {"Pagos fraccionados anteriores", {"30"}},
     {"Resultado de la anterior o anteriores autoliquidaciones (sólo complementaria)", {"31"}},
     {"Resultado", {"32"}},
     {"Mínimo a ingresar (sólo para empresas con CN igual o superior a 10 millones de euros)",
      {"33"}},
     {"Cantidad a ingresar (mayor de claves [32] y [33])", {"34"}}},
};

const Ficha kFicha = {
    "Pago Fraccionado  impuesto sobre Sociedades - MODELO 202",
    {{"Liquidación (4)", {&kArticulo402}},
     {"Liquidación artículo 40.3 LIS", {&kBaseImponible, &kEntidadesUnTipo}},
     {"Liquidación artículo 40.3 LIS (continuación)", {&kEntidadesDosTipos, &kResultado}}},
    {"A ingresar", "Domiciliacion del ingreso", "Ingreso en C.C.T.",
     "Negativa/Sin actividad/Resultado cero"},
    {"I", "U", "G", "N"},
    "Período a declarar",
};

} // namespace

namespace {

// The agency's design of 2018: a later year needs a design of its own.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .hasta = QDate(2018, 12, 31),
    .version = QStringLiteral("1.0b"),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

// The P matches the constant at position 108. Boxes 34 and 03 are both listed as result boxes, one
// for each method, and valorTexto fills the slot that model 130 leaves as nullptr.
const PeriodicReturn::Model TDMM202::kModelo = {
    QStringLiteral("202"),
    QStringLiteral("T_MOD202"),
    periods::kPagosSociedades,
    QStringLiteral("P"),
    QStringLiteral("No se ha podido crear el archivo Mod202.TXT"),
    kDisenos,
    {"34", "03"},
    &creaModulo<TDMM202>,
    valorTexto,
};

TDMM202::TDMM202(TDMMain& main) : PeriodicReturn(main, kModelo) {}

void TDMM202::QMaestroNewRecord() {
    InicializaCampos();
    // The start date defaults to 1 January of the fiscal year, so ejercicio 2018 gives 01/01/2018.
    campo(QStringLiteral("D2_FECHA_INICIO")).setAsDate(QDate(ejercicio(), 1, 1));
    for (const char* indicador :
         {"DA_3_LEY_49_2002", "DA_3_LEY_11_2009", "DA_3_POS_123", "DA_3_POS_124", "DA_3_POS_125",
          "DA_3_POS_126", "DA_3_POS_132", "DA_3_POS_133"})
        campo(QLatin1String(indicador)).setAsInteger(0);
    // 00025 is a one-rate code, so box 16 is the box the formulas fill, and the file gets 25 at
    // position 127.
    campo(kTipoGravamen).setAsString(QStringLiteral("00025"));
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("U"));
}

// Class scope is searched before the namespace, so this calls the member resultado() and not the
// box-32 formula of the same name.
double TDMM202::Importe() const {
    return resultado().importe;
}

namespace {

// Blanks for no rate, the rate's two digits for one, the code itself for two.
QString tipoDeGravamen(const LayoutWriter& record, const layout::Row& row) {
    // The code is read from the writer's record rather than from the form's fields.
    const QString codigo = record.value(kTipoGravamen).asString();
    if (!unTipo(codigo))
        return UUtiles::RellenaDerecha(codigo, row.length);
    // "00000" gives an empty value and "00030" gives "30"; UUtiles::RellenaDerecha then brings
    // each one to row.length, which is 5.
    return UUtiles::RellenaDerecha(codigo == u"00000" ? QString() : codigo.mid(3, 2), row.length);
}

} // namespace

QChar TDMM202::clase() {
    // DC_6 is the page-2 mark at position 527. A value of 1 gives C, and any other value gives O.
    return campo(QStringLiteral("DC_6")).asInteger() == 1 ? u'C' : u'O';
}
