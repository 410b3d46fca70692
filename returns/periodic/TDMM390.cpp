/*
 * Builds the annual VAT summary 390: the fixed-width pages of its earlier design, the formulas
 * that derive quotas and totals, the form tabs, and the code that fills the boxes from the year's
 * VAT register. AsignaCasillas drives the filling. It zeroes every box and runs emitida or
 * recibida on each register row, which gather cents per box in Sumas. It then writes the sums and
 * reconciles the deductible quota total into the design's adjust box. It copies the
 * intra-community and total boxes and ends with totalesCriterioCaja for cash-basis invoices not
 * yet accrued. recibidasDe picks the received-invoice boxes by the kDisenos entry in use.
 */
#include "returns/periodic/TDMM390.h"

#include "config/TDMMain.h"
#include "db/Statement.h"
#include "returns/LayoutWriter.h"
#include "returns/Periods.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM390Rules.h"
#include "util/Cents.h"
#include "util/Error.h"

#include <cmath>

namespace {

using enum layout::Kind;
using namespace vat390;

// The representative of a person or community of goods, or blanks without one.
const layout::Row kFilasRepresentante[] = {
    layout::Row{1, 9, Rule, "NIF", LayoutWriter::rightAligned}.taxNumber(),
    {10, 80, Text, "NOMBRE_COMPLETO"},
    {90, 2, Text, "SIGLAS"},
    {92, 17, Text, "DOMICILIO"},
    {109, 5, Text, "NUMERO"},
    {114, 2, Text, "ESCALERA"},
    {116, 2, Text, "PISO"},
    {118, 2, Text, "PUERTA"},
    {120, 9, Text, "TELEFONO"},
    {129, 20, Text, "MUNICIPIO"},
    {149, 15, Text, "PROVINCIA"},
    {164, 5, Text, "COD_POSTAL"},
};
// Both alternatives are 168 wide, the span that the REPRESENTANTE row on page 1 gives its rule, so
// either one fills places 466 to 633.
const layout::Row kSinRepresentante[] = {{1, 168, Blanks}};
const layout::Table kRepresentante[] = {
    {"sin representante", 168, kSinRepresentante},
    {"representante", 168, kFilasRepresentante},
};

// Starts are 1-based and each row begins where the last ended. For example, 466 + 168 = 634 for
// the first legal representative, and 961 + 204 = 1165 for the closing tag.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T39001000> "},
    {13, 1, Blanks},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 2, Blanks},
    {109, 2, Const, "00"},
    {111, 7, Blanks},
    {118, 3, Const, "000"},
    {121, 9, Blanks},
    {130, 2, Const, "02"},
    {132, 1, Rule, "RECC", siNo},
    {133, 1, Rule, "DESTINO_RECC", siNo},
    {134, 1, Count, "SUSTITUTIVA"},
    {135, 1, Const, "0"},
    {136, 13, Text, "JUSTIFICANTE"},
    {149, 40, Text, "TITULO_AP"},
    {189, 1, Rule, "CLAVE_AP", clave},
    {190, 4, Text, "EPIGRAFE_AP"},
    {194, 40, Text, "TITULO_IAE1"},
    {234, 1, Rule, "CLAVE_IAE1", clave},
    {235, 4, Text, "EPIGRAFE_IAE1"},
    {239, 40, Text, "TITULO_IAE2"},
    {279, 1, Rule, "CLAVE_IAE2", clave},
    {280, 4, Text, "EPIGRAFE_IAE2"},
    {284, 40, Text, "TITULO_IAE3"},
    {324, 1, Rule, "CLAVE_IAE3", clave},
    {325, 4, Text, "EPIGRAFE_IAE3"},
    {329, 40, Text, "TITULO_IAE4"},
    {369, 1, Rule, "CLAVE_IAE4", clave},
    {370, 4, Text, "EPIGRAFE_IAE4"},
    {374, 40, Text, "TITULO_IAE5"},
    {414, 1, Rule, "CLAVE_IAE5", clave},
    {415, 4, Text, "EPIGRAFE_IAE5"},
    {419, 1, Count, "MOD347"},
    layout::Row{420, 9, Rule, "NIF_CONJUNTA", LayoutWriter::rightAligned}.taxNumber(),
    {429, 37, Text, "RAZON_CONJUNTA"},
    {466, 168, Rule, "REPRESENTANTE", representante, kRepresentante},
    {634, 109, Rule, "REPRESENTANTE_LEGAL1", representanteLegal, kRepresentanteLegal},
    {743, 109, Rule, "REPRESENTANTE_LEGAL2", representanteLegal, kRepresentanteLegal},
    {852, 109, Rule, "REPRESENTANTE_LEGAL3", representanteLegal, kRepresentanteLegal},
    {961, 204, Blanks},
    {1165, 12, Const, "</T39001000>"},
};

// Zeros rows fill 17-place slots that take no field, which keeps every later start aligned with
// the agency's positions.
const layout::Row kPagina2[] = {
    {1, 12, Const, "<T39002000> "},
    {13, 17, Amount, "C1", "01"},
    {30, 17, Amount, "C2", "02"},
    {47, 17, Amount, "C3", "03"},
    {64, 17, Amount, "C4", "04"},
    {81, 17, Amount, "C5", "05"},
    {98, 17, Amount, "C6", "06"},
    {115, 17, Zeros},
    {132, 17, Zeros},
    {149, 17, Zeros},
    {166, 17, Zeros},
    {183, 17, Zeros},
    {200, 17, Zeros},
    {217, 17, Amount, "C643", "643"},
    {234, 17, Amount, "C644", "644"},
    {251, 17, Amount, "C645", "645"},
    {268, 17, Amount, "C646", "646"},
    {285, 17, Amount, "C647", "647"},
    {302, 17, Amount, "C648", "648"},
    {319, 17, Amount, "C7", "07"},
    {336, 17, Amount, "C8", "08"},
    {353, 17, Amount, "C9", "09"},
    {370, 17, Amount, "C10", "10"},
    {387, 17, Amount, "C11", "11"},
    {404, 17, Amount, "C12", "12"},
    {421, 17, Amount, "C13", "13"},
    {438, 17, Amount, "C14", "14"},
    {455, 17, Amount, "C21", "21"},
    {472, 17, Amount, "C22", "22"},
    {489, 17, Amount, "C23", "23"},
    {506, 17, Amount, "C24", "24"},
    {523, 17, Amount, "C25", "25"},
    {540, 17, Amount, "C26", "26"},
    {557, 17, Amount, "C545", "545"},
    {574, 17, Amount, "C546", "546"},
    {591, 17, Amount, "C547", "547"},
    {608, 17, Amount, "C548", "548"},
    {625, 17, Amount, "C551", "551"},
    {642, 17, Amount, "C552", "552"},
    {659, 17, Amount, "C27", "27"},
    {676, 17, Amount, "C28", "28"},
    {693, 17, Amount, "C29", "29"},
    {710, 17, Amount, "C30", "30"},
    {727, 17, Zeros},
    {744, 17, Zeros},
    {761, 17, Amount, "C31", "31"},
    {778, 17, Amount, "C32", "32"},
    {795, 17, Amount, "C33", "33"},
    {812, 17, Amount, "C34", "34"},
    {829, 17, Amount, "C35", "35"},
    {846, 17, Amount, "C36", "36"},
    {863, 17, Amount, "C599", "599"},
    {880, 17, Amount, "C600", "600"},
    {897, 17, Amount, "C601", "601"},
    {914, 17, Amount, "C602", "602"},
    {931, 17, Amount, "C41", "41"},
    {948, 17, Amount, "C42", "42"},
    {965, 17, Amount, "C43", "43"},
    {982, 17, Amount, "C44", "44"},
    {999, 17, Amount, "C45", "45"},
    {1016, 17, Amount, "C46", "46"},
    {1033, 17, Amount, "C47", "47"},
    {1050, 150, Blanks},
    {1200, 12, Const, "</T39002000>"},
};

const layout::Row kPagina3[] = {
    {1, 12, Const, "<T39003000> "},
    {13, 17, Amount, "C190", "190"},
    {30, 17, Amount, "C191", "191"},
    {47, 17, Amount, "C192", "192"},
    {64, 17, Amount, "C193", "193"},
    {81, 17, Amount, "C555", "555"},
    {98, 17, Amount, "C556", "556"},
    {115, 17, Amount, "C603", "603"},
    {132, 17, Amount, "C604", "604"},
    {149, 17, Amount, "C194", "194"},
    {166, 17, Amount, "C195", "195"},
    {183, 17, Amount, "C557", "557"},
    {200, 17, Amount, "C558", "558"},
    {217, 17, Amount, "C605", "605"},
    {234, 17, Amount, "C606", "606"},
    {251, 17, Amount, "C48", "48"},
    {268, 17, Amount, "C49", "49"},
    {285, 17, Zeros},
    {302, 17, Zeros},
    {319, 17, Zeros},
    {336, 17, Zeros},
    {353, 17, Zeros},
    {370, 17, Zeros},
    {387, 17, Zeros},
    {404, 17, Zeros},
    {421, 17, Zeros},
    {438, 17, Zeros},
    {455, 17, Zeros},
    {472, 17, Zeros},
    {489, 17, Zeros},
    {506, 17, Zeros},
    {523, 17, Zeros},
    {540, 17, Zeros},
    {557, 17, Amount, "C196", "196"},
    {574, 17, Amount, "C197", "197"},
    {591, 17, Amount, "C198", "198"},
    {608, 17, Amount, "C199", "199"},
    {625, 17, Amount, "C563", "563"},
    {642, 17, Amount, "C564", "564"},
    {659, 17, Amount, "C611", "611"},
    {676, 17, Amount, "C612", "612"},
    {693, 17, Amount, "C200", "200"},
    {710, 17, Amount, "C201", "201"},
    {727, 17, Amount, "C565", "565"},
    {744, 17, Amount, "C566", "566"},
    {761, 17, Amount, "C613", "613"},
    {778, 17, Amount, "C614", "614"},
    {795, 17, Amount, "C50", "50"},
    {812, 17, Amount, "C51", "51"},
    {829, 17, Zeros},
    {846, 17, Zeros},
    {863, 17, Zeros},
    {880, 17, Zeros},
    {897, 17, Zeros},
    {914, 17, Zeros},
    {931, 17, Zeros},
    {948, 17, Zeros},
    {965, 17, Zeros},
    {982, 17, Zeros},
    {999, 17, Zeros},
    {1016, 17, Zeros},
    {1033, 17, Zeros},
    {1050, 17, Zeros},
    {1067, 17, Zeros},
    {1084, 17, Zeros},
    {1101, 17, Amount, "C202", "202"},
    {1118, 17, Amount, "C203", "203"},
    {1135, 17, Amount, "C204", "204"},
    {1152, 17, Amount, "C205", "205"},
    {1169, 17, Amount, "C571", "571"},
    {1186, 17, Amount, "C572", "572"},
    {1203, 17, Amount, "C619", "619"},
    {1220, 17, Amount, "C620", "620"},
    {1237, 17, Amount, "C206", "206"},
    {1254, 17, Amount, "C207", "207"},
    {1271, 17, Amount, "C573", "573"},
    {1288, 17, Amount, "C574", "574"},
    {1305, 17, Amount, "C621", "621"},
    {1322, 17, Amount, "C622", "622"},
    {1339, 17, Amount, "C52", "52"},
    {1356, 17, Amount, "C53", "53"},
    {1373, 150, Blanks},
    {1523, 12, Const, "</T39003000>"},
};

const layout::Row kPagina4[] = {
    {1, 12, Const, "<T39004000> "},
    {13, 17, Amount, "C208", "208"},
    {30, 17, Amount, "C209", "209"},
    {47, 17, Amount, "C210", "210"},
    {64, 17, Amount, "C211", "211"},
    {81, 17, Amount, "C575", "575"},
    {98, 17, Amount, "C576", "576"},
    {115, 17, Amount, "C623", "623"},
    {132, 17, Amount, "C624", "624"},
    {149, 17, Amount, "C212", "212"},
    {166, 17, Amount, "C213", "213"},
    {183, 17, Amount, "C577", "577"},
    {200, 17, Amount, "C578", "578"},
    {217, 17, Amount, "C625", "625"},
    {234, 17, Amount, "C626", "626"},
    {251, 17, Amount, "C54", "54"},
    {268, 17, Amount, "C55", "55"},
    {285, 17, Amount, "C214", "214"},
    {302, 17, Amount, "C215", "215"},
    {319, 17, Amount, "C216", "216"},
    {336, 17, Amount, "C217", "217"},
    {353, 17, Amount, "C579", "579"},
    {370, 17, Amount, "C580", "580"},
    {387, 17, Amount, "C627", "627"},
    {404, 17, Amount, "C628", "628"},
    {421, 17, Amount, "C218", "218"},
    {438, 17, Amount, "C219", "219"},
    {455, 17, Amount, "C581", "581"},
    {472, 17, Amount, "C582", "582"},
    {489, 17, Amount, "C629", "629"},
    {506, 17, Amount, "C630", "630"},
    {523, 17, Amount, "C56", "56"},
    {540, 17, Amount, "C57", "57"},
    {557, 17, Amount, "C220", "220"},
    {574, 17, Amount, "C221", "221"},
    {591, 17, Amount, "C222", "222"},
    {608, 17, Amount, "C223", "223"},
    {625, 17, Amount, "C583", "583"},
    {642, 17, Amount, "C584", "584"},
    {659, 17, Amount, "C631", "631"},
    {676, 17, Amount, "C632", "632"},
    {693, 17, Amount, "C224", "224"},
    {710, 17, Amount, "C225", "225"},
    {727, 17, Amount, "C585", "585"},
    {744, 17, Amount, "C586", "586"},
    {761, 17, Amount, "C633", "633"},
    {778, 17, Amount, "C634", "634"},
    {795, 17, Amount, "C58", "58"},
    {812, 17, Amount, "C59", "59"},
    {829, 17, Amount, "C587", "587"},
    {846, 17, Amount, "C588", "588"},
    {863, 17, Amount, "C589", "589"},
    {880, 17, Amount, "C590", "590"},
    {897, 17, Amount, "C591", "591"},
    {914, 17, Amount, "C592", "592"},
    {931, 17, Amount, "C635", "635"},
    {948, 17, Amount, "C636", "636"},
    {965, 17, Amount, "C593", "593"},
    {982, 17, Amount, "C594", "594"},
    {999, 17, Amount, "C595", "595"},
    {1016, 17, Amount, "C596", "596"},
    {1033, 17, Amount, "C637", "637"},
    {1050, 17, Amount, "C638", "638"},
    {1067, 17, Amount, "C597", "597"},
    {1084, 17, Amount, "C598", "598"},
    {1101, 17, Amount, "C60", "60"},
    {1118, 17, Amount, "C61", "61"},
    {1135, 17, Amount, "C639", "639"},
    {1152, 17, Amount, "C62", "62"},
    {1169, 17, Zeros},
    {1186, 17, Zeros},
    {1203, 17, Amount, "C63", "63"},
    {1220, 17, Zeros},
    {1237, 17, Amount, "C64", "64"},
    {1254, 17, Amount, "C65", "65"},
    {1271, 150, Blanks},
    {1421, 12, Const, "</T39004000>"},
};

// The single 127-place Zeros row at 98 is why box 95 starts at 225 (98 + 127).
const layout::Row kPagina6[] = {
    {1, 12, Const, "<T39006000> "},
    {13, 17, Zeros},
    {30, 17, Amount, "C84", "84"},
    {47, 17, Zeros},
    {64, 17, Amount, "C85", "85"},
    {81, 17, Amount, "C86", "86"},
    {98, 127, Zeros},
    {225, 17, Amount, "C95", "95"},
    {242, 17, Amount, "C96", "96"},
    {259, 17, Zeros},
    {276, 17, Amount, "C97", "97"},
    {293, 17, Amount, "C98", "98"},
    {310, 17, Zeros},
    {327, 17, Zeros},
    {344, 17, Amount, "C99", "99"},
    {361, 17, Amount, "C653", "653"},
    {378, 17, Amount, "C103", "103"},
    {395, 17, Amount, "C104", "104"},
    {412, 17, Amount, "C105", "105"},
    {429, 17, Amount, "C110", "110"},
    {446, 17, Amount, "C112", "112"},
    {463, 17, Zeros},
    {480, 17, Zeros},
    {497, 17, Zeros},
    {514, 17, Amount, "C227", "227"},
    {531, 17, Amount, "C228", "228"},
    {548, 17, Amount, "C106", "106"},
    {565, 17, Amount, "C107", "107"},
    {582, 17, Amount, "C108", "108"},
    {599, 150, Blanks},
    {749, 12, Const, "</T39006000>"},
};

// From 200 on, a block of 43 blanks, 34 zeros, 1 blank and 5 zeros repeats five times with no
// fields (200 + 83 = 283, and so on).
const layout::Row kPagina7[] = {
    {1, 12, Const, "<T39007000> "},
    {13, 17, Amount, "C230", "230"},
    {30, 17, Amount, "C109", "109"},
    {47, 17, Amount, "C231", "231"},
    {64, 17, Amount, "C232", "232"},
    {81, 17, Zeros},
    {98, 17, Amount, "C113", "113"},
    {115, 17, Amount, "C523", "523"},
    {132, 17, Amount, "C654", "654"},
    {149, 17, Amount, "C655", "655"},
    {166, 17, Amount, "C656", "656"},
    {183, 17, Amount, "C657", "657"},
    {200, 43, Blanks},
    {243, 34, Zeros},
    {277, 1, Blanks},
    {278, 5, Zeros},
    {283, 43, Blanks},
    {326, 34, Zeros},
    {360, 1, Blanks},
    {361, 5, Zeros},
    {366, 43, Blanks},
    {409, 34, Zeros},
    {443, 1, Blanks},
    {444, 5, Zeros},
    {449, 43, Blanks},
    {492, 34, Zeros},
    {526, 1, Blanks},
    {527, 5, Zeros},
    {532, 43, Blanks},
    {575, 34, Zeros},
    {609, 1, Blanks},
    {610, 5, Zeros},
    {615, 150, Blanks},
    {765, 12, Const, "</T39007000>"},
};

// Each length equals its closing tag's start plus 12 minus one: 1200 + 11 = 1211 for page 2, and
// 1523 + 11 = 1534 for page 3.
const layout::Table kPaginas[] = {
    {"página 1", 1176, kPagina1}, {"página 2", 1211, kPagina2}, {"página 3", 1534, kPagina3},
    {"página 4", 1432, kPagina4}, {"página 6", 760, kPagina6},  {"página 7", 776, kPagina7},
};


// Deductible VAT at 4, 7, 8, 10, 16, 18 and 21 %.
const TiposDeducibles<7> kTipos = {
    {"4 %", "7 %", "8 %", "10 %", "16 %", "18 %", "21 %"},
    {cuota<4000>, cuota<7000>, cuota<8000>, cuota<10000>, cuota<16000>, cuota<18000>,
     cuota<21000>},
};

// The groups of deductible VAT, as the form shows them and the boxes compute them.
const Deducible<7> kDeducibles[] = {
    {"Operaciones interiores, bienes y servicios corrientes",
     {"190", "192", "555", "603", "194", "557", "605"},
     {"191", "193", "556", "604", "195", "558", "606"}, "48", "49"},
    {"Operaciones interiores, bienes de inversión",
     {"196", "198", "563", "611", "200", "565", "613"},
     {"197", "199", "564", "612", "201", "566", "614"}, "50", "51"},
    {"Importaciones, bienes corrientes",
     {"202", "204", "571", "619", "206", "573", "621"},
     {"203", "205", "572", "620", "207", "574", "622"}, "52", "53"},
    {"Importaciones, bienes de inversión",
     {"208", "210", "575", "623", "212", "577", "625"},
     {"209", "211", "576", "624", "213", "578", "626"}, "54", "55"},
    {"Adquisiciones intracomunitarias, bienes corrientes",
     {"214", "216", "579", "627", "218", "581", "629"},
     {"215", "217", "580", "628", "219", "582", "630"}, "56", "57"},
    {"Adquisiciones intracomunitarias, bienes de inversión",
     {"220", "222", "583", "631", "224", "585", "633"},
     {"221", "223", "584", "632", "225", "586", "634"}, "58", "59"},
    {"Adquisiciones intracomunitarias de servicios",
     {"587", "589", "591", "635", "593", "595", "637"},
     {"588", "590", "592", "636", "594", "596", "638"}, "597", "598"},
};

// The quota box beside a base box; 0 for a base without one.
int cuotaDe(int base) {
    // kDevengado is searched first, so a base listed there gets its accrued quota box even if a
    // deductible group lists it too.
    for (const Devengo& d : kDevengado)
        if (d.base == base)
            return d.cuota;
    // Column i of a group pairs bases[i] with cuotas[i]: in the first group, 190 gives 191 and 605
    // gives 606, unless kDevengado lists them first. The strings are parsed on every call.
    for (const Deducible<7>& g : kDeducibles)
        for (int i = 0; i < 7; ++i)
            if (QLatin1String(g.bases[i]).toInt() == base)
                return QLatin1String(g.cuotas[i]).toInt();
    // 0 stands for "no quota box"; sumaTramo tests for it before adding a quota.
    return 0;
}

// Built in this order: a quota from each accrued base at its kDevengado rate, each deductible
// group through calculaDeducible, then the totals.
std::vector<ComputedBox> calculadas() {
    std::vector<ComputedBox> todas;
    for (const Devengo& d : kDevengado)
        todas.push_back({c(d.cuota), {c(d.base)}, d.tipo, ComputedBox::Quota});
    for (const Deducible<7>& g : kDeducibles)
        calculaDeducible(todas, g, kTipos);
    // 33 adds the base boxes of the accrued rows and 34 their quota boxes, as the Otros group's
    // total row pairs them.
    todas.push_back({c(33),
                     casillas({1, 3, 5, 643, 645, 647, 7, 9, 11, 13, 21, 23, 25, 545, 547, 551, 27,
                               29, 31}),
                     formula::sum});
    todas.push_back({c(34),
                     casillas({2, 4, 6, 644, 646, 648, 8, 10, 12, 14, 22, 24, 26, 28, 30, 32, 546,
                               548, 552}),
                     formula::sum});
    todas.push_back({c(47), casillas({34, 36, 42, 44, 46, 600, 602}), formula::sum});
    todas.push_back({c(64), casillas({49, 51, 53, 55, 57, 59, 61, 62, 63, 598}), formula::sum});
    // Worked through the labels: 47 = 5,000.00 and 64 = 3,200.00 give 65 = 1,800.00, which 84
    // copies. With 85 = 300.00, 86 = 1,500.00, and AsignaCasillas moves that positive 86 into 95.
    todas.push_back({c(65), casillas({47, 64}), formula::difference});
    todas.push_back({c(84), casillas({65}), formula::copy});
    todas.push_back({c(86), casillas({84, 85}), formula::difference});
    // 108 goes through volumen rather than formula::sum; the form's label for 108 shows 106 and
    // 107 subtracted.
    todas.push_back(
        {c(108), casillas({99, 653, 103, 104, 110, 112, 227, 228, 105, 106, 107}), volumen});
    return todas;
}

// Filled once during static initialisation. It comes before kDisenos in this file, so the earlier
// design entry that refers to it finds it ready.
const std::vector<ComputedBox> kCalculadas = calculadas();

// Suffixes of the activity fields on page 1 (TITULO_, CLAVE_, EPIGRAFE_); the constructor hooks
// EPIGRAFE_ for each one.
const char* const kActividades[] = {"AP", "IAE1", "IAE2", "IAE3", "IAE4", "IAE5"};


// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kOtrosDevengos[] = {
    {"Otros",
     kBaseCuota,
     {{"IVA devengado en otros supuestos de inversión del sujeto pasivo", {"27", "28"}},
      {"Modificación de bases y cuotas", {"29", "30"}},
      {"Otras modificaciones de bases y cuotas", {"31", "32"}},
      {"Total bases y cuota I.V.A.", {"33", "34"}}}},
    {"Recargo de equivalencia",
     kBaseCuota,
     {{"0,5 %", {"35", "36"}},
      {"1,4 %", {"599", "600"}},
      {"5,2 %", {"601", "602"}},
      {"1,75 %", {"41", "42"}},
      {"Modificación de bases y cuotas del recargo de equivalencia", {"43", "44"}},
      {"Otras modificaciones del recargo de equivalencia", {"45", "46"}},
      {"Total cuotas I.V.A y recargo de quivalencia (34+36+600+602+42+44+46)", {"", "47"}}}},
};

// The seven deductible groups are spread over three tabs in kDeducibles order: groups 0 to 2, then
// 3 to 5, then 6 with the other deductions.
const BoxGroup kDeducible1[] = {
    grupoDeducible(kDeducibles[0], kTipos),
    grupoDeducible(kDeducibles[1], kTipos),
    grupoDeducible(kDeducibles[2], kTipos),
};

const BoxGroup kDeducible2[] = {
    grupoDeducible(kDeducibles[3], kTipos),
    grupoDeducible(kDeducibles[4], kTipos),
    grupoDeducible(kDeducibles[5], kTipos),
};

const BoxGroup kDeducible3[] = {
    grupoDeducible(kDeducibles[6], kTipos),
    {"Otras deducciones",
     kBaseCuota,
     {{"Rectificación de deducciones", {"60", "61"}},
      {"Otras rectificaciones de deducciones", {"", "639"}},
      {"Compensaciones Régimen Especial A.G. y P.", {"", "62"}},
      {"Regularización bienes de inversión", {"", "63"}},
      {"Suma de deducciones (49+51+53+55+57+598+61+62+63)", {"", "64"}},
      {"Resultado régimen general (47 - 64)", {"", "65"}}}},
};

const BoxGroup kLiquidacion[] = {
    {"Liquidación (7)",
     {},
     {{"Suma de resultados", {"84"}},
      {"Compensación de cuotas del ejercicio anterior ", {"85"}},
      {"Resultado de la liquidación (84-85)", {"86"}}}},
    {"Resultado de las liquidaciones (9)",
     {},
     {{"Total resultados a ingresar en las autoliquidaciones de IVA del ejercicio", {"95"}},
      {"Total devoluciones mensuales de IVA", {"96"}},
      {"Resultado a compensar en la última autoliquidación", {"97"}},
      {"Resultado a devolver en la última autoliquidación", {"98"}}}},
};

const BoxGroup kVolumen[] = {
    {"Volumen de operaciones (10)",
     {},
     {{"Operaciones en régimen general", {"99"}},
      {"Operaciones en régimen especial del criterio de caja", {"653"}},
      {"Entregas intracomunitarias exentas", {"103"}},
      {"Exportaciones y otras operaciones exentas con derecho a deducción", {"104"}},
      {"Operaciones exentas sin derecho a deducción", {"105"}},
      {"Operaciones no sujetas por reglas de localización o con inversión del sujeto pasivo",
       {"110"}},
      {"Operaciones sujetas con inversión del sujeto pasivo", {"112"}},
      {"Operaciones en régimen especial de bienes usados", {"227"}},
      {"Operaciones en régimen especial de agencias de viajes", {"228"}},
      {"Entregas de bienes de inversión", {"106"}},
      {"Operaciones financieras", {"107"}},
      {"Total volumen operaciones (Art. 121 Ley IVA) 99+653+103+104+105"
       "+110+112+227+228-106-107",
       {"108"}}}},
};

const BoxGroup kOperaciones[] = {
    {"Operaciones específicas (11)",
     {},
     {{"Adquisiciones interiores exentas", {"230"}},
      {"Adquisiciones intracomunitarias exentas", {"109"}},
      {"Importaciones exentas", {"231"}},
      {"Bases imponibles del IVA soportado no deducible", {"232"}},
      {"Operaciones con inversión del sujeto pasivo de entregas interiores", {"113"}},
      {"Servicios localizados en el territorio por inversión del sujeto pasivo", {"523"}}}},
    {"Régimen especial del criterio de caja (11)",
     kBaseCuota,
     {{"Entregas de bienes y prestaciones de servicios", {"654", "655"}},
      {"Adquisiciones de bienes y servicios", {"656", "657"}}}},
};

// The statistics and the representatives are no boxes of the return.
const Ficha kFicha = {
    "IVA - resumen anual MODELO 390",
    {{"I.V.A. devengado (5)",
      {&kRegimenOrdinario, &kCriterioCaja, &kBienesUsados, &kAgenciasViajes}},
     {"I.V.A. devengado (cont.)",
      {&kIntracomunitariasBienes, &kIntracomunitariasServicios, &kOtrosDevengos[0],
       &kOtrosDevengos[1]}},
     {"I.V.A deducible (5)", todos(kDeducible1)},
     {"I.V.A deducible cont.", todos(kDeducible2)},
     {"I.V.A deducible cont.", todos(kDeducible3)},
     {"&Liquidacion (7) y (9)", todos(kLiquidacion)},
     {"Op. (10) ", todos(kVolumen)},
     {"Op. (11)", todos(kOperaciones)}},
    {},
    {},
    "Período",
    {{"Reg. Exportadores ", "EXPORTADORES"},
     {"Declaración sustitutiva", "SUSTITUTIVA"},
     {"Ha optado por el régimen especial del criterio de caja", "RECC"},
     {"Ha sido destinatario de operaciones a las que se aplique el régimen especial del "
      "criterio de caja",
      "DESTINO_RECC"}},
};

} // namespace

namespace {

// Bases and quotas at each rate, intra-community acquisitions, deductions and result: what
// the year's 303s declared.
const QuarterSum kSumasTrimestrales[] = {
    {"C5", "303", "C301"},    {"C6", "303", "C303"},   {"C3", "303", "C304"},
    {"C4", "303", "C306"},    {"C1", "303", "C307"},   {"C2", "303", "C309"},
    {"C27", "303", "C312"},   {"C28", "303", "C313"},  {"C601", "303", "C316"},
    {"C602", "303", "C318"},  {"C599", "303", "C319"}, {"C600", "303", "C321"},
    {"C35", "303", "C322"},   {"C36", "303", "C324"},  {"C47", "303", "C327"},
    {"C49", "303", "C329"},   {"C64", "303", "C345"},  {"C65", "303", "C346"},
};

} // namespace

// The agency's design of 2018, which the returns of 2018 take, and the design of the
// earlier returns, kept so that their files still read and can be written when asked for by
// name: the deductible VAT at seven rates, six pages.
const Design kDisenos[] = {
    vat390::diseno2018(),
    {QStringLiteral("anterior"), {}, QDate(2017, 12, 31), QStringLiteral("1.3"), kPaginas,
     kCalculadas, &kFicha},
};

// Unlike 310 and 311, this model is presented by Telematica and carries further entries, the last
// of which is kSumasTrimestrales.
const PeriodicReturn::Model TDMM390::kModelo = {
    QStringLiteral("390"),
    QStringLiteral("T_MOD390"),
    {},
    QString(),
    QStringLiteral("No se puede crear el fichero de impresión MOD390.TXT"),
    kDisenos,
    {"86"},
    &creaModulo<TDMM390>,
    nullptr,
    PeriodicReturn::Model::Presentacion::Telematica,
    QStringLiteral("0A"),
    QStringLiteral("0A_390.txt"),
    std::nullopt,
    kSumasTrimestrales,
};

TDMM390::TDMM390(TDMMain& main, const Design* diseno) : PeriodicReturn(main, kModelo, diseno) {
    QMaestro.beforePost.add([this](db::DataSet&) { antesDeGuardar(); });
    // An empty JUSTIFICANTE passes. Otherwise the trimmed value must be longer than 12 characters
    // and start with 390: "3901234567890" passes, while "390123" and "1234567890123" fail. Its
    // page-1 field is 13 wide.
    QMaestro.onFieldValidate({QStringLiteral("JUSTIFICANTE")}, [](db::Field& f) {
        const QString numero = f.asString().trimmed();
        if (!numero.isEmpty() && (numero.size() <= 12 || !numero.startsWith(u"390")))
            throw tributra::Error(QStringLiteral("Número de justificante no válido"));
    });
    // actividad is a fresh copy on each iteration and is captured by value, so each of the six
    // lambdas keeps its own suffix after the loop ends.
    for (const char* a : kActividades) {
        const QString actividad = QLatin1String(a);
        QMaestro.onFieldChange({QStringLiteral("EPIGRAFE_") + actividad},
                               [this, actividad](db::Field&) { tituloActividad(QMaestro, actividad); });
    }
    // The year's VAT register for the company, in date order. emitida, recibida and AsignaCasillas
    // read the columns listed here by name.
    xDatosConta.setSelectSql(QStringLiteral(
        "select asiento, base0, base1, base2, base3, base_rec1, base_rec2, base_rec3, iva1, iva2, "
        "iva3, iva_rec1, iva_rec2, iva_rec3, tipo1, tipo2, tipo3, tipo_rec1, tipo_rec2, "
        "tipo_rec3,\ntipoiva, tiporegistro, cc, devengo from t_registro_iva\n"
        "where empresa = :empresa\nand ejercicio = :ejercicio\norder by fecha"));
    // The parameters are set at every open, so a reopened query follows the current ejercicio and
    // the company that EmpresaContable gives for it.
    xDatosConta.beforeOpen.add([this](db::DataSet&) {
        xDatosConta.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
        xDatosConta.setParam(QStringLiteral("EJERCICIO"), ejercicio());
    });
}

void TDMM390::QMaestroNewRecord() {
    // FECHA starts at midnight of the day that todayIn gives for the return's year, and is set
    // before InicializaCampos runs.
    campo(QStringLiteral("FECHA")).setValue(periods::todayIn(ejercicio()).startOfDay());
    InicializaCampos();
}

void TDMM390::antesDeGuardar() {
    // Any SUSTITUTIVA other than 1 drops the justificante number, which is the same test clase()
    // uses.
    if (campo(QStringLiteral("SUSTITUTIVA")).asInteger() != 1)
        campo(QStringLiteral("JUSTIFICANTE")).clear();
    // With REPRESENTANTE at 0, FECHA is cleared on every save.
    if (campo(QStringLiteral("REPRESENTANTE")).asInteger() == 0)
        campo(QStringLiteral("FECHA")).clear();
    // For legal representatives 1 to 3, PODER_RPn is kept only beside a non-null TITULO_RPn.
    for (int fila = 1; fila <= 3; ++fila)
        if (campo(QStringLiteral("TITULO_RP%1").arg(fila)).isNull())
            campo(QStringLiteral("PODER_RP%1").arg(fila)).clear();
}


// casilla and asigna reach a box by its number through c, so the sums keyed by box number map
// straight onto fields.
double TDMM390::casilla(int numero) {
    return campo(c(numero)).asFloat();
}

void TDMM390::asigna(int numero, double valor) {
    campo(c(numero)).setAsFloat(valor);
}

namespace {

// An invoice's VAT slot: its base, quota and stated rate.
struct Tramo {
    double base;
    double cuota;
    // tipo is the rate the register states, and tipoReal derives a rate from the amounts. cuenta
    // tests the stated rate; en tests the derived one.
    double tipo;

    // The rate its quota makes on its base; 0 without a base.
    double tipoReal() const { return util::cents(base) == 0 ? 0 : cuota / base * 100; }
    // A nominal rate matches within 0.1 points: base 100.00 with quota 20.95 gives 20.95, which
    // matches 21 but not 18.
    bool en(double nominal) const { return std::fabs(tipoReal() - nominal) < 0.1; }
    // An issued invoice's slot counts when it holds something at a rate.
    bool cuenta() const {
        // A slot whose stated rate is 0 never counts, even with amounts, and neither does one
        // whose base and quota are both 0 cents.
        return (util::cents(base) != 0 || util::cents(cuota) != 0) && tipo != 0;
    }
};

// Reads slot n (1 to 3) of the current register row from the BASEn, IVAn and TIPOn columns.
Tramo tramo(db::DataSet& f, int n) {
    return {f.field(QStringLiteral("BASE%1").arg(n)).asFloat(),
            f.field(QStringLiteral("IVA%1").arg(n)).asFloat(),
            f.field(QStringLiteral("TIPO%1").arg(n)).asFloat()};
}

// Reads slot n of the surcharge from the BASE_RECn, IVA_RECn and TIPO_RECn columns.
Tramo recargo(db::DataSet& f, int n) {
    return {f.field(QStringLiteral("BASE_REC%1").arg(n)).asFloat(),
            f.field(QStringLiteral("IVA_REC%1").arg(n)).asFloat(),
            f.field(QStringLiteral("TIPO_REC%1").arg(n)).asFloat()};
}

// A slot's base into its box, and its quota as the register holds it into the box beside:
// quotas computed on the year's bases would round apart from the invoices'.
void sumaTramo(std::map<int, qint64>& sumas, int casilla, const Tramo& t) {
    // Sums are held in whole cents, so adding up a year of invoices builds no float error. The
    // quota is skipped when the base box has no pair.
    sumas[casilla] += util::cents(t.base);
    if (const int cuota = cuotaDe(casilla))
        sumas[cuota] += util::cents(t.cuota);
}

// The boxes of a kind of received invoice by rate: slot 3 at 4 %; slot 2 at 7, 8 and 10 %;
// slot 1 at 16, 18 and 21 %.
struct PorTipo {
    int al4;
    int al7, al8, al10;
    int al16, al18, al21;
};

// Where a design puts the received invoices: each kind of operation's boxes by rate (0 where
// it has none for a rate), and the quota box that takes what the quotas computed on the
// year's bases round apart from the register's.
struct Recibidas {
    PorTipo interiores, importaciones, intracomunitarias, inversion, servicios;
    int ajuste;
};
// Each row repeats the base boxes of one kDeducibles group in rate order 4, 7, 8, 10, 16, 18, 21:
// interiores is group 0, inversion group 1, importaciones group 2, intracomunitarias group 4 and
// servicios group 6. The adjust box 558 is group 0's quota at 18 %.
const Recibidas kRecibidasAnterior = {{190, 192, 555, 603, 194, 557, 605},
                                      {202, 204, 571, 619, 206, 573, 621},
                                      {214, 216, 579, 627, 218, 581, 629},
                                      {196, 198, 563, 611, 200, 565, 613},
                                      {587, 589, 591, 635, 593, 595, 637},
                                      558};
// The 2018 design has the current rates only: a general slot at an earlier rate is still the
// general rate's row.
const Recibidas kRecibidas2018 = {{190, 0, 0, 603, 0, 0, 605}, {202, 0, 0, 619, 0, 0, 621},
                                  {214, 0, 0, 627, 0, 0, 629}, {196, 0, 0, 611, 0, 0, 613},
                                  {587, 0, 0, 635, 0, 0, 637}, 606};

const Recibidas& recibidasDe(const Design& diseno) {
    // The choice is made by address, so only the entry at kDisenos[1] gets the earlier boxes.
    // Reordering kDisenos, or passing a copy of that Design, lands on kRecibidas2018.
    return &diseno == &kDisenos[1] ? kRecibidasAnterior : kRecibidas2018;
}

} // namespace

void TDMM390::emitida(db::DataSet& f, Sumas& sumas) const {
    const Tramo t[3] = {tramo(f, 1), tramo(f, 2), tramo(f, 3)};
    const auto suma = [&](int casilla, double importe) { sumas[casilla] += util::cents(importe); };
    const auto tramoEn = [&](int casilla, const Tramo& t) { sumaTramo(sumas, casilla, t); };
    // Slot i goes to the i-th box given, and only when it counts. For class 0, slot 1 goes to box
    // 5, slot 2 to 3 and slot 3 to 1.
    const auto tramos = [&](int c1, int c2, int c3) {
        const int casillas[3] = {c1, c2, c3};
        for (int i = 0; i < 3; ++i)
            if (t[i].cuenta())
                tramoEn(casillas[i], t[i]);
    };
    // A cash-basis invoice never reaches the class branches: it goes to 647, 645 and 643 when
    // accrued in the year, and otherwise adds nothing.
    if (f.field(QStringLiteral("CC")).asInteger() != 0) {
        // Cash basis: only what was accrued in the year.
        if (f.field(QStringLiteral("DEVENGO")).asInteger() == 1)
            tramos(647, 645, 643);
        return;
    }
    const QString tipo = f.field(QStringLiteral("TIPOIVA")).asString();
    // Only the first character of TIPOIVA decides the class. An empty TIPOIVA gives a null QChar,
    // which matches no branch, so the row adds nothing.
    const QChar clase = tipo.isEmpty() ? QChar() : tipo.at(0);
    const double base0 = f.field(QStringLiteral("BASE0")).asFloat();
    if (clase == u'0') {
        tramos(5, 3, 1);
        // Surcharge slots 1 to 3 go to 601, 599 and 35, under the same counting test.
        const int recargos[3] = {601, 599, 35};
        for (int i = 0; i < 3; ++i)
            if (const Tramo r = recargo(f, i + 1); r.cuenta())
                tramoEn(recargos[i], r);
    } else if (clase == u'1') {
        tramos(11, 9, 7);
    } else if (clase == u'2') {
        suma(104, base0);
    } else if (clase == u'3') {
        // Class 3 uses slot 1 only: its base and quota go to 13 when it counts, and its base goes
        // to 228 whether it counts or not.
        if (t[0].cuenta())
            tramoEn(13, t[0]);
        suma(228, t[0].base);
    } else if (clase == u'4') {
        suma(110, base0);
    } else if (clase == u'5' || clase == u'6') {
        suma(103, base0);
    }
}

// The return value is the invoice's quota total in cents when it belongs to the register's
// deductible total (interior, reverse charge or accrued cash basis), and 0 otherwise.
qint64 TDMM390::recibida(db::DataSet& f, Sumas& sumas) const {
    const Tramo t[3] = {tramo(f, 1), tramo(f, 2), tramo(f, 3)};
    const auto suma = [&](int casilla, double importe) { sumas[casilla] += util::cents(importe); };
    const auto tramoEn = [&](int casilla, const Tramo& t) { sumaTramo(sumas, casilla, t); };
    // iva adds the three slots' quotas in cents whatever their rates. bases is added as floats and
    // rounded only when it goes into a box.
    const qint64 iva = util::cents(t[0].cuota) + util::cents(t[1].cuota) + util::cents(t[2].cuota);
    const double bases = t[0].base + t[1].base + t[2].base;
    const Recibidas& en = recibidasDe(diseno());
    if (f.field(QStringLiteral("CC")).asInteger() != 0) {
        // A cash-basis invoice not yet accrued adds nothing here; totalesCriterioCaja counts such
        // invoices instead.
        if (f.field(QStringLiteral("DEVENGO")).asInteger() != 1)
            return 0;
        // Accrued cash-basis slots use the interior row: slot 1 goes to the 21 % box, slot 2 to 10
        // % and slot 3 to 4 %, whenever the stated rate is not 0, without the derived-rate tests
        // below.
        const int casillas[3] = {en.interiores.al21, en.interiores.al10, en.interiores.al4};
        for (int i = 0; i < 3; ++i)
            if (t[i].tipo != 0)
                tramoEn(casillas[i], t[i]);
        return iva;
    }
    // Interior current goods: the general and reduced slots by the rate their quota makes.
    const auto interior = [&] {
        const PorTipo& p = en.interiores;
        // A general slot whose quota makes less than 20.7 % goes to the 18 % box where the design
        // has one: 100.00 at 18.00 lands in 557 in the earlier design, but in 605 in 2018, where
        // al18 is 0.
        if (util::cents(t[0].base) != 0)
            tramoEn(t[0].tipoReal() < 20.7 && p.al18 ? p.al18 : p.al21, t[0]);
        // Slot 2 under 9.9 % likewise goes to 555 where it exists, and otherwise to 603. Here a
        // slot needs only a non-zero base, not a stated rate.
        if (util::cents(t[1].base) != 0)
            tramoEn(t[1].tipoReal() < 9.9 && p.al8 ? p.al8 : p.al10, t[1]);
        if (util::cents(t[2].base) != 0)
            tramoEn(p.al4, t[2]);
        return iva;
    };
    // The other kinds: each slot into the box of the nominal rate it matches, else nowhere.
    const auto porTipo = [&](const PorTipo& p) {
        // Slot 3 is tried only at 4 %, slot 2 at 7, 8 and 10 %, and slot 1 at 16, 18 and 21 %. A
        // slot that matches none of these, or whose box is 0 in the design, is dropped without
        // error.
        if (t[2].en(4))
            tramoEn(p.al4, t[2]);
        for (const auto& [nominal, casilla] : {std::pair{7.0, p.al7}, {8.0, p.al8}, {10.0, p.al10}})
            if (casilla && t[1].en(nominal))
                tramoEn(casilla, t[1]);
        for (const auto& [nominal, casilla] :
             {std::pair{16.0, p.al16}, {18.0, p.al18}, {21.0, p.al21}})
            if (casilla && t[0].en(nominal))
                tramoEn(casilla, t[0]);
    };
    const QString tipo = f.field(QStringLiteral("TIPOIVA")).asString();
    const QChar clase = tipo.isEmpty() ? QChar() : tipo.at(0);
    if (clase == u'0')
        return interior();
    // Imports add BASE0 to 231. Intra-community goods and services add the three bases to 109.
    if (clase == u'1') {
        porTipo(en.importaciones);
        suma(231, f.field(QStringLiteral("BASE0")).asFloat());
    } else if (clase == u'2') {
        porTipo(en.intracomunitarias);
        suma(109, bases);
    } else if (clase == u'4') {
        porTipo(en.inversion);
    } else if (clase == u'5') {
        // Reverse charge: accrued and deducted at once.
        suma(27, bases);
        suma(523, bases);
        // The reverse-charge quota is accrued in 28 as the register holds it, and the same slots
        // are then deducted through interior, which returns that quota total.
        sumas[28] += iva;
        return interior();
    } else if (clase == u'6') {
        porTipo(en.servicios);
        suma(109, bases);
    }
    // Classes 1, 2, 4 and 6 fill boxes but return 0, which keeps them out of the total that box 49
    // is reconciled against.
    return 0;
}

// The year's register into the boxes: every box cleared, the invoices added, the deductible
// VAT made exact in the design's box for it, the copies, the cash-basis totals.
void TDMM390::AsignaCasillas() {
    // Only names made of C and a digit are boxes. Fields such as CLAVE_AP or RECC keep their
    // values.
    for (db::Field* f : QMaestro.fields())
        if (const QString& nombre = f->name(); nombre.size() > 1 && nombre.at(0) == u'C' && nombre.at(1).isDigit())
            f->setAsFloat(0);
    Sumas sumas;
    qint64 deducible = 0;
    // Rows arrive in date order. R marks an issued invoice, and any other TIPOREGISTRO value is
    // handled as received.
    for (xDatosConta.first(); !xDatosConta.eof(); xDatosConta.next()) {
        if (xDatosConta.field(QStringLiteral("TIPOREGISTRO")).asString() == u"R")
            emitida(xDatosConta, sumas);
        else
            deducible += recibida(xDatosConta, sumas);
    }
    // Every box starts at 0; a quota set after its base replaces the one computed on it.
    for (const auto& [numero, centimos] : sumas)
        asigna(numero, double(centimos) / 100);
    // The quotas computed on the bases round their own way; box 49 is what the register says.
    const int ajuste = recibidasDe(diseno()).ajuste;
    // If the counted quotas total 1,000.00 and box 49 reads 999.98, then 0.02 is added to the
    // adjust box (558 in the earlier design, 606 in 2018).
    asigna(ajuste, casilla(ajuste) + double(deducible) / 100 - casilla(49));
    // This method only ever raises RECC and never sets it back to 0, so a return already marked
    // stays marked when these boxes come out 0.
    if (util::cents(casilla(643)) != 0 || util::cents(casilla(645)) != 0 ||
        util::cents(casilla(647)) != 0)
        campo(QStringLiteral("RECC")).setAsInteger(1);
    // Intra-community acquisitions accrue what they deduct: the bases, and the quotas beside
    // them as the register holds them.
    for (const auto& [destino, origen] :
         {std::pair{21, 214}, {23, 627}, {25, 629}, {545, 587}, {547, 635}, {551, 637}}) {
        asigna(destino, casilla(origen));
        asigna(cuotaDe(destino), casilla(cuotaDe(origen)));
    }
    // These are rebuilt from the filled boxes, replacing whatever the invoice loop left in 99, 227
    // and 228.
    asigna(99, casilla(1) + casilla(3) + casilla(5));
    asigna(227, casilla(7) + casilla(9) + casilla(11));
    asigna(228, casilla(13));
    // The loop never fills 95, so a zero or negative 86 leaves 95 at the 0 it was cleared to.
    if (util::cents(casilla(86)) > 0)
        asigna(95, casilla(86));
    // This runs last because DESTINO_RECC reads RECC, which the lines above may have just set.
    totalesCriterioCaja();
}

// The cash-basis invoices not accrued in the year: issued ones in 653 to 655, received ones
// in 656 and 657.
void TDMM390::totalesCriterioCaja() {
    // Sums the three base slots and the three quota slots of cash-basis invoices with devengo 0,
    // for one register type at a time; the statement is reused for both types.
    db::Statement q(DMMain.DBConta, DMMain.TConta);
    q.setSql(QStringLiteral("select sum(base1)+Sum(base2)+Sum(base3) as Base, sum(iva1)+ "
                            "Sum(iva2)+Sum(iva3) as Iva\n  from t_registro_iva\n"
                            "  where empresa = :empresa\n  and ejercicio = :ejercicio\n"
                            "  and tiporegistro = :tiporegistro\n  and cc    = 1\n"
                            "  and devengo = 0"));
    const auto totales = [&](const QString& registro) {
        // The statement is closed before each run so that it can be given new parameters and
        // executed again.
        q.close();
        q.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
        q.setParam(QStringLiteral("EJERCICIO"), ejercicio());
        q.setParam(QStringLiteral("TIPOREGISTRO"), registro);
        q.execute();
        return std::pair{q.field(QStringLiteral("BASE")).asFloat(),
                         q.field(QStringLiteral("IVA")).asFloat()};
    };
    // Issued totals go to 653 and 654 as the base and to 655 as the quota; received totals go to
    // 656 and 657.
    const auto [baseEmitidas, ivaEmitidas] = totales(QStringLiteral("R"));
    asigna(653, baseEmitidas);
    asigna(654, baseEmitidas);
    asigna(655, ivaEmitidas);
    const auto [baseRecibidas, ivaRecibidas] = totales(QStringLiteral("S"));
    asigna(656, baseRecibidas);
    asigna(657, ivaRecibidas);
    q.close();
    // DESTINO_RECC is 1 only when received cash-basis quotas exist and RECC is 0. Once RECC is 1,
    // DESTINO_RECC is 0 whatever 657 holds.
    campo(QStringLiteral("DESTINO_RECC"))
        .setAsInteger(util::cents(casilla(657)) != 0 &&
                              campo(QStringLiteral("RECC")).asInteger() == 0
                          ? 1
                          : 0);
}

// The result is S only when SUSTITUTIVA is exactly 1, and O for any other value.
QChar TDMM390::clase() {
    return campo(QStringLiteral("SUSTITUTIVA")).asInteger() == 1 ? u'S' : u'O';
}
