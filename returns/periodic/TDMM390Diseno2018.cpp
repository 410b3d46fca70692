/*
 * Describes the 2018 design of Model 390 as data: eight fixed-width pages of rows at set
 * positions, the boxes computed from other boxes, and the pages of box groups the user fills in.
 * diseno2018() gathers all of it into one Design, built once and then returned on every call.
 * kDeducibles is the hub: calculadas() takes from it each rate row's quota and each kind's two
 * totals, and grupoDeducible() turns the same entries into the deductible VAT groups of the form,
 * so those box numbers live in one place. Each page's length in kPaginas equals the end of its
 * closing tag, and the boxes named in the totals are the ones the pages and groups carry.
 */
#include "returns/Edition.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/BoxGroup.h"
#include "returns/periodic/Ficha.h"
#include "returns/periodic/TDMM390Rules.h"

#include <vector>

// Model 390 in the agency's design for the 2018 return (version 1.00): eight pages, the
// deductible VAT by kind of operation, each box at the position the design gives it.
namespace vat390 {

namespace {

using enum layout::Kind;

// The representative of a person or community of goods, or blanks without one; its tax
// number left-aligned, as every text of the design.
const layout::Row kFilasRepresentante[] = {
    layout::Row{1, 9, Text, "NIF"}.taxNumber(),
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
// One blank row over all 168 positions, the same width as kFilasRepresentante (its last field
// starts at 164 and is 5 wide, ending at 168), so either table fills the slot page 1 gives the
// representative at 465 to 632.
const layout::Row kSinRepresentante[] = {{1, 168, Blanks}};
// The two ways the representative slot can be written, both declared 168 wide; the rule
// `representante` named on page 1 at position 465 chooses between them.
const layout::Table kRepresentante[] = {
    {"sin representante", 168, kSinRepresentante},
    {"representante", 168, kFilasRepresentante},
};

// The taxpayer, the year, its regimes, the statistics and the representatives. What this
// system does not hold is written as the design says for none: the group of entities and
// its dominant entity ("0", blanks), insolvency proceedings ("0", not stated), a substitute
// return for a rectification of quotas ("0"), the reserved fields.
const layout::Row kPagina1[] = {
    {1, 11, Const, "<T39001000>"},
    {12, 1, Blanks},
    {13, 1, Blanks},
    layout::Row{14, 9, Text, "NIF"}.required().taxNumber(),
    layout::Row{23, 60, Text, "APELLIDOS"}.required(),
    {83, 20, Text, "NOMBRE"},
    {103, 4, Const, "2018"},
    {107, 2, Blanks},
    // The register of monthly refunds, the former exporters' register.
    layout::Row{109, 1, Count, "EXPORTADORES"}.oneOf("0|1"),
    {110, 1, Const, "0"},
    {111, 7, Blanks},
    {118, 1, Const, "0"},
    {119, 1, Const, "0"},
    {120, 1, Const, "0"},
    {121, 9, Blanks},
    {130, 1, Const, "0"},
    layout::Row{131, 1, Rule, "RECC", siNo}.oneOf("0|1|2"),
    layout::Row{132, 1, Rule, "DESTINO_RECC", siNo}.oneOf("0|1|2"),
    layout::Row{133, 1, Count, "SUSTITUTIVA"}.oneOf("0|1"),
    {134, 1, Const, "0"},
    {135, 13, Text, "JUSTIFICANTE"},
    {148, 40, Text, "TITULO_AP"},
    {188, 1, Rule, "CLAVE_AP", clave},
    {189, 4, Text, "EPIGRAFE_AP"},
    {193, 40, Text, "TITULO_IAE1"},
    {233, 1, Rule, "CLAVE_IAE1", clave},
    {234, 4, Text, "EPIGRAFE_IAE1"},
    {238, 40, Text, "TITULO_IAE2"},
    {278, 1, Rule, "CLAVE_IAE2", clave},
    {279, 4, Text, "EPIGRAFE_IAE2"},
    {283, 40, Text, "TITULO_IAE3"},
    {323, 1, Rule, "CLAVE_IAE3", clave},
    {324, 4, Text, "EPIGRAFE_IAE3"},
    {328, 40, Text, "TITULO_IAE4"},
    {368, 1, Rule, "CLAVE_IAE4", clave},
    {369, 4, Text, "EPIGRAFE_IAE4"},
    {373, 40, Text, "TITULO_IAE5"},
    {413, 1, Rule, "CLAVE_IAE5", clave},
    {414, 4, Text, "EPIGRAFE_IAE5"},
    layout::Row{418, 1, Count, "MOD347"}.oneOf("0|1"),
    layout::Row{419, 9, Text, "NIF_CONJUNTA"}.taxNumber(),
    {428, 37, Text, "RAZON_CONJUNTA"},
    {465, 168, Rule, "REPRESENTANTE", representante, kRepresentante},
    {633, 109, Rule, "REPRESENTANTE_LEGAL1", representanteLegal, kRepresentanteLegal},
    {742, 109, Rule, "REPRESENTANTE_LEGAL2", representanteLegal, kRepresentanteLegal},
    {851, 109, Rule, "REPRESENTANTE_LEGAL3", representanteLegal, kRepresentanteLegal},
    {960, 21, Blanks},
    {981, 13, Blanks},
    {994, 20, Blanks},
    {1014, 150, Blanks},
    {1164, 12, Const, "</T39001000>"},
};

// Output VAT by regime: ordinary, intra-group, cash basis, used goods, travel agencies,
// intra-community acquisitions, reverse charge, modifications, the surcharge.
const layout::Row kPagina2[] = {
    {1, 11, Const, "<T39002000>"},
    {12, 1, Blanks},
    {13, 17, Amount, "C1", "01"},
    {30, 17, Amount, "C2", "02"},
    {47, 17, Amount, "C3", "03"},
    {64, 17, Amount, "C4", "04"},
    {81, 17, Amount, "C5", "05"},
    {98, 17, Amount, "C6", "06"},
    {115, 17, Amount, "C500", "500"},
    {132, 17, Amount, "C501", "501"},
    {149, 17, Amount, "C502", "502"},
    {166, 17, Amount, "C503", "503"},
    {183, 17, Amount, "C504", "504"},
    {200, 17, Amount, "C505", "505"},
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
    {727, 17, Amount, "C649", "649"},
    {744, 17, Amount, "C650", "650"},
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

// Deductible VAT by kind of operation, each with its three rows and total.
const layout::Row kPagina3[] = {
    {1, 11, Const, "<T39003000>"},
    {12, 1, Blanks},
    {13, 17, Amount, "C190", "190"},
    {30, 17, Amount, "C191", "191"},
    {47, 17, Amount, "C603", "603"},
    {64, 17, Amount, "C604", "604"},
    {81, 17, Amount, "C605", "605"},
    {98, 17, Amount, "C606", "606"},
    {115, 17, Amount, "C48", "48"},
    {132, 17, Amount, "C49", "49"},
    {149, 17, Amount, "C506", "506"},
    {166, 17, Amount, "C507", "507"},
    {183, 17, Amount, "C607", "607"},
    {200, 17, Amount, "C608", "608"},
    {217, 17, Amount, "C609", "609"},
    {234, 17, Amount, "C610", "610"},
    {251, 17, Amount, "C512", "512"},
    {268, 17, Amount, "C513", "513"},
    {285, 17, Amount, "C196", "196"},
    {302, 17, Amount, "C197", "197"},
    {319, 17, Amount, "C611", "611"},
    {336, 17, Amount, "C612", "612"},
    {353, 17, Amount, "C613", "613"},
    {370, 17, Amount, "C614", "614"},
    {387, 17, Amount, "C50", "50"},
    {404, 17, Amount, "C51", "51"},
    {421, 17, Amount, "C514", "514"},
    {438, 17, Amount, "C515", "515"},
    {455, 17, Amount, "C615", "615"},
    {472, 17, Amount, "C616", "616"},
    {489, 17, Amount, "C617", "617"},
    {506, 17, Amount, "C618", "618"},
    {523, 17, Amount, "C520", "520"},
    {540, 17, Amount, "C521", "521"},
    {557, 17, Amount, "C202", "202"},
    {574, 17, Amount, "C203", "203"},
    {591, 17, Amount, "C619", "619"},
    {608, 17, Amount, "C620", "620"},
    {625, 17, Amount, "C621", "621"},
    {642, 17, Amount, "C622", "622"},
    {659, 17, Amount, "C52", "52"},
    {676, 17, Amount, "C53", "53"},
    {693, 17, Amount, "C208", "208"},
    {710, 17, Amount, "C209", "209"},
    {727, 17, Amount, "C623", "623"},
    {744, 17, Amount, "C624", "624"},
    {761, 17, Amount, "C625", "625"},
    {778, 17, Amount, "C626", "626"},
    {795, 17, Amount, "C54", "54"},
    {812, 17, Amount, "C55", "55"},
    {829, 17, Amount, "C214", "214"},
    {846, 17, Amount, "C215", "215"},
    {863, 17, Amount, "C627", "627"},
    {880, 17, Amount, "C628", "628"},
    {897, 17, Amount, "C629", "629"},
    {914, 17, Amount, "C630", "630"},
    {931, 17, Amount, "C56", "56"},
    {948, 17, Amount, "C57", "57"},
    {965, 17, Amount, "C220", "220"},
    {982, 17, Amount, "C221", "221"},
    {999, 17, Amount, "C631", "631"},
    {1016, 17, Amount, "C632", "632"},
    {1033, 17, Amount, "C633", "633"},
    {1050, 17, Amount, "C634", "634"},
    {1067, 17, Amount, "C58", "58"},
    {1084, 17, Amount, "C59", "59"},
    {1101, 17, Amount, "C587", "587"},
    {1118, 17, Amount, "C588", "588"},
    {1135, 17, Amount, "C635", "635"},
    {1152, 17, Amount, "C636", "636"},
    {1169, 17, Amount, "C637", "637"},
    {1186, 17, Amount, "C638", "638"},
    {1203, 17, Amount, "C597", "597"},
    {1220, 17, Amount, "C598", "598"},
    {1237, 150, Blanks},
    {1387, 12, Const, "</T39003000>"},
};

// The other deductions and the result of the general regime.
const layout::Row kPagina4[] = {
    {1, 11, Const, "<T39004000>"},
    {12, 1, Blanks},
    {13, 17, Amount, "C60", "60"},
    {30, 17, Amount, "C61", "61"},
    {47, 17, Amount, "C660", "660"},
    {64, 17, Amount, "C661", "661"},
    {81, 17, Amount, "C639", "639"},
    {98, 17, Amount, "C62", "62"},
    {115, 17, Amount, "C651", "651"},
    {132, 17, Amount, "C652", "652"},
    {149, 17, Amount, "C63", "63"},
    {166, 17, Amount, "C522", "522"},
    {183, 17, Amount, "C64", "64"},
    {200, 17, Amount, "C65", "65"},
    {217, 150, Blanks},
    {367, 12, Const, "</T39004000>"},
};

// The simplified regime: the activities' modules are not held here, and are written as
// the design says for none; the summary boxes are.
const layout::Row kPagina5[] = {
    {1, 11, Const, "<T39005000>"},
    {12, 1, Blanks},
    {13, 4, Blanks},
    {17, 10, Zeros},
    {27, 17, Zeros},
    {44, 10, Zeros},
    {54, 17, Zeros},
    {71, 10, Zeros},
    {81, 17, Zeros},
    {98, 10, Zeros},
    {108, 17, Zeros},
    {125, 10, Zeros},
    {135, 17, Zeros},
    {152, 10, Zeros},
    {162, 17, Zeros},
    {179, 10, Zeros},
    {189, 17, Zeros},
    {206, 17, Zeros},
    {223, 17, Zeros},
    {240, 17, Zeros},
    {257, 3, Zeros},
    {260, 17, Zeros},
    {277, 5, Zeros},
    {282, 17, Zeros},
    {299, 17, Zeros},
    {316, 17, Zeros},
    {333, 4, Blanks},
    {337, 10, Zeros},
    {347, 17, Zeros},
    {364, 10, Zeros},
    {374, 17, Zeros},
    {391, 10, Zeros},
    {401, 17, Zeros},
    {418, 10, Zeros},
    {428, 17, Zeros},
    {445, 10, Zeros},
    {455, 17, Zeros},
    {472, 10, Zeros},
    {482, 17, Zeros},
    {499, 10, Zeros},
    {509, 17, Zeros},
    {526, 17, Zeros},
    {543, 17, Zeros},
    {560, 17, Zeros},
    {577, 3, Zeros},
    {580, 17, Zeros},
    {597, 5, Zeros},
    {602, 17, Zeros},
    {619, 17, Zeros},
    {636, 17, Zeros},
    {653, 2, Zeros},
    {655, 17, Zeros},
    {672, 6, Zeros},
    {678, 17, Zeros},
    {695, 17, Zeros},
    {712, 17, Zeros},
    {729, 2, Zeros},
    {731, 17, Zeros},
    {748, 6, Zeros},
    {754, 17, Zeros},
    {771, 17, Zeros},
    {788, 17, Zeros},
    {805, 2, Zeros},
    {807, 17, Zeros},
    {824, 6, Zeros},
    {830, 17, Zeros},
    {847, 17, Zeros},
    {864, 17, Zeros},
    {881, 2, Zeros},
    {883, 17, Zeros},
    {900, 6, Zeros},
    {906, 17, Zeros},
    {923, 17, Zeros},
    {940, 17, Zeros},
    {957, 2, Zeros},
    {959, 17, Zeros},
    {976, 6, Zeros},
    {982, 17, Zeros},
    {999, 17, Zeros},
    {1016, 17, Zeros},
    {1033, 17, Amount, "C74", "74"},
    {1050, 17, Amount, "C75", "75"},
    {1067, 17, Amount, "C76", "76"},
    {1084, 17, Amount, "C77", "77"},
    {1101, 17, Amount, "C78", "78"},
    {1118, 17, Amount, "C79", "79"},
    {1135, 17, Amount, "C80", "80"},
    {1152, 17, Amount, "C81", "81"},
    {1169, 17, Amount, "C82", "82"},
    {1186, 17, Amount, "C83", "83"},
    {1203, 150, Blanks},
    {1353, 12, Const, "</T39005000>"},
};

// The year's result, the territories (written as none: this system files in the common
// territory alone), the results of the year's returns and the volume of operations.
const layout::Row kPagina6[] = {
    {1, 11, Const, "<T39006000>"},
    {12, 1, Blanks},
    {13, 17, Amount, "C658", "658"},
    {30, 17, Amount, "C84", "84"},
    {47, 17, Amount, "C659", "659"},
    {64, 17, Amount, "C85", "85"},
    {81, 17, Amount, "C86", "86"},
    {98, 5, Zeros},
    {103, 5, Zeros},
    {108, 5, Zeros},
    {113, 5, Zeros},
    {118, 5, Zeros},
    {123, 17, Zeros},
    {140, 17, Zeros},
    {157, 17, Zeros},
    {174, 17, Zeros},
    {191, 17, Zeros},
    {208, 17, Zeros},
    {225, 17, Amount, "C95", "95"},
    {242, 17, Amount, "C96", "96"},
    {259, 17, Amount, "C524", "524"},
    {276, 17, Amount, "C97", "97"},
    {293, 17, Amount, "C98", "98"},
    {310, 17, Amount, "C662", "662"},
    {327, 17, Amount, "C525", "525"},
    {344, 17, Amount, "C526", "526"},
    {361, 17, Amount, "C99", "99"},
    {378, 17, Amount, "C653", "653"},
    {395, 17, Amount, "C103", "103"},
    {412, 17, Amount, "C104", "104"},
    {429, 17, Amount, "C105", "105"},
    {446, 17, Amount, "C110", "110"},
    {463, 17, Amount, "C112", "112"},
    {480, 17, Amount, "C100", "100"},
    {497, 17, Amount, "C101", "101"},
    {514, 17, Amount, "C102", "102"},
    {531, 17, Amount, "C227", "227"},
    {548, 17, Amount, "C228", "228"},
    {565, 17, Amount, "C106", "106"},
    {582, 17, Amount, "C107", "107"},
    {599, 17, Amount, "C108", "108"},
    {616, 150, Blanks},
    {766, 12, Const, "</T39006000>"},
};

// Specific operations, and the prorrata of each activity (not held here: written as none).
const layout::Row kPagina7[] = {
    {1, 11, Const, "<T39007000>"},
    {12, 1, Blanks},
    {13, 17, Amount, "C230", "230"},
    {30, 17, Amount, "C109", "109"},
    {47, 17, Amount, "C231", "231"},
    {64, 17, Amount, "C232", "232"},
    {81, 17, Amount, "C111", "111"},
    {98, 17, Amount, "C113", "113"},
    {115, 17, Amount, "C523", "523"},
    {132, 17, Amount, "C654", "654"},
    {149, 17, Amount, "C655", "655"},
    {166, 17, Amount, "C656", "656"},
    {183, 17, Amount, "C657", "657"},
    {200, 40, Blanks},
    {240, 3, Blanks},
    {243, 17, Zeros},
    {260, 17, Zeros},
    {277, 1, Blanks},
    {278, 5, Zeros},
    {283, 40, Blanks},
    {323, 3, Blanks},
    {326, 17, Zeros},
    {343, 17, Zeros},
    {360, 1, Blanks},
    {361, 5, Zeros},
    {366, 40, Blanks},
    {406, 3, Blanks},
    {409, 17, Zeros},
    {426, 17, Zeros},
    {443, 1, Blanks},
    {444, 5, Zeros},
    {449, 40, Blanks},
    {489, 3, Blanks},
    {492, 17, Zeros},
    {509, 17, Zeros},
    {526, 1, Blanks},
    {527, 5, Zeros},
    {532, 40, Blanks},
    {572, 3, Blanks},
    {575, 17, Zeros},
    {592, 17, Zeros},
    {609, 1, Blanks},
    {610, 5, Zeros},
    {615, 150, Blanks},
    {765, 12, Const, "</T39007000>"},
};

// The sectors with differing deductions: not held here, written as the design says for none.
const layout::Row kPagina8[] = {
    {1, 11, Const, "<T39008000>"},
    {12, 1, Blanks},
    {13, 17, Zeros},
    {30, 17, Zeros},
    {47, 17, Zeros},
    {64, 17, Zeros},
    {81, 17, Zeros},
    {98, 17, Zeros},
    {115, 17, Zeros},
    {132, 17, Zeros},
    {149, 17, Zeros},
    {166, 17, Zeros},
    {183, 17, Zeros},
    {200, 17, Zeros},
    {217, 17, Zeros},
    {234, 17, Zeros},
    {251, 17, Zeros},
    {268, 17, Zeros},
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
    {557, 17, Zeros},
    {574, 17, Zeros},
    {591, 17, Zeros},
    {608, 17, Zeros},
    {625, 17, Zeros},
    {642, 17, Zeros},
    {659, 17, Zeros},
    {676, 17, Zeros},
    {693, 17, Zeros},
    {710, 17, Zeros},
    {727, 17, Zeros},
    {744, 17, Zeros},
    {761, 17, Zeros},
    {778, 17, Zeros},
    {795, 17, Zeros},
    {812, 17, Zeros},
    {829, 17, Zeros},
    {846, 17, Zeros},
    {863, 17, Zeros},
    {880, 17, Zeros},
    {897, 17, Zeros},
    {914, 17, Zeros},
    {931, 150, Blanks},
    {1081, 12, Const, "</T39008000>"},
};

// The eight pages in file order; each length is where the page's closing tag ends, e.g. page 4's
// tag starts at 367 and is 12 wide, so 367 + 12 − 1 = 378. A row added to a page moves its
// reserved blanks and closing tag, and the length here has to follow.
const layout::Table kPaginas[] = {
    {"página 1", 1175, kPagina1}, {"página 2", 1211, kPagina2}, {"página 3", 1398, kPagina3},
    {"página 4", 378, kPagina4},  {"página 5", 1364, kPagina5}, {"página 6", 777, kPagina6},
    {"página 7", 776, kPagina7},  {"página 8", 1092, kPagina8},
};

// Output VAT of intra-group operations, at the rates of the ordinary regime.
const Devengo kIntragrupo[] = {
    {500, 501, cuota<4000>}, {502, 503, cuota<10000>}, {504, 505, cuota<21000>}};

// A kind of deductible operation as the design lists it: its three rows, at 4, 10 and 21 %
// on the form, and its total.
struct Deducible {
    // Heading of the kind's group on the form, used by grupoDeducible().
    const char* titulo;
    // Base boxes of the three rate rows, by index in the order of kTipos and kTiposDeducibles.
    const char* bases[3];
    // Quota boxes, each computed from the base at the same index.
    const char* cuotas[3];
    // Box that calculadas() makes the sum of the three bases.
    const char* totalBases;
    // Box that calculadas() makes the sum of the three quotas; all nine of these boxes are also
    // among the inputs of box 64.
    const char* totalCuotas;
};
// Nine kinds in the order of page 3; the form splits them by index, 0 to 3 into kDeducible1, 4 to
// 7 into kDeducible2 and 8 into kDeducible3, so a new or moved entry also needs its place in those
// arrays and, for its quota total, in the inputs of box 64.
const Deducible kDeducibles[] = {
    {"Operaciones interiores corrientes", {"190", "603", "605"}, {"191", "604", "606"}, "48", "49"},
    {"Operaciones intragrupo corrientes", {"506", "607", "609"}, {"507", "608", "610"}, "512",
     "513"},
    {"Operaciones interiores con bienes de inversión", {"196", "611", "613"}, {"197", "612", "614"},
     "50", "51"},
    {"Operaciones intragrupo con bienes de inversión", {"514", "615", "617"}, {"515", "616", "618"},
     "520", "521"},
    {"Importaciones de bienes corrientes", {"202", "619", "621"}, {"203", "620", "622"}, "52", "53"},
    {"Importaciones de bienes de inversión", {"208", "623", "625"}, {"209", "624", "626"}, "54",
     "55"},
    {"Adquisiciones intracomunitarias de bienes corrientes", {"214", "627", "629"},
     {"215", "628", "630"}, "56", "57"},
    {"Adquisiciones intracomunitarias de bienes de inversión", {"220", "631", "633"},
     {"221", "632", "634"}, "58", "59"},
    {"Adquisiciones intracomunitarias de servicios", {"587", "635", "637"}, {"588", "636", "638"},
     "597", "598"},
};
// Rate formulas of the three rows, indexed like Deducible::bases and kTipos; kIntragrupo uses the
// same three for output VAT.
constexpr ComputedBox::Formula kTiposDeducibles[] = {cuota<4000>, cuota<10000>, cuota<21000>};
// Row labels the form shows for indexes 0, 1 and 2.
const char* const kTipos[] = {"4 %", "10 %", "21 %"};

// Box 108, the volume of operations: the first twelve added, the last two taken away.
double volumen(std::span<const double> v) {
    // Needs at least fourteen values, in the order calculadas() lists them: boxes 99 to 228 first,
    // 106 and 107 last. E.g. twelve boxes adding up to 1000, with 106 = 50 and 107 = 30, give 1000
    // − 50 − 30 = 920.
    return formula::sum(v.first(12)) - v[12] - v[13];
}

// The totals the design names ("Total …", "Suma de …", "Resultado …"), with the boxes the
// agency's form adds for each; the quotas at their rates come from the form.
std::vector<ComputedBox> calculadas() {
    // Collects every computed box; each total is pushed after the computed boxes it reads, e.g. 47
    // after 34, 65 after 47 and 64, and 86 after 84.
    std::vector<ComputedBox> todas;
    // Output quotas first: the regimes' list from the rules, then the intra-group one, with the
    // array wrapped in std::span so the braced list holds a single type; each quota box is
    // computed from its base at the entry's rate.
    for (const auto& devengos : {kDevengado, std::span<const Devengo>(kIntragrupo)})
        for (const Devengo& d : devengos)
            todas.push_back({c(d.cuota), {c(d.base)}, d.tipo, true});
    // For each deductible kind, three quotas and two totals: five computed boxes per kind, 45 for
    // the nine kinds.
    for (const Deducible& g : kDeducibles) {
        // Names of the kind's base and quota boxes, gathered for its two totals below.
        QStringList bases, cuotas;
        // Index i ties base, quota and rate, as in grupoDeducible(), which labels the same row
        // with kTipos[i].
        for (int i = 0; i < 3; ++i) {
            // Quota at index i from the base at index i at rate i, e.g. for the first kind 604
            // from 603 at the middle rate.
            todas.push_back({c(g.cuotas[i]), {c(g.bases[i])}, kTiposDeducibles[i], true});
            // Collected so the base total reads exactly the three base boxes of this kind.
            bases << c(g.bases[i]);
            // Collected so the quota total reads exactly the three computed quota boxes.
            cuotas << c(g.cuotas[i]);
        }
        // E.g. for interior current operations, box 48 is 190 + 603 + 605.
        todas.push_back({c(g.totalBases), bases, formula::sum});
        // And box 49 is 191 + 604 + 606.
        todas.push_back({c(g.totalCuotas), cuotas, formula::sum});
    }
    // Box 33, the total of output VAT bases. It reads the base box of every row of the ordinary,
    // intra-group, cash-basis, used-goods and travel-agency regimes, the intra-community
    // acquisitions, the reverse charge and the modifications. The surcharge bases (35, 599, 601,
    // 41, 43, 45) stay out, as the form places them after this total.
    todas.push_back({c(33),
                     casillas({1, 3, 5, 500, 502, 504, 643, 645, 647, 7, 9, 11, 13, 21, 23, 25,
                               545, 547, 551, 27, 29, 649, 31}),
                     formula::sum});
    // Box 34, the matching total of quotas: its 23 boxes pair position by position with those of
    // 33, each the quota of the base at the same place there (2 for 1, 501 for 500, 650 for 649,
    // 32 for 31).
    todas.push_back({c(34),
                     casillas({2, 4, 6, 501, 503, 505, 644, 646, 648, 8, 10, 12, 14, 22, 24, 26,
                               546, 548, 552, 28, 30, 650, 32}),
                     formula::sum});
    // Box 47 adds the surcharge quotas to 34, the seven boxes the label in kIvaDevengadoCont
    // lists.
    todas.push_back({c(47), casillas({34, 36, 600, 602, 42, 44, 46}), formula::sum});
    // Box 64, the sum of deductions: the nine kinds' quota totals, then the other deductions,
    // fifteen boxes in the order the label in kDeducible3 lists them.
    todas.push_back({c(64),
                     casillas({49, 513, 51, 521, 53, 55, 57, 59, 598, 61, 661, 62, 652, 63, 522}),
                     formula::sum});
    // Box 65, the general regime's result, which the form labels 47 − 64.
    todas.push_back({c(65), casillas({47, 64}), formula::difference});
    // Box 79, the simplified regime's resulting quota, from 74 to 78.
    todas.push_back({c(79), casillas({74, 75, 76, 77, 78}), formula::sum});
    // Box 82, the simplified regime's deductions, 80 + 81.
    todas.push_back({c(82), casillas({80, 81}), formula::sum});
    // Box 83, the simplified regime's result, which the form labels 79 − 82.
    todas.push_back({c(83), casillas({79, 82}), formula::difference});
    // Box 84 adds both regimes' results to the regularisation in 658, so it reads 65 and 83
    // computed above.
    todas.push_back({c(84), casillas({65, 83, 658}), formula::sum});
    // Box 86, the result of the annual return, which the form labels 84 − 659 − 85.
    todas.push_back({c(86), casillas({84, 659, 85}), formula::difference});
    // Box 108 reads these fourteen boxes in this order, because volumen adds the first twelve and
    // takes away the last two, so 106 and 107 have to stay at the end.
    todas.push_back({c(108),
                     casillas({99, 653, 103, 104, 105, 110, 112, 100, 101, 102, 227, 228, 106,
                               107}),
                     volumen});
    // Built once, for the static in diseno2018().
    return todas;
}

// The form: its pages of box groups.
const std::vector<const char*> kBaseCuota = {"Base imponible", "Cuota"};

// First page of output VAT: each row puts a base box beside its quota box under the two headings
// of kBaseCuota, with the same numbers that kPagina2 and calculadas() use. The travel agencies
// have only the 21 % row, as boxes 13 and 14.
const BoxGroup kIvaDevengado[] = {
    {"Régimen ordinario",
     kBaseCuota,
     {{"4 %", {"01", "02"}}, {"10 %", {"03", "04"}}, {"21 %", {"05", "06"}}}},
    {"Operaciones intragrupo",
     kBaseCuota,
     {{"4 %", {"500", "501"}}, {"10 %", {"502", "503"}}, {"21 %", {"504", "505"}}}},
    {"Régimen especial del criterio de caja",
     kBaseCuota,
     {{"4 %", {"643", "644"}}, {"10 %", {"645", "646"}}, {"21 %", {"647", "648"}}}},
    {"Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección",
     kBaseCuota,
     {{"4 %", {"07", "08"}}, {"10 %", {"09", "10"}}, {"21 %", {"11", "12"}}}},
    {"Régimen especial de agencias de viajes", kBaseCuota, {{"21 %", {"13", "14"}}}},
};

// Second page of output VAT, ending with totals 33 and 34 and with 47, which calculadas() fills;
// 47 has no base box in the first column.
const BoxGroup kIvaDevengadoCont[] = {
    {"Adquisiciones intracomunitarias de bienes",
     kBaseCuota,
     {{"4 %", {"21", "22"}}, {"10 %", {"23", "24"}}, {"21 %", {"25", "26"}}}},
    {"Adquisiciones intracomunitarias de servicios",
     kBaseCuota,
     {{"4 %", {"545", "546"}}, {"10 %", {"547", "548"}}, {"21 %", {"551", "552"}}}},
    {"Otros",
     kBaseCuota,
     {{"IVA devengado en otros supuestos de inversión del sujeto pasivo", {"27", "28"}},
      {"Modificación de bases y cuotas", {"29", "30"}},
      {"Modificación de bases y cuotas de operaciones intragrupo", {"649", "650"}},
      {"Modificación de bases y cuotas por concurso de acreedores", {"31", "32"}},
      {"Total bases y cuotas I.V.A.", {"33", "34"}}}},
    {"Recargo de equivalencia",
     kBaseCuota,
     {{"0,5 %", {"35", "36"}},
      {"1,4 %", {"599", "600"}},
      {"5,2 %", {"601", "602"}},
      {"1,75 %", {"41", "42"}},
      {"Modificación de recargo de equivalencia", {"43", "44"}},
      {"Modificación de recargo de equivalencia por concurso de acreedores", {"45", "46"}},
      {"Total cuotas I.V.A. y recargo de equivalencia (34+36+600+602+42+44+46)", {"", "47"}}}},
};

// Builds the form group of one deductible kind: its heading, columns for base and deductible
// quota, a row per rate labelled from kTipos, then the total row. kDeducibles[0] gives 4 % (190,
// 191), 10 % (603, 604), 21 % (605, 606) and Total (48, 49).
BoxGroup grupoDeducible(const Deducible& d) {
    // The rows start empty and are filled below, in the index order calculadas() uses.
    BoxGroup grupo{d.titulo, {"Base imponible", "Cuota deducible"}, {}};
    // Index i ties the label, the base and the quota, as in calculadas().
    for (int i = 0; i < 3; ++i)
        grupo.rows.push_back({kTipos[i], {d.bases[i], d.cuotas[i]}});
    // The total row shows the two boxes calculadas() sums.
    grupo.rows.push_back({"Total", {d.totalBases, d.totalCuotas}});
    return grupo;
}

// Interior and intra-group operations, current and investment goods: entries 0 to 3.
const BoxGroup kDeducible1[] = {
    grupoDeducible(kDeducibles[0]),
    grupoDeducible(kDeducibles[1]),
    grupoDeducible(kDeducibles[2]),
    grupoDeducible(kDeducibles[3]),
};

// Imports and intra-community acquisitions of goods: entries 4 to 7.
const BoxGroup kDeducible2[] = {
    grupoDeducible(kDeducibles[4]),
    grupoDeducible(kDeducibles[5]),
    grupoDeducible(kDeducibles[6]),
    grupoDeducible(kDeducibles[7]),
};

// Intra-community services, entry 8, with the other deductions; the last two rows show 64 and 65,
// which calculadas() computes.
const BoxGroup kDeducible3[] = {
    grupoDeducible(kDeducibles[8]),
    {"Otras deducciones",
     kBaseCuota,
     {{"Compensaciones régimen especial de agricultura, ganadería y pesca", {"60", "61"}},
      {"Cuotas deducibles por resolución o sentencia firme con tipos no vigentes",
       {"660", "661"}},
      {"Rectificación de deducciones", {"639", "62"}},
      {"Rectificación de deducciones de operaciones intragrupo", {"651", "652"}},
      {"Regularización de bienes de inversión", {"", "63"}},
      {"Regularización por aplicación del porcentaje definitivo de prorrata", {"", "522"}},
      {"Suma de deducciones (49+513+51+521+53+55+57+59+598+61+661+62+652+63+522)", {"", "64"}},
      {"Resultado régimen general (47 - 64)", {"", "65"}}}},
};

// Simplified regime: an empty header list, each row a single box; 79, 82 and 83 are computed, the
// rest are typed.
const BoxGroup kSimplificado[] = {
    {"Régimen simplificado (6)",
     {},
     {{"Suma de cuotas derivadas de actividades no agrícolas, ganaderas o forestales", {"74"}},
      {"Suma de cuotas derivadas de actividades agrícolas, ganaderas o forestales", {"75"}},
      {"IVA devengado en adquisiciones intracomunitarias", {"76"}},
      {"IVA devengado por inversión del sujeto pasivo", {"77"}},
      {"IVA devengado en entregas de activos fijos", {"78"}},
      {"Total cuota resultante (74+75+76+77+78)", {"79"}},
      {"IVA soportado en adquisiciones de activos fijos", {"80"}},
      {"Regularización de bienes de inversión", {"81"}},
      {"Suma de deducciones (80+81)", {"82"}},
      {"Resultado régimen simplificado (79-82)", {"83"}}}},
};

// The annual result, with 84 and 86 computed, and the results of the year's returns, all typed.
const BoxGroup kLiquidacion[] = {
    {"Resultado de la liquidación anual (7)",
     {},
     {{"Regularización de cuotas del art. 80.Cinco.5ª LIVA", {"658"}},
      {"Suma de resultados (65+83+658)", {"84"}},
      {"IVA a la importación liquidado por la Aduana (opción de diferimiento)", {"659"}},
      {"Compensación de cuotas del ejercicio anterior", {"85"}},
      {"Resultado de la liquidación (84-659-85)", {"86"}}}},
    {"Resultado de las liquidaciones (9)",
     {},
     {{"Total resultados a ingresar en las autoliquidaciones de IVA del ejercicio", {"95"}},
      {"Total devoluciones mensuales de IVA", {"96"}},
      {"Total devoluciones por cuotas en la adquisición de elementos de transporte", {"524"}},
      {"Resultado a compensar en la última autoliquidación", {"97"}},
      {"Resultado a devolver en la última autoliquidación", {"98"}},
      {"Cuotas pendientes de compensación al término del ejercicio", {"662"}},
      {"Total resultados positivos del ejercicio (modelo 322)", {"525"}},
      {"Total resultados negativos del ejercicio (modelo 322)", {"526"}}}},
};

// The volume of operations; the label of 108 spells out the sum and the two subtractions that
// volumen applies.
const BoxGroup kVolumen[] = {
    {"Volumen de operaciones (10)",
     {},
     {{"Operaciones en régimen general", {"99"}},
      {"Operaciones en régimen especial del criterio de caja", {"653"}},
      {"Entregas intracomunitarias exentas", {"103"}},
      {"Exportaciones y otras operaciones exentas con derecho a deducción", {"104"}},
      {"Operaciones exentas sin derecho a deducción", {"105"}},
      {"Operaciones no sujetas o con inversión del sujeto pasivo", {"110"}},
      {"Entregas de bienes objeto de instalación o montaje en otros Estados miembros", {"112"}},
      {"Operaciones en régimen simplificado", {"100"}},
      {"Operaciones en régimen especial de la agricultura, ganadería y pesca", {"101"}},
      {"Operaciones en régimen especial del recargo de equivalencia", {"102"}},
      {"Operaciones en régimen especial de bienes usados", {"227"}},
      {"Operaciones en régimen especial de agencias de viajes", {"228"}},
      {"Entregas de bienes inmuebles y operaciones financieras no habituales", {"106"}},
      {"Entregas de bienes de inversión", {"107"}},
      {"Total volumen de operaciones (99+653+103+104+105+110+112+100+101+102+227+228"
       "-106-107)",
       {"108"}}}},
};

// Specific operations as single boxes, and the cash-basis operations as the base and quota pairs
// 654/655 and 656/657.
const BoxGroup kOperaciones[] = {
    {"Operaciones específicas (11)",
     {},
     {{"Adquisiciones interiores exentas", {"230"}},
      {"Adquisiciones intracomunitarias exentas", {"109"}},
      {"Importaciones exentas", {"231"}},
      {"Bases imponibles del IVA soportado no deducible", {"232"}},
      {"Operaciones sujetas que originan el derecho a la devolución mensual", {"111"}},
      {"Entregas interiores por inversión del sujeto pasivo en operaciones triangulares",
       {"113"}},
      {"Servicios localizados en el territorio por inversión del sujeto pasivo", {"523"}}}},
    {"Régimen especial del criterio de caja (11)",
     kBaseCuota,
     {{"Entregas de bienes y prestaciones de servicios", {"654", "655"}},
      {"Adquisiciones de bienes y servicios", {"656", "657"}}}},
};

// The statistics and the representatives are no boxes of the return.
const Ficha kFicha = {
    "IVA - resumen anual MODELO 390",
    {{"I.V.A. devengado (5)", todos(kIvaDevengado)},
     {"I.V.A. devengado (cont.)", todos(kIvaDevengadoCont)},
     {"I.V.A deducible (5)", todos(kDeducible1)},
     {"I.V.A deducible cont.", todos(kDeducible2)},
     {"I.V.A deducible cont.", todos(kDeducible3)},
     {"Simplificado (6)", todos(kSimplificado)},
     {"&Liquidacion (7) y (9)", todos(kLiquidacion)},
     {"Op. (10) ", todos(kVolumen)},
     {"Op. (11)", todos(kOperaciones)}},
    {},
    {},
};

} // namespace

// Returns the 2018 design; both function-local statics are built once, on the first call, and
// every later call returns the same object.
const Design& diseno2018() {
    // Declared before kDiseno, so the computed boxes exist when the design is built from them.
    static const std::vector<ComputedBox> kCalculadas = calculadas();
    // Named "2018", dated 1 January 2018 and at version "1.00", with the eight pages, the computed
    // boxes and the form.
    static const Design kDiseno{QStringLiteral("2018"), QDate(2018, 1, 1), {},
                                QStringLiteral("1.00"), kPaginas, kCalculadas, &kFicha};
    return kDiseno;
}

} // namespace vat390
