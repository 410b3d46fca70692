/*
 * Describes model 303 for the file writer and the forms, and binds the return to its data.
 * Fixed-width row tables give each page of the record position by position, computed boxes derive
 * quotas and totals from other boxes, and the settlement columns, indicators and box groups tie
 * the accounting's settlement row and the screens to the return's boxes. TDMM300 keeps three data
 * sets: the return in QMaestro; the fourth quarter's row in QDetalle4T, which has QMaestro as its
 * master and is posted before it; and the settlement in xDatosConta, whose parameters are read
 * from the return each time it opens. AsignaCasillas copies the settlement into the boxes, and the
 * change handlers keep TIPO, IBAN and the complementary boxes in step with boxes 71 and 801. The
 * rule functions at the end decide, while the record is written, the cells that depend on the
 * period and on the fourth quarter's row.
 */
#include "returns/periodic/TDMM300.h"

#include "config/TDMMain.h"
#include "db/Value.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/Ficha.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/UUtiles.h"

namespace {

using enum layout::Kind;

// The rule functions are declared here because the row tables below name them; they are defined at
// the end of this namespace.
QString simplificado(const LayoutWriter& record, const layout::Row&);
QString ultimoPeriodo(const LayoutWriter& record, const layout::Row&);
QString actividad(const LayoutWriter& record, const layout::Row& row);
QString cuartoTrimestre(const LayoutWriter& record, const layout::Row&);

// Each row gives its start position, its width, its kind and its source field or constant, and
// each row starts where the one before it ends: for example 126 + 17 = 143. The last row, 1431 +
// 12 - 1, ends at 1442, the length given to page 1 in both page sets.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T30301000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 2, Text, "PERIODO"},
    {109, 1, Count, "RDM"},
    {110, 1, Rule, "simplificado", simplificado},
    {111, 1, Count, "ES_CONJUNTA"},
    {112, 1, Count, "ES_CONCURSO_ACREEDORES"},
    {113, 8, Date, "FECHA_CONCURSO"},
    {121, 1, Text, "AUTO_CONCURSO"},
    {122, 1, Count, "RECC"},
    {123, 1, Count, "DESTINATARIO_CC"},
    {124, 1, Count, "ES_PRORRATA"},
    {125, 1, Count, "REVOCA_PRORRATA"},
    {126, 17, Amount, "C301", "01"},
    {143, 5, Percent, "C302", "02", "C301"}, // rate, declared with its base
    {148, 17, Amount, "C303", "03"},
    {165, 17, Amount, "C304", "04"},
    {182, 5, Percent, "C305", "05", "C304"}, // rate, declared with its base
    {187, 17, Amount, "C306", "06"},
    {204, 17, Amount, "C307", "07"},
    {221, 5, Percent, "C308", "08", "C307"}, // rate, declared with its base
    {226, 17, Amount, "C309", "09"},
    {243, 17, Amount, "C310", "10"},
    {260, 17, Amount, "C311", "11"},
    {277, 17, Amount, "C312", "12"},
    {294, 17, Amount, "C313", "13"},
    {311, 17, Amount, "C314", "14"},
    {328, 17, Amount, "C315", "15"},
    {345, 17, Amount, "C316", "16"},
    {362, 5, Percent, "C317", "17", "C316"}, // rate, declared with its base
    {367, 17, Amount, "C318", "18"},
    {384, 17, Amount, "C319", "19"},
    {401, 5, Percent, "C320", "20", "C319"}, // rate, declared with its base
    {406, 17, Amount, "C321", "21"},
    {423, 17, Amount, "C322", "22"},
    {440, 5, Percent, "C323", "23", "C322"}, // rate, declared with its base
    {445, 17, Amount, "C324", "24"},
    {462, 17, Amount, "C325", "25"},
    {479, 17, Amount, "C326", "26"},
    {496, 17, Amount, "C327", "27"},
    {513, 17, Amount, "C328", "28"},
    {530, 17, Amount, "C329", "29"},
    {547, 17, Amount, "C330", "30"},
    {564, 17, Amount, "C331", "31"},
    {581, 17, Amount, "C332", "32"},
    {598, 17, Amount, "C333", "33"},
    {615, 17, Amount, "C334", "34"},
    {632, 17, Amount, "C335", "35"},
    {649, 17, Amount, "C336", "36"},
    {666, 17, Amount, "C337", "37"},
    {683, 17, Amount, "C338", "38"},
    {700, 17, Amount, "C339", "39"},
    {717, 17, Amount, "C340", "40"},
    {734, 17, Amount, "C341", "41"},
    {751, 17, Amount, "C342", "42"},
    {768, 17, Amount, "C343", "43"},
    {785, 17, Amount, "C344", "44"},
    {802, 17, Amount, "C345", "45"},
    {819, 17, Amount, "C346", "46"},
    {836, 1, Rule, "ultimo periodo", ultimoPeriodo},
    {837, 1, Const, "2"},
    {838, 1, Const, "2"},
    {839, 579, Blanks},
    {1418, 13, Blanks},
    {1431, 12, Const, "</T30301000>"},
};

// The fourth quarter's information, inside page 3.
const layout::Row kBloque4T[] = {
    {1, 1, Text, "CLAVE_AP"},
    {2, 4, Text, "EPIGRAFE_AP"},
    {6, 5, Rule, "actividad IAE1", actividad},
    {11, 5, Rule, "actividad IAE2", actividad},
    {16, 5, Rule, "actividad IAE3", actividad},
    {21, 5, Rule, "actividad IAE4", actividad},
    {26, 5, Rule, "actividad IAE5", actividad},
    {31, 1, Mark, "MOD347"},
    {32, 17, Amount, "C080", "80"},
    {49, 17, Amount, "C081", "81"},
    {66, 17, Amount, "C082", "93"},
    {83, 17, Amount, "C083", "83"},
    {100, 17, Amount, "C084", "84"},
    {117, 17, Amount, "C085", "85"},
    {134, 17, Amount, "C086", "86"},
    {151, 17, Amount, "C087", "79"},
    {168, 17, Amount, "C088", "88"},
    {185, 1, Const, "0"},
};

// What stands there on any other period, or without the information.
const layout::Row kRelleno4T[] = {
    {1, 5, Const, "0    "},
    {6, 5, Const, "0    "},
    {11, 5, Const, "0    "},
    {16, 5, Const, "0    "},
    {21, 5, Const, "0    "},
    {26, 5, Const, "0    "},
    {31, 1, Blanks},
    {32, 154, Zeros},
};

// The filler first: a block that reads as both is the filler.
const layout::Table kCuartoTrimestre[] = {
    {"relleno del 4º trimestre", 185, kRelleno4T},
    {"información del 4º trimestre", 185, kBloque4T},
};

// The body of page 3 that both years share. It ends at 538 + 122 - 1 = 659, and the closing rows
// for each year start at 660. The fourth quarter's cell at 353 is 185 wide, the width of both
// tables in kCuartoTrimestre, so the rule can write either table into the same span.
const layout::Row kPagina3[] = {
    {1, 11, Const, "<T30303000>"},
    {12, 17, Amount, "C359", "59"},
    {29, 17, Amount, "C360", "60"},
    {46, 17, Amount, "C361", "61"},
    {63, 17, Amount, "C362", "62"},
    {80, 17, Amount, "C363", "63"},
    {97, 17, Amount, "C374", "74"},
    {114, 17, Amount, "C375", "75"},
    {131, 17, Amount, "C376", "76"},
    {148, 17, Amount, "C364", "64"},
    {165, 5, Percent, "C365", "65"},
    {170, 4, Zeros},
    {174, 17, Amount, "C366", "66"},
    {191, 17, Amount, "C377", "77"},
    {208, 17, Amount, "C367", "67"},
    {225, 17, Amount, "C368", "68"},
    {242, 17, Amount, "C369", "69"},
    {259, 17, Amount, "C370", "70"},
    {276, 17, Amount, "C371", "71"},
    {293, 1, Mark, "C801"},
    {294, 13, Text, "C802"},
    {307, 1, Mark, "MA"},
    {308, 11, Blanks},
    layout::Row{319, 34, Text, "IBAN"}.requiredWhen(
        "TIPO", "D|U", "una devolución o una domiciliación necesita la cuenta"),
    {353, 185, Rule, "cuarto trimestre", cuartoTrimestre, kCuartoTrimestre},
    {538, 122, Zeros},
};

// The closing rows for 2018, 468 blanks from 660 to 1127. The 2019 closing splits the same span
// into 5 zeros and 463 blanks, so both closings end their tag at 1139, the length given to page 3.
const layout::Row kCierrePagina3De2018[] = {
    {660, 468, Blanks},
    {1128, 12, Const, "</T30303000>"},
};

// From 2019 the agency's table has the share of the common territory, box 107, a number.
const layout::Row kCierrePagina3De2019[] = {
    {660, 5, Zeros},
    {665, 463, Blanks},
    {1128, 12, Const, "</T30303000>"},
};

// The two versions of page 3 differ only from position 660 on; the body rows come from kPagina3 in
// both.
constexpr auto kPagina3De2018 = layout::join(kPagina3, kCierrePagina3De2018);
constexpr auto kPagina3De2019 = layout::join(kPagina3, kCierrePagina3De2019);

// Both page sets use the same page 1; only the closing of page 3 tells them apart. 2018's design
// is bound to kPaginas2018, and the 2019 and 2020 designs are bound to kPaginas2019.
const layout::Table kPaginas2018[] = {{"página 1", 1442, kPagina1},
                                      {"página 3", 1139, kPagina3De2018}};
const layout::Table kPaginas2019[] = {{"página 1", 1442, kPagina1},
                                      {"página 3", 1139, kPagina3De2019}};

// Box 69 := 66 + 77 - 67 + 68.
double resultado(std::span<const double> v) {
    // The inputs arrive in the order that the C369 entry lists them, C366, C377, C367 and C368, so
    // v[2] is the compensation that gets subtracted. For example, 66 = 1000, 77 = 50, 67 = 200 and
    // 68 = 0 give 850.
    return v[0] + v[1] - v[2] + v[3];
}

// Box 88 := 80 + 81 + 93 + 83 + 84 + 85 + 86 - 79.
double volumen(std::span<const double> v) {
    // The inputs follow the order of the C088 entry: the first seven are C080 to C086, which stand
    // for boxes 80, 81, 93, 83, 84, 85 and 86, and v[7] is C087, box 79. For example, seven boxes
    // of 100 and a box 79 of 50 give 650.
    return formula::sum(v.first(7)) - v[7];
}

// Each entry gives the target box, its input boxes in the order the function reads them, the
// function and, in some entries, a flag. The entries are listed so that each target comes after
// the targets it uses: C327 uses C303 to C324 from above, C346 uses C327 and C345, and C371 uses
// C369.
const ComputedBox kCalculadas[] = {
    {"C303", {"C301", "C302"}, formula::percentage, ComputedBox::Quota},
    {"C306", {"C304", "C305"}, formula::percentage, ComputedBox::Quota},
    {"C309", {"C307", "C308"}, formula::percentage, ComputedBox::Quota},
    {"C318", {"C316", "C317"}, formula::percentage, ComputedBox::Quota},
    {"C321", {"C319", "C320"}, formula::percentage, ComputedBox::Quota},
    {"C324", {"C322", "C323"}, formula::percentage, ComputedBox::Quota},
    // Total accrued quota.
    {"C327",
     {"C303", "C306", "C309", "C311", "C313", "C315", "C318", "C321", "C324", "C326"},
     formula::sum},
    // Total to deduct.
    {"C345",
     {"C329", "C331", "C333", "C335", "C337", "C339", "C341", "C342", "C343", "C344"},
     formula::sum},
    {"C346", {"C327", "C345"}, formula::difference},
    {"C364", {"C346", "C376"}, formula::sum, ComputedBox::TypedOver},
    {"C366", {"C364", "C365"}, formula::percentage, ComputedBox::TypedOver},
    {"C369", {"C366", "C377", "C367", "C368"}, resultado},
    {"C371", {"C369", "C370"}, formula::difference},
};

// Computed over the fourth quarter's data set rather than the return: the constructor hands this
// table to calculadas4T_ together with QDetalle4T.
const ComputedBox kCalculadas4T[] = {
    {"C088", {"C080", "C081", "C082", "C083", "C084", "C085", "C086", "C087"}, volumen},
};

// The settlement's columns and the boxes they fill, in the settlement's order: each base
// before its quota, so that the settled quota stands over the one computed from the rate.
const std::pair<const char*, const char*> kCaptura[] = {
    {"BASE1", "C301"},
    {"CUOTA1", "C303"},
    {"BASE2", "C304"},
    {"CUOTA2", "C306"},
    {"BASE3", "C307"},
    {"CUOTA3", "C309"},
    {"BASE_REC1", "C316"},
    {"CUOTA_REC1", "C318"},
    {"BASE_REC2", "C319"},
    {"CUOTA_REC2", "C321"},
    {"BASE_REC3", "C322"},
    {"CUOTA_REC3", "C324"},
    {"BASE_ADQ_CEE", "C310"},
    {"CUOTA_ADQ_CEE", "C311"},
    {"BASE_ISP", "C312"},
    {"CUOTA_ISP", "C313"},
    {"BASE_DEV_INCOBRABLE", "C314"},
    {"CUOTA_DEV_INCOBRABLE", "C315"},
    {"BASE_REC_INCOBRABLE", "C325"},
    {"CUOTA_REC_INCOBRABLE", "C326"},
    {"BASE_OP_INT", "C328"},
    {"CUOTA_OP_INT", "C329"},
    {"BASE_OP_BIENES_INV", "C330"},
    {"CUOTA_OP_BIENES_INV", "C331"},
    {"BASE_IMPOR_BIENES", "C332"},
    {"CUOTA_IMPOR_BIENES", "C333"},
    {"BASE_IMPOR_INVERSION", "C334"},
    {"CUOTA_IMPOR_INVERSION", "C335"},
    {"BASE_CEE_BIENSER", "C336"},
    {"CUOTA_CEE_BIENSER", "C337"},
    {"BASE_CEE_INVERSION", "C338"},
    {"CUOTA_CEE_NVERSION", "C339"},
    {"BASE_REC_DEDUCIONES", "C340"},
    {"CUOTA_REC_DEDUCIONES", "C341"},
    {"CUOTA_COMP_AGP", "C342"},
    {"CUOTA_REG_INVERSION", "C343"},
    {"CUOTA_REG_PRORRATA", "C344"},
    {"ENTREGAS_CEE_BYS", "C359"},
    {"EXPORTACIONES", "C360"},
    {"OPERACIONES_ISP", "C361"},
    {"BASE_ENTREGAS_RECC", "C362"},
    {"CUOTAS_ENTREGAS_RECC", "C363"},
    {"BASES_SOPORTADA_RECC", "C374"},
    {"CUOTAS_SOPORTADA_RECC", "C375"},
    {"COMPENSAR_ANT", "C367"},
};

// The settlement's indicators: copied only when set, so an answer given stays.
const std::pair<const char*, const char*> kIndicadores[] = {
    {"RDM", "RDM"},
    {"RECC", "RECC"},
    {"DESTINATARIO_CC", "DESTINATARIO_CC"},
    {"PRORRATA", "ES_PRORRATA"},
};

// The answers of the identification, 1 yes and 2 no.
const char* const kPreguntas[] = {"RDM", "SOLO_SIMPLIFICADO", "ES_CONJUNTA",
                                  "ES_CONCURSO_ACREEDORES", "RECC", "DESTINATARIO_CC",
                                  "ES_PRORRATA", "REVOCA_PRORRATA"};

// The constructor joins each name to CLAVE_ and EPIGRAFE_ to know which fields to watch. In the
// record, IAE1 to IAE5 go through the actividad rule, and AP's key and epigraph are written as
// plain text cells.
const char* const kActividades[] = {"AP", "IAE1", "IAE2", "IAE3", "IAE4", "IAE5"};


// The PERIODO value of the fourth quarter. The detail's insert guard, the defaults of a new detail
// row and the rules ultimoPeriodo and cuartoTrimestre all compare against it.
const QString kCuarto = QStringLiteral("4T");

// The form: its pages of box groups and its kinds of declaration.
const char* const kGeneral = "Régimen general";
// Shared labels: each one heads three rows of kDevengado, one for each of the rows with a rate.
const char* const kRecargo = "Recargo equivalencia";

// Each row lists its boxes under the three columns: base, rate and quota. An empty string leaves a
// cell without a box, as for boxes 10 and 11, which have no rate, and for the total, which has
// only box 27.
const BoxGroup kDevengado = {
    "IVA devengado",
    {"Base imponible", "Tipo %", "Cuota"},
    {{kGeneral, {"01", "02", "03"}},
     {kGeneral, {"04", "05", "06"}},
     {kGeneral, {"07", "08", "09"}},
     {"Adquisiciones intracomunitarias de bienes y servicios", {"10", "", "11"}},
     {"Otras operaciones con inversión del sujeto pasivo (excepto adq. intracom.)",
      {"12", "", "13"}},
     {"Modificación bases y cuotas", {"14", "", "15"}},
     {kRecargo, {"16", "17", "18"}},
     {kRecargo, {"19", "20", "21"}},
     {kRecargo, {"22", "23", "24"}},
     {"Modificaciones bases y cuotas del recargo de equivalencia", {"25", "", "26"}},
     {"Total cuota devengada ( [03] + [06] + [09] + [11] + [13] + [15] + [18] + [21] + [24] + "
      "[26] )",
      {"", "", "27"}}},
};

// Two columns, base and quota. Rows with only a quota, from box 42 on, leave the base empty.
const BoxGroup kDeducciones = {
    "IVA deducible",
    {"Base imponible", "Cuota"},
    {{"Por cuotas soportadas en operaciones interiores corrientes", {"28", "29"}},
     {"Por cuotas soportadas en operaciones interiores con bienes de inversión", {"30", "31"}},
     {"Por cuotas soportadas en las importaciones de bienes corrientes", {"32", "33"}},
     {"Por cuotas soportadas en las importaciones de bienes de inversión", {"34", "35"}},
     {"En adquisiciones intracomunitarias de bienes y servicios corrientes", {"36", "37"}},
     {"En adquisiciones intracomunitarias de bienes de inversión", {"38", "39"}},
     {"Rectificación de deducciones", {"40", "41"}},
     {"Compensaciones Régimen Especial A.G. y P.", {"", "42"}},
     {"Regularización bienes de inversión", {"", "43"}},
     {"Regularización por aplicación del porcentaje definitivo de prorrata", {"", "44"}},
     {"Total a deducir ( [29] + [31] + [33] + [35] + [37] + [39] + [41] + [42] + [43] + [44] )",
      {"", "45"}},
     {"Resultado régimen general ( [27] - [45] )", {"", "46"}}},
};

// Rows 59 to 61 list a single box against the two headings, while the cash-criterion rows list a
// base and a quota.
const BoxGroup kInformacion = {
    "Información adicional",
    {"Base imponible", "Cuota"},
    {{"Entregas intracomunitarias de bienes y servicios", {"59"}},
     {"Exportaciones y operaciones asimiladas", {"60"}},
     {"Operaciones no sujetas o con inversión del sujeto pasivo que originan el derecho a "
      "deducción",
      {"61"}},
     {"Entregas de bienes y prestaciones de servicios en régimen especial del criterio de caja "
      "que hubieran devengado por aplicación de la regla general",
      {"62", "63"}},
     {"Adquisiciones de bienes y servicios en régimen especial del criterio de caja que "
      "hubieran devengado por aplicación de la regla general",
      {"74", "75"}}},
};

// No column headings, and one box per row. The labels give the same arithmetic as the entries of
// kCalculadas for boxes 64, 69 and 71.
const BoxGroup kResultado = {
    "Resultado",
    {},
    {{"Regularización cuotas art. 80.Cinco.5ª LIVA", {"76"}},
     {"Suma de resultados ( [46] + [76] )", {"64"}},
     {"% Atribuible a la Administración del Estado", {"65"}},
     {"Atribuible a la Administración del Estado", {"66"}},
     {"IVA a la importación liquidado por la Aduana pendiente de ingreso", {"77"}},
     {"Cuotas a compensar de periodos anteriores", {"67"}},
     {"Resultado de la regularización anual (sólo tributación conjunta con las Diputaciones "
      "Forales)",
      {"68"}},
     {"Resultado ( [66] + [77] - [67] + [68] )", {"69"}},
     {"A deducir (exclusivamente en caso de autoliquidación complementaria)", {"70"}},
     {"Resultado de la liquidación ( [69] - [70] )", {"71"}}},
};

// The fourth quarter's page is the detail's, outside the return's record.
const Ficha kFicha = {
    "Impuesto sobre el valor añadido - MODELO 303. Autoliquidación",
    {{"IVA Devengado (3)", {&kDevengado}},
     {"IVA Deducciones (3)", {&kDeducciones}},
     {"R&esultado (3)", {&kInformacion, &kResultado}}},
    {"A ingresar", "Resultado cero/Sin actividad", "A compensar", "Solicitud de devolución",
     "Domiciliacion del ingreso", "Cuenta corriente tributaria-ingreso",
     "Cuenta corriente tributaria-devolucion"},
    {"I", "N", "C", "D", "U", "G", "V"},
    "Seleccione período a declarar",
};

} // namespace

// The fourth quarter's volume of operations, boxes of the detail.
const BoxGroup TDMM300::kVolumen4T = {
    "Volumen de operaciones",
    {},
    {{"Operaciones en régimen general", {"80"}},
     {"Operaciones en régimen especial del criterio de caja conforme a la Ley del IVA", {"81"}},
     {"Entregas intracomunitarias de bienes y servicios exentas", {"93"}},
     {"Operaciones exentas sin derecho a deducción", {"83"}},
     {"Operaciones no sujetas por reglas de localización o con inversión del sujeto pasivo",
      {"84"}},
     {"Entregas de bienes objeto de instalación o montaje en otros Estados miembros", {"85"}},
     {"Operaciones en régimen simplificado", {"86"}},
     {"Entregas de bienes inmuebles, operaciones financieras y relativas al oro de inversión "
      "no habituales",
      {"79"}},
     {"Total volumen de operaciones (Art. 121 Ley IVA) (80+81+93+83+84+85+86-79)", {"88"}}},
};

namespace {

// The agency's designs: 2018's; 2020's, of the same pages, serves 2019 too, and its 2019
// one, which 2020's replaced, is written when asked for by name.
const Design kDisenos[] = {
    {.nombre = QStringLiteral("2018"),
     .hasta = QDate(2018, 12, 31),
     .version = QStringLiteral("1.0"),
     .paginas = kPaginas2018,
     .calculadas = kCalculadas,
     .ficha = &kFicha},
    {.nombre = QStringLiteral("2020"),
     .desde = QDate(2019, 1, 1),
     .hasta = QDate(2020, 12, 31),
     .version = QStringLiteral("1.0"),
     .paginas = kPaginas2019,
     .calculadas = kCalculadas,
     .ficha = &kFicha},
    {.nombre = QStringLiteral("2019"),
     .desde = QDate(2019, 1, 1),
     .hasta = QDate(2019, 12, 31),
     .version = QStringLiteral("1.0"),
     .paginas = kPaginas2019,
     .calculadas = kCalculadas,
     .ficha = &kFicha},
};

} // namespace

// The carry-forward entry ties in with QMaestroC371Change: a result whose cents are not above zero
// sets TIPO to "C", and a return of that type is the one whose result goes into box 67 of the next
// period.
const PeriodicReturn::Model TDMM300::kModelo = {
    QStringLiteral("303"),
    QStringLiteral("T_MOD303"),
    periods::kTrimestresYMeses,
    QString(),
    QStringLiteral("No se puede crear el fichero de impresión MOD303.TXT"),
    kDisenos,
    {"71"},
    &creaModulo<TDMM300>,
    nullptr,
    PeriodicReturn::Model::Presentacion::Telematica,
    {},
    {},
    // A result to compensate is box 67 of the next period.
    PeriodicReturn::Model::Arrastre{"C", "C367"},
};

// The order here matters. The field handlers and master events are set up first, then the detail's
// SQL, master link and events, and last the settlement's parameter hook.
TDMM300::TDMM300(TDMMain& main, const Design* diseno)
    : PeriodicReturn(main, kModelo, diseno), QDetalle4T(main.Database, TLocal),
      calculadas4T_(QDetalle4T, kCalculadas4T) {
    // Each change to box 71 recomputes TIPO and IBAN, and each change to box 801 clears the
    // complementary data when the mark is 0.
    QMaestro.onFieldChange({QStringLiteral("C371")}, [this](db::Field&) { QMaestroC371Change(); });
    QMaestro.onFieldChange({QStringLiteral("C801")}, [this](db::Field&) { QMaestroC801Change(); });
    // What is typed in the fourth quarter's page is saved with the return.
    QMaestro.beforePost.add([this](db::DataSet&) {
        // Only posted when it is being edited, so a browsed detail row is left alone when the
        // return is saved.
        if (QDetalle4T.editing())
            QDetalle4T.post();
    });
    // Opening the return opens the detail only if it is not already open, so reopening the return
    // does not reopen it.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        if (!QDetalle4T.active())
            QDetalle4T.open();
    });

    // The detail is selected by the return's three key fields. For each return at most one row is
    // expected, which QDetalle4TBeforeInsert enforces.
    QDetalle4T.setSelectSql(QStringLiteral("select * from T_MOD303_4T where contribuyente = "
                                           ":contribuyente and ejercicio = :ejercicio and "
                                           "periodo = :periodo"));
    // Rows are written to T_MOD303_4T keyed on the same three columns the select uses.
    setWriteSql(
        QDetalle4T, QStringLiteral("T_MOD303_4T"),
        {QStringLiteral("CONTRIBUYENTE"), QStringLiteral("EJERCICIO"), QStringLiteral("PERIODO")},
        KeyUpdate::Written);
    QDetalle4T.setMaster(&QMaestro);
    QDetalle4T.beforeInsert.add([this](db::DataSet&) { QDetalle4TBeforeInsert(); });
    QDetalle4T.onNewRecord.add([this](db::DataSet&) { QDetalle4TNewRecord(); });
    // Saving or deleting the fourth quarter's row runs the same after-post handling as saving the
    // return.
    QDetalle4T.afterPost.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    QDetalle4T.afterDelete.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    // The activity name is captured by value, because the QString built in each pass dies at the
    // end of that pass. Each lambda therefore refreshes the heading of its own activity when its
    // key or epigraph changes.
    for (const char* a : kActividades) {
        const QString actividad = QLatin1String(a);
        QDetalle4T.onFieldChange({QStringLiteral("CLAVE_") + actividad, QStringLiteral("EPIGRAFE_") + actividad},
                                 [this, actividad](db::Field&) { tituloActividad(QDetalle4T, actividad); });
    }
    addDataSet(QDetalle4T);
    alsoReads(QDetalle4T);

    // The settlement of the accounting company for the return's year and period. AsignaCasillas
    // reads only its first row.
    xDatosConta.setSelectSql(QStringLiteral(
        "select * from T_LIQUIDACIONES_IVA where empresa = :empresa and ejercicio = :ejercicio "
        "and periodo = :periodo"));
    // The parameters are set on each open, so the settlement always follows the year and PERIODO
    // in the return at that moment.
    xDatosConta.beforeOpen.add([this](db::DataSet&) {
        xDatosConta.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
        xDatosConta.setParam(QStringLiteral("EJERCICIO"), ejercicio());
        xDatosConta.setParam(QStringLiteral("PERIODO"), campo(QStringLiteral("PERIODO")).asString());
    });
}

// Runs after InicializaCampos, so the values below are the ones that stand in a new return.
void TDMM300::QMaestroNewRecord() {
    InicializaCampos();
    // Default rates for the three general-regime rows and the three equivalence-surcharge rows,
    // and 100 for box 65.
    for (const auto& [box, rate] : {std::pair{"C302", 21.0}, {"C305", 10.0}, {"C308", 4.0},
                                    {"C317", 5.2}, {"C320", 1.4}, {"C323", 0.5}, {"C365", 100.0}})
        campo(QLatin1String(box)).setAsFloat(rate);
    // With C801 at 0, clase() gives 'O'.
    campo(QStringLiteral("C801")).setAsInteger(0);
    campo(QStringLiteral("ESTADO")).setAsInteger(0);
    // "I" is the first declaration type in the form's list, "A ingresar".
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("I"));
    campo(QStringLiteral("MA")).setAsInteger(0);
    campo(QStringLiteral("PERIODO")).setAsString(QStringLiteral("00"));
    // Every question of the identification starts at 2, the "no" answer, so simplificado writes
    // "3" until someone answers.
    for (const char* pregunta : kPreguntas)
        campo(QLatin1String(pregunta)).setAsInteger(2);
    // A single blank, matching the one-position text cell at 121.
    campo(QStringLiteral("AUTO_CONCURSO")).setAsString(QStringLiteral(" "));
}

// The account read here is cached for this taxpayer as well, so ibanContribuyente does not read it
// again for the same taxpayer. SIN_ACTIVIDAD goes into the MA mark.
void TDMM300::DatosContribuyente() {
    leeContribuyente(QStringLiteral("select sin_actividad, iban from t_contribuyentes "
                                    "where contribuyente = :contribuyente"),
                     [this](db::Statement& row) {
                         const QString iban = row.field(QStringLiteral("IBAN")).asString();
                         iban_ = {campo(QStringLiteral("CONTRIBUYENTE")).asInteger(), iban};
                         campo(QStringLiteral("MA"))
                             .setAsInteger(row.field(QStringLiteral("SIN_ACTIVIDAD")).asInteger());
                         campo(QStringLiteral("IBAN")).setAsString(iban);
                     });
}

// The cache is keyed on the taxpayer number. A change of taxpayer reads again, and the same
// taxpayer reuses the account that was read before.
QString TDMM300::ibanContribuyente() {
    const int contribuyente = campo(QStringLiteral("CONTRIBUYENTE")).asInteger();
    if (!iban_ || iban_->first != contribuyente) {
        // The entry is stored with an empty account before the read, so a taxpayer whose read
        // fills nothing keeps an empty account and is not read again.
        iban_ = {contribuyente, QString()};
        leeContribuyente(QStringLiteral("select iban from t_contribuyentes "
                                        "where contribuyente = :contribuyente"),
                         [this](db::Statement& row) {
                             iban_->second = row.field(QStringLiteral("IBAN")).asString();
                         });
    }
    return iban_->second;
}

// An absent settlement gives 0 in every box it fills; the indicators keep their answers.
void TDMM300::AsignaCasillas() {
    // Moving to the first row and then testing eof tells whether the settlement has any row at
    // all. Only that first row is used.
    xDatosConta.first();
    const bool liquidado = !xDatosConta.eof();
    // Every box in kCaptura is written, with 0 when there is no settlement, so no amount from an
    // earlier read stays in the return.
    for (const auto& [columna, casilla] : kCaptura)
        campo(QLatin1String(casilla))
            .setAsFloat(liquidado ? xDatosConta.field(QLatin1String(columna)).asFloat() : 0);
    if (!liquidado)
        return;
    // A 0 in the settlement counts as unset and leaves the form's answer. For example, PRORRATA =
    // 1 sets ES_PRORRATA to 1, while PRORRATA = 0 keeps the 2 given by default.
    for (const auto& [columna, indicador] : kIndicadores)
        if (const int valor = xDatosConta.field(QLatin1String(columna)).asInteger(); valor != 0)
            campo(QLatin1String(indicador)).setAsInteger(valor);
}

// Decided on the cents the file declares, so that the noise of a sum does not make a
// zero result one to pay.
void TDMM300::QMaestroC371Change() {
    // A result of 0.004 gives zero cents, so TIPO becomes "C" and the account is cleared; a
    // negative result does the same. A result of 12.50 gives "I" and the taxpayer's account.
    const bool aIngresar = util::cents(campo(QStringLiteral("C371")).asFloat()) > 0;
    campo(QStringLiteral("TIPO")).setAsString(aIngresar ? QStringLiteral("I") : QStringLiteral("C"));
    if (aIngresar)
        campo(QStringLiteral("IBAN")).setAsString(ibanContribuyente());
    else
        campo(QStringLiteral("IBAN")).clear();
}

// When the complementary mark is off, box 802 is cleared and box 70 is set to 0, so C371 no longer
// receives an amount to deduct from an earlier return.
void TDMM300::QMaestroC801Change() {
    if (campo(QStringLiteral("C801")).asInteger() != 0)
        return;
    campo(QStringLiteral("C802")).clear();
    campo(QStringLiteral("C370")).setAsFloat(0);
}

// The row check comes first. A second insert is dropped quietly even in "4T", and only the first
// insert in any other period raises the error.
void TDMM300::QDetalle4TBeforeInsert() {
    if (!QDetalle4T.isEmpty()) {
        QDetalle4T.abandonInsert();
        return;
    }
    if (campo(QStringLiteral("PERIODO")).asString() != kCuarto)
        throw tributra::Error(QStringLiteral("Información solo para el 4º TRIMESTRE"));
}

// The key fields are copied from the return, with PERIODO fixed to "4T", so that the master link
// and the write SQL find the row. AP starts with a default key, epigraph and heading.
void TDMM300::QDetalle4TNewRecord() {
    InicializaCampos(QDetalle4T);
    QDetalle4T.field(QStringLiteral("CONTRIBUYENTE"))
        .setAsInteger(campo(QStringLiteral("CONTRIBUYENTE")).asInteger());
    QDetalle4T.field(QStringLiteral("EJERCICIO")).setAsInteger(ejercicio());
    QDetalle4T.field(QStringLiteral("PERIODO")).setAsString(kCuarto);
    QDetalle4T.field(QStringLiteral("MOD347")).setAsInteger(0);
    QDetalle4T.field(QStringLiteral("CLAVE_AP")).setAsString(QStringLiteral("3"));
    QDetalle4T.field(QStringLiteral("EPIGRAFE_AP")).setAsString(QStringLiteral("8612"));
    QDetalle4T.field(QStringLiteral("TITULO_AP"))
        .setAsString(QStringLiteral("ALQUILER DE LOCALES INDUSTRIALES"));
}

namespace {

// The agency's code for "no" is 3 here.
QString simplificado(const LayoutWriter& record, const layout::Row&) {
    // Any value other than 2 is written as its own digit: 1 gives "1" and 2 gives "3".
    const int valor = record.value(QStringLiteral("SOLO_SIMPLIFICADO")).asInteger();
    return valor == 2 ? QStringLiteral("3") : QString::number(valor);
}

// Asks the module that owns the record whether its fourth-quarter data set holds a row.
bool conCuartoTrimestre(const LayoutWriter& record) {
    return !record.module<TDMM300>().QDetalle4T.isEmpty();
}

// "0" everywhere but in the year's last period, where it tells whether the fourth
// quarter's information is there and whether model 347 is due.
QString ultimoPeriodo(const LayoutWriter& record, const layout::Row&) {
    // This rule takes "12" as well as "4T". For example, "4T" with a row and MOD347 = 1 gives "1",
    // with MOD347 = 0 it gives "2", and "3T" gives "0".
    const QString periodo = record.value(QStringLiteral("PERIODO")).asString();
    if ((periodo != kCuarto && periodo != u"12") || !conCuartoTrimestre(record))
        return QStringLiteral("0");
    return record.value(QStringLiteral("MOD347")).asInteger() == 1 ? QStringLiteral("1")
                                                                   : QStringLiteral("2");
}

// Index 1, the information block, is chosen only in "4T" and with a row; any other case writes the
// filler at index 0.
QString cuartoTrimestre(const LayoutWriter& record, const layout::Row&) {
    const bool informacion =
        record.value(QStringLiteral("PERIODO")).asString() == kCuarto && conCuartoTrimestre(record);
    return record.write(kCuartoTrimestre[informacion ? 1 : 0]);
}

// Key and heading of the activity the row names ("actividad IAE1"); an activity without a
// key is not declared, whatever its heading.
QString actividad(const LayoutWriter& record, const layout::Row& row) {
    // The heading's second word names the activity: "actividad IAE3" gives "IAE3", which reads
    // CLAVE_IAE3 and EPIGRAFE_IAE3.
    const QString actividad = QString::fromUtf8(row.source).section(u' ', 1);
    const QString clave = record.value(QStringLiteral("CLAVE_") + actividad).asString().trimmed();
    // A key of blanks is trimmed to empty and gives the same five positions as the filler.
    if (clave.isEmpty())
        return QStringLiteral("0    ");
    // The key is written in 1 position and the epigraph in 4, to fill the row's 5 positions.
    return UUtiles::RellenaDerecha(clave, 1) +
           UUtiles::RellenaDerecha(record.value(QStringLiteral("EPIGRAFE_") + actividad).asString(),
                                   4);
}

} // namespace

// Only a C801 of exactly 1 gives 'C'; 0 or any other value gives 'O'.
QChar TDMM300::clase() {
    return campo(QStringLiteral("C801")).asInteger() == 1 ? u'C' : u'O';
}
