/*
 * Builds model 130, the quarterly instalment, from one 600-character page of boxes 01 to 19. The
 * constructor attaches a handler that keeps the declaration type in step with box 19. It also sets
 * the procedure's parameters each time the books' data set opens. AsignaCasillas then reads the
 * first row, scales income and expenses by the taxpayer's share, and leaves the chain in
 * kCalculadas to derive the rest. A negative result is carried, under type B, into box 15 of the
 * next quarter.
 */
#include "returns/periodic/TDMM130.h"

#include "returns/periodic/Ficha.h"
#include "util/Cents.h"

#include <algorithm>

namespace {

using enum layout::Kind;

// PERIODO is one digit here, and the constant T follows it at 108. Boxes 01 to 19 each take 17
// characters, starting at 109.
const layout::Row kPagina1[] = {
    {1, 12, Const, "<T13001000> "},
    {13, 1, Text, "TIPO"},
    layout::Row{14, 9, Text, "NIF"}.taxNumber(),
    {23, 60, Text, "APELLIDOS"},
    {83, 20, Text, "NOMBRE"},
    {103, 4, Count, "EJERCICIO"},
    {107, 1, Text, "PERIODO"},
    {108, 1, Const, "T"},
    {109, 17, Amount, "C301", "01"},
    {126, 17, Amount, "C302", "02"},
    {143, 17, Amount, "C303", "03"},
    {160, 17, Amount, "C304", "04"},
    {177, 17, Amount, "C305", "05"},
    {194, 17, Amount, "C306", "06"},
    {211, 17, Amount, "C307", "07"},
    {228, 17, Amount, "C308", "08"},
    {245, 17, Amount, "C309", "09"},
    {262, 17, Amount, "C310", "10"},
    {279, 17, Amount, "C311", "11"},
    {296, 17, Amount, "C312", "12"},
    {313, 17, Amount, "C313", "13"},
    {330, 17, Amount, "C314", "14"},
    {347, 17, Amount, "C315", "15"},
    {364, 17, Amount, "C316", "16"},
    {381, 17, Amount, "C317", "17"},
    {398, 17, Amount, "C318", "18"},
    {415, 17, Amount, "C319", "19"},
    {432, 1, Mark, "ES_COMPLEMENTARIA"},
    {433, 13, Text, "C402"},
    PeriodicReturn::cuenta(446),
    {480, 96, Blanks},
    {576, 13, Blanks},
    {589, 12, Const, "</T13001000>"},
};

// The 600 is where the last row ends: 589 + 12 - 1.
const layout::Table kPaginas[] = {{"página 1", 600, kPagina1}};

// Box 04: 20 % of a positive net yield.
double veintePorCiento(std::span<const double> v) {
    // With box 03 at 1000 this gives 200; at -50 it gives 0.
    return v[0] >= 0 ? 0.20 * v[0] : 0;
}

// Box 12: the previous instalments, never below zero.
double sinNegativo(std::span<const double> v) {
    // With 07 = -300 and 11 = 100 the sum is -200, so box 12 is 0.
    return std::max(0.0, formula::sum(v));
}

// The form lets the user type over 03, 04, 09, 14 and 17; 07, 11, 12 and 19 are locked.
const ComputedBox kCalculadas[] = {
    {"C303", {"C301", "C302"}, formula::difference, ComputedBox::TypedOver},
    {"C304", {"C303"}, veintePorCiento, ComputedBox::TypedOver},
    {"C307", {"C304", "C305", "C306"}, formula::difference},
    {"C309", {"C308"}, formula::twoPercent, ComputedBox::TypedOver},
    {"C311", {"C309", "C310"}, formula::difference},
    {"C312", {"C307", "C311"}, sinNegativo},
    {"C314", {"C312", "C313"}, formula::difference, ComputedBox::TypedOver},
    {"C317", {"C314", "C315", "C316"}, formula::difference, ComputedBox::TypedOver},
    {"C319", {"C317", "C318"}, formula::difference},
};

// The form: its pages of box groups and its kinds of declaration.
const BoxGroup kActividades = {
    "I. Actividades económicas en estimación directa, modalidad normal o simplificada",
    {},
    {{"Ingresos computables", {"01"}},
     {"Gastos fiscalemente deducibles", {"02"}},
     {"Rendimiento neto (01 - 02)", {"03"}},
     {"20 por 100 del importe positivo de la casilla 03", {"04"}},
     {"A deducir: De los trimestres anteriores", {"05"}},
     {"Retenciones e ingresos a cuenta", {"06"}},
     {"Pago fraccionado previo del trimestre (04 - 05 - 06)", {"07"}}},
};

const BoxGroup kAgrarias = {
    "II. Actividades agrícolas, ganaderas, forestales y pesqueras en estimación directa, "
    "modalidad normal o simplificada",
    {},
    {{"Volumen de ingresos del trimestre", {"08"}},
     {"2 por 100 del importe de la casilla 08", {"09"}},
     {"Retenciones e ingresos a cuenta", {"10"}},
     {"Pago fraccionado previo del trimestre (09 - 10)", {"11"}}},
};

const BoxGroup kTotal = {
    "III. Total liquidación.",
    {},
    {{"Suma de pagos fraccionados previos del trimestre (07 + 11)", {"12"}},
     {"Minoración por aplicación de la deducción. Artículo 80 bis de la Ley del Impuesto", {"13"}},
     {"Diferencia (12 - 13)", {"14"}},
     {"A deducir: Resultados negativos de trimestres anteriores", {"15"}},
     {"Pago de préstamos para la adquisición o rehabilitación de la vivienda habitual. El 2% "
      "de 03 (máximo 660,14 € por trimestre) o el 2% de 08 (máximo 660,14 € anuales)",
      {"16"}},
     {"Total (14 - 15 - 16)", {"17"}},
     {"A deducir (exclusivamente en caso de autoliquidación complementaria): Resultado de las "
      "anteriores autoliquidaciones por el mismo concepto y período",
      {"18"}},
     {"Resultado de la declaración (17 - 18)", {"19"}}},
};

const Ficha kFicha = {
    "Pago fraccionado - MODELO 130",
    {{"&Liquidacion (3)", {&kActividades}},
     {"L&iquidación (3). AGP", {&kAgrarias}},
     {"Total Liquidación", {&kTotal}}},
    {"A ingresar", "Domiciliacion del ingreso", "Negativa", "A deducir"},
    {"I", "U", "N", "B"},
};

} // namespace

namespace {

// The 2018 positions, which the agency's later designs of this model keep.
const Design kDisenos[] = {{
    .nombre = QStringLiteral("2018"),
    .version = QStringLiteral("1.1"),
    .paginas = kPaginas,
    .calculadas = kCalculadas,
    .ficha = &kFicha,
}};

} // namespace

// The T matches the constant at position 108 of the layout. The B of the carry is the code the
// form lists beside A deducir.
const PeriodicReturn::Model TDMM130::kModelo = {
    QStringLiteral("130"),
    QStringLiteral("T_MOD130"),
    periods::kTrimestresNumero,
    QStringLiteral("T"),
    QStringLiteral("No se puede crear el fichero de impresión MOD130.TXT"),
    kDisenos,
    {"19"},
    &creaModulo<TDMM130>,
    nullptr,
    PeriodicReturn::Model::Presentacion::Telematica,
    {},
    {},
    // A negative result is box 15 of the next quarter.
    PeriodicReturn::Model::Arrastre{"B", "C315"},
};

TDMM130::TDMM130(TDMMain& main) : PeriodicReturn(main, kModelo) {
    // The type follows the result in the cents the file declares: a sum's noise is no result.
    QMaestro.onFieldChange({QStringLiteral("C319")}, [this](db::Field& resultado) {
        // Comparing whole cents means a result such as 0.004 gives type N rather than U, while
        // -12.50 gives B.
        const qint64 centimos = util::cents(resultado.asFloat());
        campo(QStringLiteral("TIPO"))
            .setAsString(centimos > 0   ? QStringLiteral("U")
                         : centimos == 0 ? QStringLiteral("N")
                                         : QStringLiteral("B"));
    });
    // The books' figures from 1 January to the quarter's last month, for the activity's
    // account.
    xDatosConta.setSelectSql(
        QStringLiteral("select * from pa_mod130(:empresa, :ejercicio, :periodo, :cta_pf)"));
    // The parameters are set before every open, so reopening after the period changes asks for the
    // new quarter.
    xDatosConta.beforeOpen.add([this](db::DataSet&) {
        xDatosConta.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
        xDatosConta.setParam(QStringLiteral("EJERCICIO"), ejercicio());
        // The quarter number times three is the quarter's last month: quarter 2 gives 6. A PERIODO
        // that is not a number converts to 0.
        xDatosConta.setParam(QStringLiteral("PERIODO"),
                             campo(QStringLiteral("PERIODO")).asString().toInt() * 3);
        // The account starts empty and keeps that value unless the lookup's callback runs.
        QString cuenta;
        leeContribuyente(QStringLiteral("select cuenta_pf from t_contribuyentes "
                                        "where contribuyente = :contribuyente"),
                         [&](db::Statement& row) {
                             cuenta = row.field(QStringLiteral("CUENTA_PF")).asString();
                         });
        xDatosConta.setParam(QStringLiteral("CTA_PF"), cuenta);
    });
}

void TDMM130::QMaestroNewRecord() {
    // Only the type and the complementary mark are preset; the boxes keep what initialisation
    // gives them.
    InicializaCampos();
    campo(QStringLiteral("TIPO")).setAsString(QStringLiteral("U"));
    campo(QStringLiteral("ES_COMPLEMENTARIA")).setAsInteger(0);
}

// Income and expenses are the taxpayer's share of the activity's; payments and
// withholdings are the taxpayer's own.
void TDMM130::AsignaCasillas() {
    xDatosConta.first();
    if (xDatosConta.eof())
        return;
    // The share starts at 0, so without a taxpayer row, income and expenses come out as 0.
    double parte = 0;
    leeContribuyente(QStringLiteral("select participacion from t_contribuyentes "
                                    "where contribuyente = :contribuyente"),
                     [&](db::Statement& row) {
                         // The percentage is turned into a fraction: a share of 50 gives 0.5, so
                         // income of 10000 puts 5000 in box 01.
                         parte = row.field(QStringLiteral("PARTICIPACION")).asFloat() / 100;
                     });
    auto columna = [this](const char* nombre) {
        return xDatosConta.field(QLatin1String(nombre)).asFloat();
    };
    campo(QStringLiteral("C301")).setAsFloat(columna("INGRESOS") * parte);
    campo(QStringLiteral("C302")).setAsFloat(columna("GASTOS") * parte);
    // Payments and withholdings are copied as they are, without applying the share.
    campo(QStringLiteral("C305")).setAsFloat(columna("PAGOS"));
    campo(QStringLiteral("C306")).setAsFloat(columna("RETENCIONES"));
}
