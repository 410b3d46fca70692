/*
 * Describes model 180 for the shared withholding-summary machinery: the layouts of the
 * 500-character withholder and landlord records, the totals and the quarterly sums from the 115s
 * that check them, the draft's columns, and the RecordFile that ties these together. The
 * constructor hooks the landlord data set: defaults go in on a new record, the quota is recomputed
 * whenever the base or the rate changes, and the sign is set just before posting. Capture from the
 * books inserts rows into T_MOD180_PER, working out each row's rate from what was actually
 * withheld. forFiling makes a fresh model and passes it to WithholdingSummary.
 */
#include "returns/informative/TDMM180.h"
#include "returns/informative/Caratula.h"

#include "config/TDMMain.h"
#include "returns/LayoutWriter.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/UUtiles.h"

namespace {

using enum layout::Kind;

// Declared ahead because the row tables below name these rules before they are defined.
QString presentacion(const LayoutWriter& record, const layout::Row& row);
QString retencion(const LayoutWriter& record, const layout::Row& row);

// Withholder record (type 1).
const layout::Row kFilasRetenedor[] = {
    {1, 4, Const, "1180"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF"},
    {18, 40, Text, "NOMBRE"},
    {58, 1, Rule, "PRESENTACION", presentacion},
    {59, 9, Text, "TELEFONO"},
    {68, 40, Text, "CONTACTO"},
    {108, 13, Const, "1800000000000"},
    {121, 2, Rule, "TIPO", InformativeReturn::tipo},
    {123, 13, Rule, "JUSTIFICANTE", InformativeReturn::justificante},
    {136, 9, Count, "TOTAL_PERCEPTORES"},
    {145, 16, Signed, "IMPORTE_PERCEPCIONES"},
    {161, 15, Amount, "IMPORTE_RETENCIONES"},
    {176, 325, Blanks},
};

// Landlord record (type 2).
const layout::Row kFilasPerceptor[] = {
    {1, 4, Const, "2180"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    layout::Row{18, 9, Rule, "NIF_TITULAR", InformativeReturn::nifTitular}.taxNumber(),
    layout::Row{27, 9, Rule, "NIF_REPRESENTANTE", InformativeReturn::nifRepresentante}.taxNumber(),
    {36, 40, Text, "PERCEPTOR"},
    {76, 2, Text, "PROVINCIA"},
    {78, 1, Text, "MODALIDAD"},
    {79, 14, Signed, "BASE"},
    {93, 4, Rule, "RETENCION", retencion},
    {97, 13, Amount, "CUOTA"},
    {110, 4, Count, "EJERCICIO_DEV"},
    {114, 1, Text, "SITUACION"},
    {115, 20, Text, "CATASTRO"},
    {135, 5, Rule, "TIPOVIA", InformativeReturn::tipoVia},
    {140, 50, Text, "NOMBREVIA"},
    {190, 3, Text, "NUMERACION"},
    {193, 5, Count, "NUMCASA"},
    {198, 3, Text, "NUMCAL"},
    {201, 3, Text, "BLOQUE"},
    {204, 3, Text, "PORTAL"},
    {207, 3, Text, "ESCALERA"},
    {210, 3, Text, "PLANTA"},
    {213, 3, Text, "PUERTA"},
    {216, 40, Text, "COMPLEMENTO"},
    {256, 30, Text, "LOCALIDAD"},
    {286, 30, Text, "MUNICIPIO"},
    {316, 5, Text, "CODMUNICIPIO"},
    {321, 2, Text, "CODPROVINCIA"},
    {323, 5, Text, "CODPOSTAL"},
    {328, 173, Blanks},
};

const WithholdingSummary::Modelo kModelo180 = {
    "180",
    TDMM180::kFichero,
    // The agency numbers a return with its model's code; "167" is what earlier ones carried.
    {QStringLiteral("167"), QStringLiteral("180")},
    TDMM180::kRegistros,
};

// Shared by the field-change hook and the capture, so both refer to the same field names.
const QString kBase = QStringLiteral("BASE");
const QString kRetencion = QStringLiteral("RETENCION");

// What the client's draft lists: each landlord and property.
const returns::DraftColumn kColumnasPerceptor[] = {
    {"NIF_TITULAR", "NIF"}, {"PERCEPTOR", "Perceptor"},   {"CATASTRO", "Referencia catastral"},
    {"BASE", "Base"},       {"CUOTA", "Retenciones"},
};
const returns::DraftList kBorrador[] = {
    {1, "Perceptores", kColumnasPerceptor},
};

} // namespace

// Each record is 500 characters. The withholder's blanks start at 176 and run 325 characters, and
// the landlord's start at 328 and run 173, so both end exactly at position 500.
const layout::Table TDMM180::kRegistros[2] = {
    {"registro de retenedor (tipo 1)", 500, kFilasRetenedor},
    {"registro de perceptor (tipo 2)", 500, kFilasPerceptor},
};

// Each total names a field of the withholder record. The two amounts also name the landlord field
// that is added into them: BASE for the perceptions and CUOTA for the withholdings.
const layout::Total TDMM180::kTotales[3] = {
    {"TOTAL_PERCEPTORES", 1},
    {"IMPORTE_PERCEPCIONES", 1, "BASE"},
    {"IMPORTE_RETENCIONES", 1, "CUOTA"},
};

const returns::RecordFile TDMM180::kFichero = {
    .modelo = QStringLiteral("180"),
    .registros = kRegistros,
    .forFiling = &forFiling,
    .totales = kTotales,
    .sumasTrimestrales = kSumasTrimestrales,
    .borrador = kBorrador,
    .caratula = &caratula::kTabla,
    .cabeceraCaratula = "11802018",
    .tabla = QStringLiteral("T_MOD180_RET"),
    .campoContribuyente = QStringLiteral("RETENEDOR"),
};

// The year's perceptions and withholdings are compared with boxes C302 and C303 of the 115s.
const QuarterSum TDMM180::kSumasTrimestrales[2] = {
    {"IMPORTE_PERCEPCIONES", "115", "C302"},
    {"IMPORTE_RETENCIONES", "115", "C303"},
};

TDMM180::TDMM180(TDMMain& main) : WithholdingSummary(main, kModelo180) {
    QPerceptores.onNewRecord.add([this](db::DataSet&) {
        // A new landlord starts with MODALIDAD "1", a rate of 20 and SITUACION 1; setting the rate
        // also fires the quota hook below.
        perceptor(QStringLiteral("MODALIDAD")).setAsString(QStringLiteral("1"));
        perceptor(kRetencion).setAsFloat(20);
        perceptor(QStringLiteral("SITUACION")).setAsInteger(1);
    });
    // The quota follows the base and the rate, to the cent.
    QPerceptores.onFieldChange({kBase, kRetencion}, [this](db::Field&) {
        // For example, a base of 1234.57 at 19 gives 234.5683, which is stored as 234.57.
        const double cuota = perceptor(kBase).asFloat() * perceptor(kRetencion).asFloat() / 100;
        perceptor(QStringLiteral("CUOTA")).setAsFloat(util::roundedToCents(cuota));
    });
    QPerceptores.beforePost.add([this](db::DataSet&) {
        // Recomputed on every post, so the sign always follows the base as it is saved: a base
        // below zero in cents gives "N", anything else a blank.
        perceptor(QStringLiteral("SIGNO"))
            .setAsString(util::cents(perceptor(kBase).asFloat()) < 0 ? QStringLiteral("N")
                                                                     : QStringLiteral(" "));
    });
}

namespace {

QString presentacion(const LayoutWriter& record, const layout::Row& row) {
    const QString medio = record.value(QString::fromUtf8(row.source)).asString();
    // The medium is stored as "0", "1" and so on: "0" is written as "P", "1" as "D", and any other
    // value, empty included, as "T".
    return medio == u"0"   ? QStringLiteral("P")
           : medio == u"1" ? QStringLiteral("D")
                           : QStringLiteral("T");
}

// A rate that does not fit its four digits is refused by the writer, never rounded.
QString retencion(const LayoutWriter& record, const layout::Row& row) {
    return UUtiles::Porcentaje4(record.value(QString::fromUtf8(row.source)).asFloat());
}

} // namespace

QString TDMM180::insercionCaptura() const {
    // REPRESENTANTE and EJERCICIO_DEV are fixed at 0 in the SQL. valoresCaptura fills MODALIDAD,
    // SIGNO, BASE, RETENCION and CUOTA, and leaves the other parameters alone.
    return QStringLiteral(
        "insert into T_MOD180_PER (RETENEDOR, EJERCICIO, ORDEN, NIF, REPRESENTANTE, PERCEPTOR, "
        "PROVINCIA, MODALIDAD, SIGNO, BASE, RETENCION, CUOTA, EJERCICIO_DEV )"
        " values (:RETENEDOR, :EJERCICIO, :ORDEN, :NIF, 0, :PERCEPTOR, :PROVINCIA, :MODALIDAD, "
        ":SIGNO, :BASE, :RETENCION, :CUOTA, 0) ");
}

// The books' quota as it was withheld, and the rate it was withheld at (to the hundredth):
// a fixed rate beside the books' quota would declare a withholding that does not add up.
// A row with no base keeps the usual starting rate.
void TDMM180::valoresCaptura(const db::Statement& fila, db::Statement& inserta) const {
    const double percepciones = fila.field(QStringLiteral("PERCEPCIONES")).asFloat();
    const double retenciones = fila.field(QStringLiteral("RETENCIONES")).asFloat();
    // Working in cents keeps the rate from drifting on amounts that are not exact in binary.
    const qint64 base = util::cents(percepciones);
    const double tipo =
        base == 0 ? 15.0 : double(qRound64(10000.0 * double(util::cents(retenciones)) / double(base))) / 100;
    inserta.setParam(QStringLiteral("MODALIDAD"), QStringLiteral("1"));
    inserta.setParam(QStringLiteral("SIGNO"), base < 0 ? QStringLiteral("N") : QStringLiteral(" "));
    inserta.setParam(kBase, percepciones);
    inserta.setParam(kRetencion, tipo);
    // The quota is the books' amount as it stands, not recomputed from the rounded rate, so the
    // declared withholding matches the books.
    inserta.setParam(QStringLiteral("CUOTA"), retenciones);
}

// The period is not used; the model covers the whole year.
std::unique_ptr<ReturnFile> TDMM180::forFiling(TDMMain& main, int contribuyente, const QString&,
                                               returns::Request pedido) {
    return WithholdingSummary::forFiling(std::make_unique<TDMM180>(main), contribuyente, pedido);
}
