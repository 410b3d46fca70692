/*
 * Describes model 190 for the shared withholding-summary machinery: a withholder record and a
 * recipient record of 500 characters each. At positions 153 to 281 the recipient record holds a
 * nested 129-character block, chosen by the payment key: personal and family data for keys A to D,
 * and zeros and blanks for any other key. The constructor checks the key, fills a new recipient's
 * defaults, and sets the sign fields of the gross amount and of the valuation before each post.
 * Rows captured from the books keep only the first letter of their key and derive the subkey from
 * it. forFiling makes a fresh model and passes it to WithholdingSummary.
 */
#include "returns/informative/TDMM190.h"
#include "returns/informative/Caratula.h"

#include "config/TDMMain.h"
#include "returns/LayoutWriter.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/UUtiles.h"

namespace {

using enum layout::Kind;

// Declared ahead because the tables below name them as rules before they are defined.
QString subclave(const LayoutWriter& record, const layout::Row& row);
QString datosPersonales(const LayoutWriter& record, const layout::Row&);

// Withholder record (type 1).
const layout::Row kFilasRetenedor[] = {
    {1, 4, Const, "1190"},
    {5, 4, Count, "EJERCICIO"},
    layout::Row{9, 9, Nif, "NIF"}.required(),
    layout::Row{18, 40, Text, "NOMBRE"}.required(),
    {58, 1, Const, "T"},
    {59, 9, Text, "TELEFONO"},
    {68, 40, Text, "CONTACTO"},
    {108, 13, Const, "1900000000000"},
    layout::Row{121, 2, Rule, "TIPO", InformativeReturn::tipo}.oneOf("  |C | S"),
    {123, 13, Rule, "JUSTIFICANTE", InformativeReturn::justificante},
    {136, 9, Count, "TOTAL_PERCEPTORES"},
    {145, 16, Signed, "IMPORTE_PERCEPCIONES"},
    {161, 15, Amount, "IMPORTE_RETENCIONES"},
    {176, 325, Blanks},
};

// Positions 153-281 of a recipient of keys A to D: personal and family data.
const layout::Row kFilasDatosPersonales[] = {
    layout::Row{1, 4, Count, "NACIMIENTO"}.onlyWhen(
        "CLAVE_PER+SUBCLAVE", "A|B01|B03|C",
        "el año de nacimiento se declara solo con las claves A, B.01, B.03 y C"),
    {5, 1, Text, "SIT_FAMILIAR"},
    layout::Row{6, 9, Rule, "NIF_CONYUGE", LayoutWriter::rightAligned}.taxNumber(),
    {15, 1, Text, "DISCAPACIDAD"},
    {16, 1, Text, "RELACION"},
    {17, 1, Mark, "PROLONGACION"},
    {18, 1, Count, "MOVILIDAD"},
    {19, 13, Amount, "REDUCCIONES"},
    {32, 13, Amount, "GASTOS"},
    {45, 13, Amount, "PENSION"},
    {58, 13, Amount, "ALIMENTOS"},
    {71, 1, Count, "DES_MENOR3"},
    {72, 1, Count, "DES_MENOR3_PE"},
    {73, 2, Count, "DES_RESTO"},
    {75, 2, Count, "DES_PE"},
    {77, 2, Count, "DIS_MENOR65"},
    {79, 2, Count, "DIS_MENOR65_PE"},
    {81, 2, Count, "DIS_MR"},
    {83, 2, Count, "DIS_PE"},
    {85, 2, Count, "DIS_MAYOR65"},
    {87, 2, Count, "DIS_MAYOR65_PE"},
    {89, 1, Count, "ASC_MENOR75"},
    {90, 1, Count, "ASC_MENOR75_PE"},
    {91, 1, Count, "ASC_MAYOR75"},
    {92, 1, Count, "ASC_MAYOR75_PE"},
    {93, 1, Count, "ASC_DIS_MENOR65"},
    {94, 1, Count, "ASC_DIS_MENOR65_PE"},
    {95, 1, Count, "ASC_DIS_MR"},
    {96, 1, Count, "ASC_DIS_PE"},
    {97, 1, Count, "ASC_DIS_MAYOR65"},
    {98, 1, Count, "ASC_DIS_MAYOR65_PE"},
    {99, 3, Zeros},
    {102, 1, Count, "PRESTAMO_VIVDA"},
    {103, 14, Signed, "INCAPACIDAD_VALORACION"},
    {117, 13, Amount, "INCAPACIDAD_RET"},
};

// The same positions for any other key.
const layout::Row kFilasSinDatosPersonales[] = {
    {1, 5, Zeros}, {6, 9, Blanks}, {15, 2, Zeros}, {17, 1, Blanks},
    {18, 85, Zeros}, {103, 1, Blanks}, {104, 26, Zeros},
};

// The filler first: a block that reads as both is the filler.
const layout::Table kDatosPersonales[] = {
    {"sin datos personales", 129, kFilasSinDatosPersonales},
    {"datos personales (claves A a D)", 129, kFilasDatosPersonales},
};

// Recipient record (type 2).
const layout::Row kFilasPerceptor[] = {
    {1, 4, Const, "2190"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    layout::Row{18, 9, Rule, "NIF_TITULAR", InformativeReturn::nifTitular}.taxNumber(),
    layout::Row{27, 9, Rule, "NIF_REPRESENTANTE", InformativeReturn::nifRepresentante}.taxNumber(),
    layout::Row{36, 40, Text, "PERCEPTOR"}.required(),
    {76, 2, Text, "PROVINCIA"},
    layout::Row{78, 1, Text, "CLAVE_PER"}.oneOf("A|B|C|D|E|F|G|H|I|J|K|L"),
    {79, 2, Rule, "SUBCLAVE", subclave},
    {81, 14, Signed, "INTEGRA"},
    {95, 13, Amount, "RETENCIONES"},
    {108, 14, Signed, "VALORACION"},
    {122, 13, Amount, "ACUENTA"},
    {135, 13, Amount, "REPERCUTIDOS"},
    {148, 4, Count, "EJERCICIO_DEV"},
    {152, 1, Text, "CEUTA_MELILLA"},
    {153, 129, Rule, "DATOS_PERSONALES", datosPersonales, kDatosPersonales},
    {282, 1, Blanks},
    {283, 13, Zeros},
    {296, 13, Zeros},
    {309, 13, Zeros},
    {322, 179, Blanks},
};

// Unlike model 180, only "190" is listed among the return codes.
const WithholdingSummary::Modelo kModelo190 = {
    "190",
    TDMM190::kFichero,
    {QStringLiteral("190")},
    TDMM190::kRegistros,
};

// A sign field: " " for nothing or more, "N" below zero.
QString signo(double importe) {
    // Decided in cents: -0.01 gives "N", while 0 and any positive amount give a blank.
    return util::cents(importe) < 0 ? QStringLiteral("N") : QStringLiteral(" ");
}

// What the client's draft lists: each recipient with its key.
const returns::DraftColumn kColumnasPerceptor[] = {
    {"NIF_TITULAR", "NIF"},  {"PERCEPTOR", "Perceptor"},        {"CLAVE_PER", "Clave"},
    {"SUBCLAVE", "Subclave"}, {"INTEGRA", "Percepción íntegra"}, {"RETENCIONES", "Retenciones"},
};
const returns::DraftList kBorrador[] = {
    {1, "Perceptores", kColumnasPerceptor},
};

} // namespace

const layout::Table TDMM190::kRegistros[2] = {
    {"registro de retenedor (tipo 1)", 500, kFilasRetenedor},
    {"registro de perceptor (tipo 2)", 500, kFilasPerceptor},
};

// Same shape as model 180's totals: the recipient's INTEGRA and RETENCIONES are added into the
// withholder's amounts.
const layout::Total TDMM190::kTotales[3] = {
    {"TOTAL_PERCEPTORES", 1},
    {"IMPORTE_PERCEPCIONES", 1, "INTEGRA"},
    {"IMPORTE_RETENCIONES", 1, "RETENCIONES"},
};

// The year of the cover's opening reads 2008, as the agency's printing step takes it.
const returns::RecordFile TDMM190::kFichero = {
    .modelo = QStringLiteral("190"),
    .registros = kRegistros,
    .forFiling = &forFiling,
    .totales = kTotales,
    .sumasTrimestrales = kSumasTrimestrales,
    .borrador = kBorrador,
    .caratula = &caratula::kTabla,
    .cabeceraCaratula = "11902008",
    .tabla = QStringLiteral("T_MOD190_RET"),
    .campoContribuyente = QStringLiteral("RETENEDOR"),
};

// Each yearly amount is checked against the 111s, where it is the sum of five boxes, one per
// section, joined with "+".
const QuarterSum TDMM190::kSumasTrimestrales[2] = {
    {"IMPORTE_PERCEPCIONES", "111", "C3I02+C3II02+C3III02+C3IV02+C3V02"},
    {"IMPORTE_RETENCIONES", "111", "C3I03+C3II03+C3III03+C3IV03+C3V03"},
};

TDMM190::TDMM190(TDMMain& main) : WithholdingSummary(main, kModelo190) {
    QPerceptores.onFieldValidate({QStringLiteral("CLAVE_PER")}, [](db::Field& f) {
        const QString clave = f.asString();
        // Only the first character is checked, so an empty key and any letter outside A to L are
        // refused while the value is being typed.
        if (clave.isEmpty() || clave.at(0) < u'A' || clave.at(0) > u'L')
            throw tributra::Error(QStringLiteral(" Clave de percepción no válida"));
    });
    QPerceptores.onNewRecord.add([this](db::DataSet&) { nuevoPerceptor(); });
    // Both sign fields are recomputed on every post from the amounts as saved.
    QPerceptores.beforePost.add([this](db::DataSet&) {
        perceptor(QStringLiteral("SIGNO_INTEGRA"))
            .setAsString(signo(perceptor(QStringLiteral("INTEGRA")).asFloat()));
        perceptor(QStringLiteral("SIGNO_VALORACION"))
            .setAsString(signo(perceptor(QStringLiteral("VALORACION")).asFloat()));
    });
}

void TDMM190::nuevoPerceptor() {
    // A new recipient starts as key A, subkey 01, with the family situation at "3" and the other
    // flags at "0".
    const std::pair<const char*, const char*> valores[] = {
        {"CLAVE_PER", "A"}, {"SUBCLAVE", "01"},     {"CEUTA_MELILLA", "0"},
        {"DISCAPACIDAD", "0"}, {"RELACION", "0"}, {"SIT_FAMILIAR", "3"},
    };
    for (const auto& [nombre, valor] : valores)
        perceptor(QLatin1String(nombre)).setAsString(QLatin1String(valor));
}

// Keys A to D carry the personal-data block. The choice looks only at the first character, and an
// empty key has none.
bool TDMM190::conDatosPersonales(const QString& clave) {
    return !clave.isEmpty() && clave.at(0) >= u'A' && clave.at(0) <= u'D';
}

namespace {

QString subclave(const LayoutWriter& record, const layout::Row& row) {
    const db::Value subclave = record.value(QString::fromUtf8(row.source));
    // A null subkey is written as "00"; otherwise the stored text is padded to the row's length by
    // UUtiles::RellenaDerecha.
    return subclave.isNull() ? QStringLiteral("00")
                             : UUtiles::RellenaDerecha(subclave.asString(), row.length);
}

QString datosPersonales(const LayoutWriter& record, const layout::Row&) {
    const QString clave = record.value(QStringLiteral("CLAVE_PER")).asString();
    // Writes the 129-character block that fills positions 153 to 281: index 1 is the personal
    // data, index 0 the filler. Both tables end at 129: the filler's last run starts at 104 and is
    // 26 long, and the data's last field starts at 117 and is 13 long.
    return record.write(kDatosPersonales[TDMM190::conDatosPersonales(clave) ? 1 : 0]);
}

} // namespace

// Payment keys "A" to "L", as the books write them; anything else is not this model's.
bool TDMM190::capturable(const db::Statement& fila) const {
    const QString clave = fila.field(QStringLiteral("CLAVE")).asString();
    // Only the first character is checked, so a key from the books such as "B1" is taken as B.
    return !clave.isEmpty() && clave.at(0) >= u'A' && clave.at(0) <= u'L';
}

QString TDMM190::insercionCaptura() const {
    // REPRESENTANTE is fixed at 0, RELACION at 1 and SIT_FAMILIAR at 3 in the SQL; the other named
    // values come from valoresCaptura, apart from the identifying fields it does not set.
    return QStringLiteral(
        "insert into T_MOD190_PER (RETENEDOR, EJERCICIO, ORDEN, NIF, REPRESENTANTE, PERCEPTOR, "
        "PROVINCIA, CLAVE_PER, SUBCLAVE, SIGNO_INTEGRA, INTEGRA, RETENCIONES, GASTOS, "
        "RELACION, SIT_FAMILIAR,SIGNO_VALORACION, CEUTA_MELILLA, DISCAPACIDAD)"
        " values  (:RETENEDOR, :EJERCICIO, :ORDEN, :NIF, 0, :PERCEPTOR, :PROVINCIA, :CLAVE_PER, "
        ":SUBCLAVE, :SIGNO_INTEGRA, :INTEGRA, :RETENCIONES, :GASTOS, 1, 3,:SIGNO_VALORACION, "
        ":CEUTA_MELILLA, :DISCAPACIDAD)");
}

void TDMM190::valoresCaptura(const db::Statement& fila, db::Statement& inserta) const {
    // Only the first letter of the books' key is kept, matching the one-character CLAVE_PER.
    const QString clave = fila.field(QStringLiteral("CLAVE")).asString().left(1);
    const double percepciones = fila.field(QStringLiteral("PERCEPCIONES")).asFloat();
    inserta.setParam(QStringLiteral("CLAVE_PER"), clave);
    // Keys B, F, G, H and L get subkey "01" and the others "00": "B" gives "01", "A" gives "00".
    inserta.setParam(QStringLiteral("SUBCLAVE"), QStringLiteral("BFGHL").contains(clave)
                                                     ? QStringLiteral("01")
                                                     : QStringLiteral("00"));
    // The sign is taken from the same amount that is inserted as INTEGRA, so the two agree.
    inserta.setParam(QStringLiteral("SIGNO_INTEGRA"), signo(percepciones));
    inserta.setParam(QStringLiteral("INTEGRA"), percepciones);
    inserta.setParam(QStringLiteral("RETENCIONES"),
                     fila.field(QStringLiteral("RETENCIONES")).asFloat());
    inserta.setParam(QStringLiteral("GASTOS"), fila.field(QStringLiteral("GASTOS")).asFloat());
    // Nothing is captured into VALORACION, so its sign is left blank.
    inserta.setParam(QStringLiteral("SIGNO_VALORACION"), QStringLiteral(" "));
    inserta.setParam(QStringLiteral("CEUTA_MELILLA"), QStringLiteral("0"));
    inserta.setParam(QStringLiteral("DISCAPACIDAD"), QStringLiteral("0"));
}

// The period is not used; the model covers the whole year.
std::unique_ptr<ReturnFile> TDMM190::forFiling(TDMMain& main, int contribuyente, const QString&,
                                               returns::Request pedido) {
    return WithholdingSummary::forFiling(std::make_unique<TDMM190>(main), contribuyente, pedido);
}
