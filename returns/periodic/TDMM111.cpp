/*
 * Defines model 111, withholdings and payments on account. It holds the fixed 1000-character
 * telematic page, the boxes computed from other boxes, the on-screen groups and kinds of
 * declaration, and the Model that ties them to table T_MOD111 with quarterly periods. The module
 * fills new records and copies taxpayer defaults. It also writes captured accounting rows onto
 * boxes by key, and derives the complementary mark and the class from the earlier receipt C602.
 */
#include "returns/periodic/TDMM111.h"

#include "db/Value.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/Ficha.h"

namespace {

using enum layout::Kind;

QString complementaria(const LayoutWriter& record, const layout::Row&);

// Each row gives its 1-based start, width, kind, field and, where there is one, the box number.
// Every row starts where the previous one ends (109 + 8 = 117), and the last one ends at 989 + 12
// - 1 = 1000, the page length that composePage checks.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T11101000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 2, Text, "PERIODO"},
    layout::Row{109, 8, Count, "C3I01", "01"}.together("C3I02"),
    {117, 17, Amount, "C3I02", "02"},
    {134, 17, Amount, "C3I03", "03"},
    layout::Row{151, 8, Count, "C3I04", "04"}.together("C3I05"),
    {159, 17, Amount, "C3I05", "05"},
    {176, 17, Amount, "C3I06", "06"},
    layout::Row{193, 8, Count, "C3II01", "07"}.together("C3II02"),
    {201, 17, Amount, "C3II02", "08"},
    {218, 17, Amount, "C3II03", "09"},
    layout::Row{235, 8, Count, "C3II04", "10"}.together("C3II05"),
    {243, 17, Amount, "C3II05", "11"},
    {260, 17, Amount, "C3II06", "12"},
    layout::Row{277, 8, Count, "C3III01", "13"}.together("C3III02"),
    {285, 17, Amount, "C3III02", "14"},
    {302, 17, Amount, "C3III03", "15"},
    layout::Row{319, 8, Count, "C3III04", "16"}.together("C3III05"),
    {327, 17, Amount, "C3III05", "17"},
    {344, 17, Amount, "C3III06", "18"},
    layout::Row{361, 8, Count, "C3IV01", "19"}.together("C3IV02"),
    {369, 17, Amount, "C3IV02", "20"},
    {386, 17, Amount, "C3IV03", "21"},
    layout::Row{403, 8, Count, "C3IV04", "22"}.together("C3IV05"),
    {411, 17, Amount, "C3IV05", "23"},
    {428, 17, Amount, "C3IV06", "24"},
    layout::Row{445, 8, Count, "C3V01", "25"}.together("C3V02"),
    {453, 17, Amount, "C3V02", "26"},
    {470, 17, Amount, "C3V03", "27"},
    {487, 17, Amount, "C3T01", "28"},
    {504, 17, Amount, "C3T02", "29"},
    {521, 17, Amount, "C3T03", "30"},
    {538, 1, Rule, "complementaria", complementaria},
    {539, 13, Text, "C602"},
    {552, 1, Blanks},
    PeriodicReturn::cuenta(553),
    {587, 389, Blanks},
    {976, 13, Blanks},
    {989, 12, Const, "</T11101000>"},
};

// This 1000 is the length every composed page must have.
const layout::Table kPaginas[] = {{"página 1", 1000, kPagina1}};

// Worked example: with box 03 at 100, box 09 at 50 and the other listed boxes empty, box 28 is
// 150. With box 29 at 20, box 30 is 130, and C401 then copies 130.
const ComputedBox kCalculadas[] = {
    // Box 28: the withholdings and payments on account of boxes 03 to 27.
    {"C3T01",
     {"C3I03", "C3I06", "C3II03", "C3II06", "C3III03", "C3III06", "C3IV03", "C3IV06", "C3V03"},
     formula::sum},
    // Box 30 := 28 - 29.
    {"C3T03", {"C3T01", "C3T02"}, formula::difference},
    // The payment follows box 30.
    {"C401", {"C3T03"}, formula::copy, ComputedBox::TypedOver},
};

// The monetary row each capture key fills: recipients, amount, withholdings.
struct Captura {
    const char* clave;
    const char* perceptores;
    const char* importe;
    const char* retencion;
};
const Captura kCapturas[] = {
    {"A", "C3I01", "C3I02", "C3I03"},
    {"G", "C3II01", "C3II02", "C3II03"},
    {"K", "C3III01", "C3III02", "C3III03"},
    {"J", "C3IV01", "C3IV02", "C3IV03"},
};

// The form: its pages of box groups and its kinds of declaration.
const std::vector<const char*> kColumnas = {"Nº de perceptores", "Importe de las  percepciones",
                                            "Importe de las retenciones"};

const BoxGroup kLiquidacion[] = {
    {"I.Rendimientos del trabajo",
     kColumnas,
     {{"Dinerarios", {"01", "02", "03"}}, {"En especie", {"04", "05", "06"}}}},
    {"II.Rendimientos de actividades económicas",
     kColumnas,
     {{"Dinerarios", {"07", "08", "09"}}, {"En especie", {"10", "11", "12"}}}},
    {"III.Premios por la participación en juegos, concursos, rifas o combinaciones aleatorias",
     kColumnas,
     {{"Dinerarios", {"13", "14", "15"}}, {"En especie", {"16", "17", "18"}}}},
    {"IV.Ganancias patrimoniales derivadas de los aprovechamientos forestales de los vecinos "
     "en montes públicos",
     kColumnas,
     {{"Dinerarios", {"19", "20", "21"}}, {"En especie", {"22", "23", "24"}}}},
};

const BoxGroup kBis[] = {
    {"V.Contraprestaciones por la cesión de derechos de imagen. Ingresos a cuenta previstos en "
     "el artículo 76.9 de la Ley 40/1998",
     kColumnas,
     {{"Dinerarias o en especie", {"25", "26", "27"}}}},
    {"VI. Total liquidación.",
     {},
     {{"Suma de las retenciones e ingresos a cuenta", {"28"}},
      {"A deducir (exclusivamente en caso de declaración complementaria)\nResultado de la "
       "anterior o anteriores declaraciones del mismo concepto, ejercicio y período",
       {"29"}},
      {"Resultado a ingresar ( 28 - 29)", {"30"}}}},
};

// The kinds of declaration and their codes pair by position: "A ingresar" I, "Domiciliacion del
// ingreso" U, "Negativa" N, "A deducir" B.
const Ficha kFicha = {
    "Retenciones e ingresos a cuenta   - MODELO 111",
    {{"&Liquidacion (3)", todos(kLiquidacion)}, {"Liquidación (bis)", todos(kBis)}},
    {"A ingresar", "Domiciliacion del ingreso", "Negativa", "A deducir"},
    {"I", "U", "N", "B"},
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

const PeriodicReturn::Model TDMM111::kModelo = {
    QStringLiteral("111"),
    QStringLiteral("T_MOD111"),
    periods::kTrimestres,
    QString(),
    QStringLiteral("No se puede crear el fichero MOD111.TXT"),
    kDisenos,
    {"30"},
    &creaModulo<TDMM111>,
};

TDMM111::TDMM111(TDMMain& main) : PeriodicReturn(main, kModelo) {
    capturaPorFechas(QStringLiteral("pa_mod110"));
}

void TDMM111::QMaestroNewRecord() {
    InicializaCampos();
    // A new record starts with TIPO "I", C501 0 and PERIODO "00"; the taxpayer's defaults may then
    // switch TIPO to "U".
    campo(QStringLiteral("C501")).setAsInteger(0);
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("I"));
    campo(QStringLiteral("PERIODO")).setAsString(QStringLiteral("00"));
}

void TDMM111::DatosContribuyente() {
    leeContribuyente(
        QStringLiteral("select fp, iban, sin_actividad from t_contribuyentes "
                       "where contribuyente = :contribuyente"),
        [this](db::Statement& row) {
            // Only form of payment 3 makes the return domiciled ("U"); every other code, 1 and 2
            // included, keeps "I".
            const bool domiciliado = row.field(QStringLiteral("FP")).asInteger() == 3;
            campo(QStringLiteral("TIPO"))
                .setAsString(domiciliado ? QStringLiteral("U") : QStringLiteral("I"));
            campo(QStringLiteral("C501"))
                .setAsInteger(row.field(QStringLiteral("SIN_ACTIVIDAD")).asInteger());
            campo(QStringLiteral("IBAN")).setAsString(row.field(QStringLiteral("IBAN")).asString());
        });
}

// Only the monetary rows of the keys the model knows; a later row of a key wins.
void TDMM111::AsignaCasillas() {
    // Rows are walked in order, and each one overwrites its key's three boxes. With two rows of
    // key A, for example, the second row's PERCEPTORES, IMPORTE and RETENCION are what remain.
    for (xDatosConta.first(); !xDatosConta.eof(); xDatosConta.next()) {
        const QString clave = xDatosConta.field(QStringLiteral("CLAVE")).asString();
        for (const Captura& c : kCapturas) {
            if (clave != QLatin1String(c.clave))
                continue;
            campo(QLatin1String(c.perceptores))
                .setAsInteger(xDatosConta.field(QStringLiteral("PERCEPTORES")).asInteger());
            campo(QLatin1String(c.importe))
                .setAsFloat(xDatosConta.field(QStringLiteral("IMPORTE")).asFloat());
            campo(QLatin1String(c.retencion))
                .setAsFloat(xDatosConta.field(QStringLiteral("RETENCION")).asFloat());
        }
    }
}

namespace {

// A stored earlier receipt makes the declaration complementary.
QString complementaria(const LayoutWriter& record, const layout::Row&) {
    // A receipt made only of spaces counts as none, so "   " gives " ".
    return record.value(QStringLiteral("C602")).asString().trimmed().isEmpty()
               ? QStringLiteral(" ")
               : QStringLiteral("X");
}

} // namespace

QChar TDMM111::clase() {
    // This uses the same test as complementaria, so the class ('C' or 'O') always agrees with
    // position 538 of the file.
    return campo(QStringLiteral("C602")).asString().trimmed().isEmpty() ? u'O' : u'C';
}
