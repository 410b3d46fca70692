/*
 * Keeps the VAT invoice-book declarations of the module's year and writes them as a file of
 * fixed-width records. Each declaration is a row of T_MOD340 (QMaestro) with two detail datasets
 * over T_MOD340_OP, told apart by LIBRO: issued lines "E" in QEmitidas and received lines "R" in
 * QRecibidas. Lines are either typed, with quotas and totals recalculated as fields change, or
 * captured for one month from the accounting VAT register by CapturaContabilidad, which routes
 * each register row to emitida or recibida. compone runs pa_mod340_r1, then writes one
 * 500-position declarant record and one record per line of each book, naming a faulty line in any
 * error. compose keeps that procedure's transaction in totales_ until written commits it or
 * abandoned drops it.
 */
#include "returns/informative/TDMM340.h"

#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "db/Transaction.h"
#include "platform/SafeFileName.h"
#include "returns/AgencyFile.h"
#include "returns/Edition.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/LayoutWriter.h"
#include "returns/NothingToShow.h"
#include "returns/Periods.h"
#include "returns/informative/Contraparte.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>
#include <QScopeGuard>

#include <utility>
#include <vector>

namespace {

using enum layout::Kind;

// Declared ahead so the row tables below can name them as rules; they are defined in the second
// anonymous namespace near the end.
QString identificador(const LayoutWriter& record, const layout::Row&);
QString tipoDeclaracion(const LayoutWriter& record, const layout::Row&);
QString declaracionAnterior(const LayoutWriter& record, const layout::Row& row);
QString codigo(const LayoutWriter& record, const layout::Row& row);
QString fecha(const LayoutWriter& record, const layout::Row& row);

// Declarant record (type 1).
const layout::Row kFilasDeclarante[] = {
    {1, 4, Const, "1340"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF"},
    {18, 40, Text, "NOMBRE"},
    {58, 1, Const, "T"},
    {59, 9, Text, "TELEFONO"},
    {68, 40, Text, "PERSONA"},
    {108, 13, Rule, "IDENTIFICADOR", identificador},
    {121, 2, Rule, "TIPO_DECLARACION", tipoDeclaracion},
    {123, 13, Rule, "DECLARACION_ANTERIOR", declaracionAnterior},
    {136, 2, Text, "PERIODO"},
    {138, 9, Count, "TOTAL_REGISTROS"},
    {147, 18, Signed, "TOTAL_BASES"},
    {165, 18, Signed, "TOTAL_CUOTAS"},
    {183, 18, Signed, "TOTAL_FRAS"},
    {201, 190, Blanks},
    layout::Row{391, 9, Text, "NIF_REPRESENTANTE"}.taxNumber(),
    {400, 16, Text, "CE_M303"},
    {416, 85, Blanks},
};

// Positions 1 to 235 of a line's record, either book.
const layout::Row kFilasLinea[] = {
    {1, 4, Const, "2340"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    layout::Row{18, 9, Text, "NIF_DECLARADO"}.taxNumber(),
    layout::Row{27, 9, Text, "NIF_REPRESENTANTE"}.taxNumber(),
    {36, 40, Text, "RAZON_SOCIAL"},
    {76, 2, Text, "COD_PAIS"},
    {78, 1, Rule, "CLAVE_IDENTIFICACION", codigo},
    {79, 20, Text, "NOI"},
    {99, 1, Text, "LIBRO"},
    {100, 1, Text, "CLAVE_OP"},
    {101, 8, Date, "FECHA_FRA"},
    {109, 8, Date, "FECHA_OPERACION"},
    {117, 5, Percent, "TIPO_IMPOSITIVO"},
    {122, 14, Signed, "BASE"},
    {136, 14, Signed, "CUOTA"},
    {150, 14, Signed, "IMPORTE_FRA"},
    {164, 14, Signed, "BASE_A_COSTE"},
    {178, 40, Text, "IDENTIFICACION_FRA"},
    {218, 18, Rule, "NUMERO_REGISTRO", LayoutWriter::rightAligned},
};

// The rest of an issued invoice's record.
const layout::Row kFilasExpedida[] = {
    {236, 8, Count, "NUMERO_FRAS"},
    {244, 2, Count, "DESGLOSE"},
    {246, 40, Text, "INTERVALO_ACUM_ID_1"},
    {286, 40, Text, "INTERVALO_ACUM_ID_2"},
    {326, 40, Text, "ID_FRA_RECTIFICADA"},
    {366, 5, Percent, "TIPO_RECARGO"},
    {371, 14, Signed, "CUOTA_RECARGO"},
    {385, 1, Rule, "SIT_INMUEBLE", codigo},
    {386, 25, Text, "REF_CATASTRAL"},
    {411, 15, Unsigned, "COBRADO_METALICO"},
    {426, 4, Count, "EJERCICIO_COBRO"},
    {430, 15, Zeros},
    {445, 8, Rule, "FECHA_LIQUIDACION", fecha},
    {453, 13, Unsigned, "IMPORTE_LIQUIDADO"},
    {466, 1, Text, "MEDIO_LIQUIDACION"},
    {467, 34, Text, "DETALLE_LIQUIDACION"},
};

// The rest of a received invoice's record.
const layout::Row kFilasRecibida[] = {
    {236, 18, Count, "NUMERO_FRAS"},
    {254, 2, Count, "DESGLOSE"},
    {256, 40, Text, "INTERVALO_ACUM_ID_1"},
    {296, 40, Text, "INTERVALO_ACUM_ID_2"},
    {336, 1, Blanks},
    {337, 13, Zeros},
    {350, 8, Rule, "FECHA_LIQUIDACION", fecha},
    {358, 13, Unsigned, "IMPORTE_LIQUIDADO"},
    {371, 1, Text, "MEDIO_LIQUIDACION"},
    {372, 34, Text, "DETALLE_LIQUIDACION"},
    {406, 95, Blanks},
};

// A book's record: the rows every line shares, then its own.
std::vector<layout::Row> lineaDe(std::span<const layout::Row> propias) {
    // The shared rows 1–235 come first, so a book's own rows, which start at 236, follow in
    // position order; both books then end at position 500 (467+34-1 and 406+95-1).
    std::vector<layout::Row> filas(std::begin(kFilasLinea), std::end(kFilasLinea));
    filas.insert(filas.end(), propias.begin(), propias.end());
    return filas;
}

// Defined in this file before kRegistros, so they are already built when that table refers to
// them.
const std::vector<layout::Row> kExpedida = lineaDe(kFilasExpedida);
const std::vector<layout::Row> kRecibida = lineaDe(kFilasRecibida);

// Columns written back to T_MOD340; APELLIDOS and NOMBRE come from the master query's join and are
// only shown, never written.
const QStringList kColumnas = {"ID",           "DECLARANTE",      "EJERCICIO",
                               "PERIODO",      "ORDEN",           "PERSONA",
                               "TIPO",         "JUSTIFICANTE",    "NIF_REPRESENTANTE",
                               "CE_M303",      "TOTAL_REGISTROS", "TOTAL_BASES",
                               "TOTAL_CUOTAS", "TOTAL_FRAS"};
// Columns written to T_MOD340_OP. The file's NUMERO_REGISTRO is not read from NUM_REGISTRO:
// registro answers it from the line's position in its book.
const QStringList kColumnasLinea = {"ID",
                                    "MOD340_ID",
                                    "NIF_DECLARADO",
                                    "NIF_REPRESENTANTE",
                                    "RAZON_SOCIAL",
                                    "COD_PAIS",
                                    "CLAVE_IDENTIFICACION",
                                    "NOI",
                                    "LIBRO",
                                    "CLAVE_OP",
                                    "FECHA_FRA",
                                    "FECHA_OPERACION",
                                    "TIPO_IMPOSITIVO",
                                    "BASE",
                                    "CUOTA",
                                    "IMPORTE_FRA",
                                    "BASE_A_COSTE",
                                    "IDENTIFICACION_FRA",
                                    "NUM_REGISTRO",
                                    "NUMERO_FRAS",
                                    "DESGLOSE",
                                    "INTERVALO_ACUM_ID_1",
                                    "INTERVALO_ACUM_ID_2",
                                    "ID_FRA_RECTIFICADA",
                                    "TIPO_RECARGO",
                                    "CUOTA_RECARGO",
                                    "SIT_INMUEBLE",
                                    "REF_CATASTRAL",
                                    "COBRADO_METALICO",
                                    "EJERCICIO_COBRO",
                                    "FECHA_LIQUIDACION",
                                    "IMPORTE_LIQUIDADO",
                                    "MEDIO_LIQUIDACION",
                                    "DETALLE_LIQUIDACION"};

// Field names several handlers compare against, so a handler's test and the field it sets stay the
// same string.
const QString kId = QStringLiteral("ID");
const QString kBase = QStringLiteral("BASE");
const QString kCuota = QStringLiteral("CUOTA");
const QString kTipo = QStringLiteral("TIPO_IMPOSITIVO");
const QString kRecargo = QStringLiteral("TIPO_RECARGO");
const QString kCuotaRecargo = QStringLiteral("CUOTA_RECARGO");

// A line's rates are percentages, shown as the form's lists of rates write them: "21", "0,5",
// "0".
void formatoTipos(db::DataSet& lineas) {
    for (const QString& tipo : {kTipo, kRecargo}) {
        // "0.##" drops trailing zeros, so 21.00 shows as 21; the edit format matches so a rate
        // looks the same while it is typed.
        lineas.field(tipo).setDisplayFormat(QStringLiteral("0.##"));
        lineas.field(tipo).setEditFormat(QStringLiteral("0.##"));
    }
}

// What the client's draft lists: each line of either book.
const returns::DraftColumn kColumnasBorrador[] = {
    {"NIF_DECLARADO", "NIF"},  {"RAZON_SOCIAL", "Razón social"}, {"IDENTIFICACION_FRA", "Factura"},
    {"FECHA_FRA", "Fecha"},    {"CLAVE_OP", "Clave"},            {"TIPO_IMPOSITIVO", "Tipo"},
    {"BASE", "Base"},          {"CUOTA", "Cuota"},               {"IMPORTE_FRA", "Total"},
};
// Both lists use the same nine columns; only their number and title differ.
const returns::DraftList kBorrador[] = {
    {1, "Facturas expedidas", kColumnasBorrador},
    {2, "Facturas recibidas", kColumnasBorrador},
};

} // namespace

// Index 0 is the declarant, 1 the issued lines, 2 the received lines; compone picks the tables by
// these indexes, and registro checks every record against its length of 500.
const layout::Table TDMM340::kRegistros[3] = {
    {"registro de declarante (tipo 1)", 500, kFilasDeclarante},
    {"registro de factura expedida (tipo 2)", 500, kExpedida},
    {"registro de factura recibida (tipo 2)", 500, kRecibida},
};

// One entry per total of the declarant record; the three amount totals each name the line column
// they add up.
const layout::Total TDMM340::kTotales[4] = {
    {"TOTAL_REGISTROS", -1},
    {"TOTAL_BASES", -1, "BASE"},
    {"TOTAL_CUOTAS", -1, "CUOTA"},
    {"TOTAL_FRAS", -1, "IMPORTE_FRA"},
};

// The entry the list of returns uses: file name "340", the three tables, monthly periods,
// forFiling to open a declaration, the totals and the draft lists.
const returns::RecordFile TDMM340::kFichero = {QStringLiteral("340"), kRegistros, periods::kMeses, &forFiling, kTotales, {}, {}, kBorrador};

// A register row as the capture reads it.
struct TDMM340::Factura {
    // Amounts are read through this reference when asked, so they are those of the statement's
    // current row; a Factura is used only while capturaFactura holds that row.
    const db::Statement& fila;
    // As nif() leaves it: upper-case letters and digits, or two blanks when none is found.
    QString nif;
    QString nombre;
    // First character of the trimmed TIPOIVA, or a null QChar when it is empty; emitida and
    // recibida choose the shape of the lines by it.
    QChar tipoIva;
    // First character of the trimmed TIPOASIENTO; 'B' selects the keys 8 or R in the operation
    // key.
    QChar tipoAsiento;
    // When 1, the operation key comes from the set 8, 4, Z and 2 instead of R, N, Q, blank and C.
    int cc;
    // When 1, liquidacion adds the collection or payment fields to each rate's line.
    int devengo;
    int bases; // how many of the four bases are not zero

    // The numbered helpers build column names such as BASE2 or TIPO_REC3; the register query
    // selects BASE0 to BASE3 but only IVA, IVA_REC, TIPO and TIPO_REC 1 to 3.
    double valor(const QString& columna) const { return fila.field(columna).asFloat(); }
    double base(int n) const { return valor(QStringLiteral("BASE%1").arg(n)); }
    double iva(int n) const { return valor(QStringLiteral("IVA%1").arg(n)); }
    double ivaRecargo(int n) const { return valor(QStringLiteral("IVA_REC%1").arg(n)); }
    double tipo(int n) const { return valor(QStringLiteral("TIPO%1").arg(n)); }
    double tipoRecargo(int n) const { return valor(QStringLiteral("TIPO_REC%1").arg(n)); }
};

TDMM340::TDMM340(TDMMain& main)
    : TDMBase(main), QEmitidas(main.Database, TLocal), QRecibidas(main.Database, TLocal),
      ejercicio_(main.ejercicio()), xSubcuenta(main.DBConta, main.TConta) {
    // Called before any query is set up, so anything it raises stops construction of the module.
    returns::compruebaEjercicioRegistros(QStringLiteral("340"), ejercicio_);
    // Each declaration of the module's year with the taxpayer's surnames and name from
    // T_Contribuyentes for the list.
    QMaestro.setSelectSql(QStringLiteral("select m.*, c.Apellidos, c.Nombre  from T_MOD340 m\n"
                                         "inner join T_Contribuyentes c on c.Contribuyente = "
                                         "m.Declarante\nwhere m.ejercicio = :ejercicio"));
    QMaestro.setParam(QStringLiteral("EJERCICIO"), ejercicio_);
    // Writes back only kColumnas, keyed by ID.
    setWriteSql(QMaestro, QStringLiteral("T_MOD340"), kColumnas, {kId}, KeyUpdate::Written);
    // The declarant starts empty, not 0: the user types it or looks it up.
    QMaestro.onNewRecord.add([this](db::DataSet& m) {
        InicializaCampos(m);
        m.field(QStringLiteral("DECLARANTE")).clear();
        // A new declaration starts at month "01" and in the module's year, so it matches the
        // query's own filter.
        m.field(QStringLiteral("PERIODO")).setAsString(QStringLiteral("01"));
        m.field(QStringLiteral("EJERCICIO")).setAsInteger(ejercicio_);
    });
    QMaestro.beforePost.add([this](db::DataSet& m) {
        // An ID of 0 has not been numbered yet; it takes the next number from PA_ID_T_MOD340 as it
        // is first posted, so lines can then refer to it.
        if (m.field(kId).asInteger() == 0)
            m.field(kId).setAsInteger(clave(QStringLiteral("PA_ID_T_MOD340")));
    });
    // The declaration's contact is the taxpayer's unless typed; its names are the taxpayer's,
    // read afresh.
    QMaestro.onFieldChange({QStringLiteral("DECLARANTE")}, [this](db::Field& f) {
        // Changes made while opening or refreshing are ignored, and so is the cleared declarant of
        // a new record.
        if (!QMaestro.editing() || f.isNull())
            return;
        // QGen is shared by several methods; it is closed before and after so each user finds it
        // closed.
        QGen.close();
        QGen.setSql(QStringLiteral("select NIF, APELLIDOS, NOMBRE, PERSONA from T_CONTRIBUYENTES\n"
                                   "where contribuyente = :declarante"));
        QGen.setParam(QStringLiteral("DECLARANTE"), f.asInteger());
        QGen.execute();
        // An unknown taxpayer leaves contact and names as they were.
        if (!QGen.eof())
            for (const char* campo : {"PERSONA", "APELLIDOS", "NOMBRE"})
                QMaestro.field(QLatin1String(campo))
                    .setValue(QGen.field(QLatin1String(campo)).variant());
        QGen.close();
    });
    // What the list shows of the declarant is its RAZON_SOCIAL: the trimmed surnames, a blank
    // and the trimmed name.
    QMaestro.field(QStringLiteral("APELLIDOS")).setGetText([](const db::Field& apellidos, bool) {
        // Surnames of 30 characters and a name of 15 give 46 characters with the blank, cut to the
        // 40 of the file's name field.
        return (apellidos.asString().trimmed() + u' ' +
                apellidos.dataSet().field(QStringLiteral("NOMBRE")).asString().trimmed())
            .left(40);
    });
    // Lines are opened once, after the master, so they follow its current declaration.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        for (db::DataSet* lineas : {&QEmitidas, &QRecibidas})
            if (!lineas->active())
                lineas->open();
    });

    const std::pair<db::DataSet*, const char*> libros[] = {{&QEmitidas, "E"}, {&QRecibidas, "R"}};
    for (const auto& [lineas, libro] : libros) {
        db::DataSet& ds = *lineas;
        const QString codigo = QLatin1String(libro);
        // The book code is written into the SQL text; lines come ordered by operation date, which
        // is the order compone writes them.
        ds.setSelectSql(QStringLiteral("select *  from T_MOD340_OP\nwhere mod340_id = :id\n"
                                       "and libro = '%1'\norder by fecha_operacion")
                            .arg(codigo));
        setWriteSql(ds, QStringLiteral("T_MOD340_OP"), kColumnasLinea, {kId}, KeyUpdate::Written);
        // Linked to the master, so each book shows only the current declaration's lines.
        ds.setMaster(&QMaestro);
        addDataSet(ds);
        // After the amount formats every dataset takes on opening: the rates are no amounts.
        ds.afterOpen.add([](db::DataSet& l) { formatoTipos(l); });
        // A line belongs to a stored declaration; each one is kept at once.
        ds.beforeInsert.add([this](db::DataSet&) {
            // Posting the declaration first gives it its ID, which nuevaLinea copies into
            // MOD340_ID; a line of an unsaved declaration would have no owner.
            if (QMaestro.editing())
                QMaestro.post();
        });
        // ds is captured by reference and refers to a member, which lives as long as the handler;
        // codigo is copied because the loop variable ends with the loop.
        ds.onNewRecord.add([this, &ds, codigo](db::DataSet&) { nuevaLinea(ds, codigo); });
        ds.beforePost.add([this, &ds](db::DataSet&) {
            // Same numbering as the declaration's, from PA_ID_T_MOD340_OP.
            if (ds.field(kId).asInteger() == 0)
                ds.field(kId).setAsInteger(clave(QStringLiteral("PA_ID_T_MOD340_OP")));
        });
        ds.afterPost.add([this](db::DataSet& l) { QMaestroAfterPost(l); });
        ds.afterDelete.add([this](db::DataSet& l) { QMaestroAfterPost(l); });
    }
    // On issued lines a base or rate change sets both quotas, and a quota change sets the
    // invoice's amount.
    QEmitidas.onFieldChange({kBase, kTipo, kRecargo, kCuota, kCuotaRecargo},
                            [this](db::Field& f) { recalculaEmitida(f.name()); });
    // Received lines have no surcharge fields, so only base, rate and quota are watched.
    QRecibidas.onFieldChange({kBase, kTipo, kCuota},
                             [this](db::Field& f) { recalculaRecibida(f.name()); });
    // The CIF of a subaccount in the accounting chart of one company and year; nif() runs it once
    // per subaccount per capture.
    xSubcuenta.setSql(QStringLiteral("SELECT CIF FROM T_SUBCUENTAS\nWHERE EMPRESA = :EMPRESA\n"
                                     "AND EJERCICIO = :EJERCICIO\nAND SUBCUENTA = :SUBCUENTA"));
}

QString TDMM340::rutaImpresion() const {
    // Inside the working directory, so each user's printout goes to their own folder.
    return QDir(DMMain.DirectorioTrabajo()).filePath(QStringLiteral("mod340.txt"));
}

// Pairs of key and label for the operation key list. An empty key becomes a single blank, the
// value nuevaLinea gives CLAVE_OP, and a blank key shows only its name; key "A" named "name" gives
// ("A", "A-name").
std::vector<std::pair<QString, QString>> TDMM340::clavesOperacion() {
    std::vector<std::pair<QString, QString>> claves;
    QGen.close();
    QGen.setSql(QStringLiteral("select CLAVE, NOMBRE from T_CLAVES_OP order by CLAVE"));
    for (QGen.execute(); !QGen.eof(); QGen.next()) {
        const QString clave = QGen.field(QStringLiteral("CLAVE")).asString();
        const QString nombre = QGen.field(QStringLiteral("NOMBRE")).asString().trimmed();
        claves.emplace_back(clave.isEmpty() ? QStringLiteral(" ") : clave,
                            clave.trimmed().isEmpty() ? nombre : clave + u'-' + nombre);
    }
    QGen.close();
    return claves;
}

// Runs the named procedure and returns the NUMERO column it yields; the master's and the lines'
// IDs come from here.
int TDMM340::clave(const QString& procedimiento) {
    QGen.close();
    QGen.setSql(QStringLiteral("EXECUTE PROCEDURE ") + procedimiento);
    QGen.execute();
    const int numero = QGen.field(QStringLiteral("NUMERO")).asInteger();
    QGen.close();
    return numero;
}

void TDMM340::nuevaLinea(db::DataSet& l, const QString& libro) {
    InicializaCampos(l);
    // Set again after InicializaCampos, and TIPO_RECARGO is assigned again below once its format
    // is a rate's.
    formatoTipos(l);
    const QDate fecha = periods::todayIn(ejercicio_);
    // The master was posted by beforeInsert, so its ID is already assigned here.
    l.field(QStringLiteral("MOD340_ID")).setAsInteger(QMaestro.field(kId).asInteger());
    l.field(QStringLiteral("COD_PAIS")).setAsString(QStringLiteral("ES"));
    // Identification key 1 and country ES by default; extranjero replaces both for captured
    // foreign counterparts.
    l.field(QStringLiteral("CLAVE_IDENTIFICACION")).setAsInteger(1);
    l.field(QStringLiteral("LIBRO")).setAsString(libro);
    l.field(QStringLiteral("CLAVE_OP")).setAsString(QStringLiteral(" "));
    l.field(QStringLiteral("FECHA_FRA")).setValue(fecha);
    l.field(QStringLiteral("FECHA_OPERACION")).setValue(fecha);
    // A typed or captured line starts at rate 21; captured lines that have no rate set
    // TIPO_IMPOSITIVO to 0 explicitly.
    l.field(kTipo).setAsFloat(21);
    l.field(kRecargo).setAsFloat(0); // again, now shown as a rate
    for (const char* uno : {"NUM_REGISTRO", "NUMERO_FRAS", "DESGLOSE"})
        l.field(QLatin1String(uno)).setAsInteger(1);
    l.field(QStringLiteral("MEDIO_LIQUIDACION")).setAsString(QStringLiteral(" "));
}

// The quotas follow the base and the rates, the invoice's amount follows the quotas: a
// quota assigned after its base stands.
void TDMM340::recalculaEmitida(const QString& campo) {
    // Base 100, rate 21, surcharge 5.2 give CUOTA 21.00 and CUOTA_RECARGO 5.20; a change to either
    // quota then sets IMPORTE_FRA to 126.20.
    db::DataSet& l = QEmitidas;
    const double base = l.field(kBase).asFloat();
    if (campo == kBase || campo == kTipo || campo == kRecargo) {
        l.field(kCuota).setAsFloat(util::roundedToCents(base * l.field(kTipo).asFloat() / 100));
        l.field(kCuotaRecargo)
            .setAsFloat(util::roundedToCents(base * l.field(kRecargo).asFloat() / 100));
        // Base and rate changes stop here: the total is set only by the quota branch below.
        return;
    }
    l.field(QStringLiteral("IMPORTE_FRA"))
        .setAsFloat(util::roundedToCents(base + l.field(kCuota).asFloat() +
                                         l.field(kCuotaRecargo).asFloat()));
}

// Like recalculaEmitida without the surcharge: base 250 at rate 10 gives CUOTA 25.00, and a quota
// change sets IMPORTE_FRA to 275.00.
void TDMM340::recalculaRecibida(const QString& campo) {
    db::DataSet& l = QRecibidas;
    const double base = l.field(kBase).asFloat();
    if (campo == kBase || campo == kTipo) {
        l.field(kCuota).setAsFloat(util::roundedToCents(base * l.field(kTipo).asFloat() / 100));
        return;
    }
    l.field(QStringLiteral("IMPORTE_FRA"))
        .setAsFloat(util::roundedToCents(base + l.field(kCuota).asFloat()));
}

namespace {

// A line's fields in the order they are assigned: a quota assigned after its base stands.
using Campos = std::vector<std::pair<const char*, QVariant>>;

} // namespace

// The counterpart's number: the invoice's, else its subaccount's in the chart, else the
// subaccount itself; letters and digits only, two blanks when nothing is left.
QString TDMM340::nif(const db::Statement& f, int empresa) {
    QString numero = f.field(QStringLiteral("CIF")).asString().trimmed();
    // With no CIF on the invoice, the subaccount's CIF from the chart is used, and when the chart
    // has no such subaccount the subaccount itself is the number.
    if (numero.isEmpty()) {
        const QString subcuenta = contraparte::subcuenta(f);
        // cifs_ keeps each answer, empty or not, so a subaccount is asked for only once until
        // CapturaContabilidad clears it.
        if (!cifs_.contains(subcuenta)) {
            xSubcuenta.close();
            xSubcuenta.setParam(QStringLiteral("EMPRESA"), empresa);
            xSubcuenta.setParam(QStringLiteral("EJERCICIO"), ejercicio_);
            xSubcuenta.setParam(QStringLiteral("SUBCUENTA"), subcuenta);
            xSubcuenta.execute();
            cifs_.insert(subcuenta, xSubcuenta.eof()
                                        ? subcuenta
                                        : xSubcuenta.field(QStringLiteral("CIF")).asString());
            xSubcuenta.close();
        }
        numero = cifs_.value(subcuenta);
    }
    // Upper-cased first, then stripped to letters and digits: "b-12.345.678" becomes "B12345678".
    numero = UUtiles::SoloAlfanumericos(numero.toUpper());
    // Two blanks have size 2, so emitida sends such a counterpart down its foreign branch with key
    // 6.
    return numero.isEmpty() ? QStringLiteral("  ") : numero;
}

bool TDMM340::CapturaContabilidad() {
    // Posted first so the period and declarant read below are the stored ones.
    if (QMaestro.editing())
        QMaestro.post();
    const QString periodo = QMaestro.field(QStringLiteral("PERIODO")).asString();
    // Only months pass: "13" fails the upper bound, and "1T" has size 2 but is greater than "12",
    // so it fails too.
    const bool mes = periodo.size() == 2 && periodo >= u"01" && periodo <= u"12";
    const auto fechas = periods::dates(periodo, ejercicio_);
    if (!mes || !fechas)
        throw tributra::Error(QStringLiteral("Debe elegir un período"));
    // If the accounting can't be opened the capture returns false without touching the lines.
    if (!DMMain.AbreContabilidad(QMaestro.field(QStringLiteral("DECLARANTE")).asInteger()))
        return false;
    // Closes the accounting as this method returns or throws.
    const TDMMain::CierraContabilidadAlSalir cierra(DMMain);
    // The lines read again however the capture ends: those saved before a stop stay.
    const auto relee = qScopeGuard([this] {
        for (db::DataSet* lineas : {&QEmitidas, &QRecibidas}) {
            lineas->close();
            lineas->open();
        }
    });
    // The accounting company of the module's year; it also scopes the chart lookups in nif().
    const int empresa = EmpresaContable(ejercicio_);
    db::Statement facturas(DMMain.DBConta, DMMain.TConta);
    facturas.setSql(QStringLiteral(
        "select r.asiento, r.Fecha, r.Fecha_dcto, r.Numero_fra, r.nombre, r.cif, r.base0, "
        "r.base1, r.base2, r.base3,\n r.iva1, r.iva2, r.iva3, r.iva_rec1, r.iva_rec2, "
        "r.iva_rec3, r.tipoiva, r.tiporegistro, r.tipoasiento, r.subcuenta_debe, "
        "r.subcuenta_haber,\nr.tipo1, r.tipo2, r.tipo3, r.tipo_rec1, r.tipo_rec2, r.tipo_rec3, "
        "\nr.liquida_clave,  r.liquida_medio, r.fecha_liquidacion, r.cc,\nr.devengo, "
        "r.importe_liquidado\nfrom t_registro_iva r\nwhere empresa = :empresa\n"
        "and ejercicio = :ejercicio\nand r.fecha between :desde and :hasta"));
    facturas.setParam(QStringLiteral("EMPRESA"), empresa);
    facturas.setParam(QStringLiteral("EJERCICIO"), ejercicio_);
    facturas.setParam(QStringLiteral("DESDE"), fechas->first);
    facturas.setParam(QStringLiteral("HASTA"), fechas->second);
    facturas.execute();
    // No register rows in the month means nothing was captured; forFiling turns false into an
    // error.
    if (facturas.eof())
        return false;
    // Captured lines are appended to those already in the books; nothing here removes earlier
    // lines.
    cifs_.clear();
    for (; !facturas.eof(); facturas.next())
        capturaFactura(facturas, empresa);
    return true;
}

void TDMM340::capturaFactura(const db::Statement& fila, int empresa) {
    // First character of a trimmed column, or a null QChar when it is blank.
    const auto primero = [&](const char* columna) {
        const QString texto = fila.field(QLatin1String(columna)).asString().trimmed();
        return texto.isEmpty() ? QChar() : texto.at(0);
    };
    Factura f{fila,
              nif(fila, empresa),
              UUtiles::NormalizaNombre(
                  UUtiles::CompactaEspacios(fila.field(QStringLiteral("NOMBRE")).asString())),
              primero("TIPOIVA"),
              primero("TIPOASIENTO"),
              fila.field(QStringLiteral("CC")).asInteger(),
              fila.field(QStringLiteral("DEVENGO")).asInteger(),
              0};
    // BASE0 counts too: BASE1 of 100 and BASE0 of 50 give bases 2, which selects the keys C or 2.
    for (int n = 0; n <= 3; ++n)
        if (util::cents(f.base(n)) != 0)
            ++f.bases;
    // Rows whose TIPOREGISTRO is "R" go to the issued book, every other row to the received book.
    if (fila.field(QStringLiteral("TIPOREGISTRO")).asString() == u"R")
        emitida(f);
    else
        recibida(f);
}

namespace {

// One line of the invoice in `lineas`: the invoice's common fields, then `campos` in order,
// saved (and committed) before the next.
void guarda(db::DataSet& lineas, const db::Statement& fila, const QString& nif,
            const QString& nombre, const Campos& campos) {
    // append runs beforeInsert and onNewRecord, so each line starts with nuevaLinea's defaults and
    // the common fields; campos override them in order.
    lineas.append();
    lineas.field(QStringLiteral("NIF_DECLARADO")).setAsString(nif);
    lineas.field(QStringLiteral("RAZON_SOCIAL")).setAsString(nombre.left(40));
    lineas.field(QStringLiteral("FECHA_FRA"))
        .setValue(fila.field(QStringLiteral("FECHA_DCTO")).variant());
    lineas.field(QStringLiteral("FECHA_OPERACION"))
        .setValue(fila.field(QStringLiteral("FECHA_DCTO")).variant());
    lineas.field(QStringLiteral("IDENTIFICACION_FRA"))
        .setValue(fila.field(QStringLiteral("NUMERO_FRA")).variant());
    // Assigned in the vector's order, so a CUOTA listed after its BASE keeps the register's value
    // instead of the recalculated one.
    for (const auto& [campo, valor] : campos)
        lineas.field(QLatin1String(campo)).setValue(valor);
    // Each line is posted on its own, which gives it its ID through beforePost before the next
    // append.
    lineas.post();
}

// Collection or payment data of a cash-basis invoice accrued.
void liquidacion(const db::Statement& fila, int devengo, Campos& campos) {
    // Only an invoice whose DEVENGO is 1 gets the settlement fields; other lines keep the blank
    // means and null date nuevaLinea left.
    if (devengo != 1)
        return;
    campos.push_back(
        {"FECHA_LIQUIDACION", fila.field(QStringLiteral("FECHA_LIQUIDACION")).variant()});
    campos.push_back(
        {"IMPORTE_LIQUIDADO", fila.field(QStringLiteral("IMPORTE_LIQUIDADO")).asFloat()});
    campos.push_back({"MEDIO_LIQUIDACION", fila.field(QStringLiteral("LIQUIDA_CLAVE")).variant()});
    campos.push_back(
        {"DETALLE_LIQUIDACION", fila.field(QStringLiteral("LIQUIDA_MEDIO")).variant()});
}

// A line declared with the counterpart's number abroad.
Campos extranjero(const QString& nif, int clave) {
    // Listed after the common fields, so NIF_DECLARADO is emptied again and the number moves to
    // NOI; "FR123" gives COD_PAIS "FR".
    return {{"CLAVE_IDENTIFICACION", clave},
            {"NOI", nif},
            {"NIF_DECLARADO", QVariant()},
            {"COD_PAIS", nif.left(2)}};
}

Campos operator+(Campos a, const Campos& b) {
    // b's assignments come after a's, so for a field named in both, b's value is the one kept.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

void TDMM340::emitida(const Factura& f) {
    const auto una = [&](const Campos& campos) {
        guarda(QEmitidas, f.fila, f.nif, f.nombre, campos);
    };
    const QChar k = f.tipoIva;
    // The checks run in this order, so TIPOIVA 5 or 6 makes the invoice foreign with key 2 even
    // when its number has nine characters.
    if (k == u'5' || k == u'6')
        return una(Campos{{"TIPO_IMPOSITIVO", 0.0}, {"BASE", f.base(0)}} + extranjero(f.nif, 2));
    if (k == u'4')
        return una(
            {{"BASE", f.base(0)}, {"CLAVE_OP", QStringLiteral("I")}, {"TIPO_IMPOSITIVO", 0.0}});
    // Any number that isn't nine characters is treated as foreign, including the two blanks of a
    // counterpart with none.
    if (k == u'2' || f.nif.size() != 9)
        return una(Campos{{"BASE", f.base(0)},
                          {"CLAVE_OP", QStringLiteral(" ")},
                          {"TIPO_IMPOSITIVO", 0.0}} +
                   extranjero(f.nif, 6));
    // With CC 1, 'B' gives 8 for every rate, then TIPOIVA 3 gives 4, one base Z, more 2. Otherwise
    // 'B' gives R only for rate 1, then 3 gives N, 1 gives Q, one base a blank, more C.
    const auto clave = [&](int tipo) -> QString {
        if (f.cc == 1) {
            if (f.tipoAsiento == u'B')
                return QStringLiteral("8");
            if (k == u'3')
                return QStringLiteral("4");
            return f.bases < 2 ? QStringLiteral("Z") : QStringLiteral("2");
        }
        if (f.tipoAsiento == u'B' && tipo == 1)
            return QStringLiteral("R");
        if (k == u'3')
            return QStringLiteral("N");
        if (k == u'1')
            return QStringLiteral("Q");
        return f.bases < 2 ? QStringLiteral(" ") : QStringLiteral("C");
    };
    // One line for each of the three rates whose base is not zero in cents.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        if (util::cents(f.base(tipo)) == 0)
            continue;
        // A rate without its quota is a booking error the register must mend first.
        if (util::cents(f.iva(tipo)) == 0)
            throw tributra::Error(QStringLiteral("Corrija asiento número %1 en CuadrixC1 y repita "
                                                 "proceso. ")
                                      .arg(f.fila.field(QStringLiteral("ASIENTO")).asString()));
        // DESGLOSE is the count of non-zero bases, BASE0 included, so every rate's line of a split
        // invoice carries the same number.
        Campos campos = {
            {"DESGLOSE", f.bases}, {"BASE", f.base(tipo)}, {"TIPO_IMPOSITIVO", f.tipo(tipo)}};
        // TIPO_RECARGO is set only when the invoice has a surcharge quota; otherwise it stays 0.
        if (util::cents(f.ivaRecargo(tipo)) != 0)
            campos.push_back({"TIPO_RECARGO", f.tipoRecargo(tipo)});
        // Quotas come after the base and rates so they keep the register's amounts.
        campos.push_back({"CUOTA", f.iva(tipo)});
        campos.push_back({"CUOTA_RECARGO", f.ivaRecargo(tipo)});
        campos.push_back({"CLAVE_OP", clave(tipo)});
        liquidacion(f.fila, f.devengo, campos);
        una(campos);
    }
    // The rate-free part of the invoice gets its own line at rate 0, without settlement fields and
    // with DESGLOSE left at 1.
    if (util::cents(f.base(0)) != 0)
        una({{"BASE", f.base(0)},
             {"TIPO_IMPOSITIVO", 0.0},
             {"CLAVE_OP", k == u'3'   ? QStringLiteral("N")
                          : k == u'1' ? QStringLiteral("Q")
                                      : QStringLiteral(" ")}});
}

void TDMM340::recibida(const Factura& f) {
    const auto una = [&](const Campos& campos) {
        guarda(QRecibidas, f.fila, f.nif, f.nombre, campos);
    };
    const QChar k = f.tipoIva;
    // TIPOIVA 2 and 6 both make the line foreign with key 2, from BASE1 and IVA1; only 2 sets
    // CLAVE_OP to P.
    if (k == u'2' || k == u'6')
        return una(Campos{{"CLAVE_OP", k == u'2' ? QStringLiteral("P") : QStringLiteral(" ")},
                          {"BASE", f.base(1)},
                          {"CUOTA", f.iva(1)}} +
                   extranjero(f.nif, 2));
    // TIPOIVA 3 declares only BASE0, at rate 0 with key X.
    if (k == u'3')
        return una(
            {{"CLAVE_OP", QStringLiteral("X")}, {"BASE", f.base(0)}, {"TIPO_IMPOSITIVO", 0.0}});
    if (k == u'5')
        return una({{"BASE", f.base(1)}, {"CUOTA", f.iva(1)}, {"CLAVE_OP", QStringLiteral("I")}});
    // 'B' matters only for rate 1: with CC 1 it gives 8, otherwise R; other lines get Z or a blank
    // when the invoice has one base, 2 or C when it has more.
    const auto clave = [&](int tipo) -> QString {
        const bool arrendamiento = tipo == 1 && f.tipoAsiento == u'B';
        if (f.cc == 1)
            return arrendamiento ? QStringLiteral("8")
                   : f.bases < 2 ? QStringLiteral("Z")
                                 : QStringLiteral("2");
        return arrendamiento ? QStringLiteral("R")
               : f.bases < 2 ? QStringLiteral(" ")
                             : QStringLiteral("C");
    };
    // Unlike issued invoices, a base whose quota is zero is written as it stands.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        if (util::cents(f.base(tipo)) == 0)
            continue;
        Campos campos = {{"DESGLOSE", f.bases},
                         {"BASE", f.base(tipo)},
                         {"TIPO_IMPOSITIVO", f.tipo(tipo)},
                         {"CUOTA", f.iva(tipo)},
                         {"CLAVE_OP", clave(tipo)}};
        liquidacion(f.fila, f.devengo, campos);
        una(campos);
    }
    // The rate-free part is one more line at rate 0, keeping the blank CLAVE_OP of nuevaLinea.
    if (util::cents(f.base(0)) != 0)
        una({{"BASE", f.base(0)}, {"TIPO_IMPOSITIVO", 0.0}});
}

namespace {

// The model, the year, the month and the declaration's number.
QString identificador(const LayoutWriter& record, const layout::Row&) {
    // A four-digit year, PERIODO "03" and ORDEN 7 give "340", the year, "03" and "0007": 13
    // characters, the row's length.
    return QStringLiteral("340%1").arg(record.value(QStringLiteral("EJERCICIO")).asInteger()) +
           record.value(QStringLiteral("PERIODO")).asString() +
           UUtiles::CerosIzquierda(record.value(QStringLiteral("ORDEN")).asString(), 4);
}

QString tipoDeclaracion(const LayoutWriter& record, const layout::Row&) {
    const int tipo = record.value(QStringLiteral("TIPO")).asInteger();
    // TIPO 1 gives "C ", 2 gives "S ", and any other value two blanks.
    return tipo == 1   ? QStringLiteral("C ")
           : tipo == 2 ? QStringLiteral("S ")
                       : QStringLiteral("  ");
}

QString declaracionAnterior(const LayoutWriter& record, const layout::Row& row) {
    // A declaration of TIPO 0 refers to none and writes zeros; any other writes the JUSTIFICANTE
    // padded on the right to 13.
    return record.value(QStringLiteral("TIPO")).asInteger() == 0
               ? UUtiles::RepiteCaracter(row.length, u'0')
               : UUtiles::RellenaDerecha(record.value(QStringLiteral("JUSTIFICANTE")).asString(),
                                         row.length);
}

// A code of none is a blank, not a 0.
QString codigo(const LayoutWriter& record, const layout::Row& row) {
    // Serves CLAVE_IDENTIFICACION and SIT_INMUEBLE: 6 is written as "6", and 0 as a blank.
    const db::Value codigo = record.value(QString::fromUtf8(row.source));
    return codigo.asInteger() == 0 ? QStringLiteral(" ") : codigo.asString().left(1);
}

// A date not yet known is zeros.
QString fecha(const LayoutWriter& record, const layout::Row& row) {
    const db::Value fecha = record.value(QString::fromUtf8(row.source));
    // A known date is written as YYYYMMDD, filling the 8 positions of FECHA_LIQUIDACION.
    return fecha.isNull() ? UUtiles::RepiteCaracter(row.length, u'0')
                          : UUtiles::FechaAAAAMMDD(fecha.asDate());
}

} // namespace

QString TDMM340::registro(const layout::Table& tabla, db::DataSet* linea, const db::Statement& r1,
                          const db::Statement& totales) {
    // A name is answered in this order: the declarant's NIF from r1; for line records the row
    // position, then every other line field except EJERCICIO; then r1's columns, the stored
    // totals, and last the declaration itself.
    const LayoutWriter escritor(
        QStringLiteral("340"),
        [&](const QString& nombre) -> db::Value {
            if (nombre == u"NIF_DECLARANTE")
                return r1.field(QStringLiteral("NIF"));
            // A line's number counts from 1 within its book.
            if (linea && nombre == u"NUMERO_REGISTRO")
                return db::Value(linea->currentRow() + 1);
            // A line is of its declaration's year.
            if (linea && nombre != u"EJERCICIO")
                return linea->field(nombre).value();
            if (r1.columnIndex(nombre) >= 0)
                return r1.field(nombre);
            return totales.columnIndex(nombre) >= 0 ? totales.field(nombre)
                                                    : QMaestro.field(nombre).value();
        },
        this);
    QString texto;
    try {
        texto = escritor.write(tabla);
    } catch (const tributra::Error& e) {
        // Errors in the declarant record keep their own text.
        if (!linea)
            throw;
        // Among hundreds of lines the user needs to know which one is wrong.
        throw tributra::Error(
            QStringLiteral("«%1», factura %2: %3")
                .arg(linea->field(QStringLiteral("RAZON_SOCIAL")).asString().trimmed(),
                     linea->field(QStringLiteral("IDENTIFICACION_FRA")).asString().trimmed(),
                     e.text()));
    }
    // Each record must fill exactly its table's length before the CR LF is added, so every record
    // in the file takes 502 characters.
    if (texto.size() != tabla.length)
        throw LayoutError(QStringLiteral("Modelo 340, %1: %2 posiciones en lugar de %3")
                              .arg(QLatin1String(tabla.name))
                              .arg(texto.size())
                              .arg(tabla.length));
    return texto + QStringLiteral("\r\n");
}

QString TDMM340::ComponeFichero() {
    // Only looked at: the totals the procedure leaves in the declaration go with `vista`.
    db::Transaction vista(DMMain.Database);
    // compone runs the procedure and reads the totals through this same transaction.
    return compone(vista);
}

QString TDMM340::compone(db::Transaction& totalesEn) {
    // Posted first so the ID passed to the procedure is a stored declaration's.
    if (QMaestro.editing())
        QMaestro.post();
    const int id = QMaestro.field(kId).asInteger();
    db::Statement r1(DMMain.Database, totalesEn);
    // Its result row supplies the declarant record's fields ahead of the totals and the
    // declaration.
    r1.setSql(QStringLiteral("execute procedure pa_mod340_r1 :id"));
    r1.setParam(kId, id);
    r1.execute();
    // The totals the procedure has just left in the declaration, as its transaction sees them.
    db::Statement totales(DMMain.Database, totalesEn);
    totales.setSql(QStringLiteral("select TOTAL_REGISTROS, TOTAL_BASES, TOTAL_CUOTAS, TOTAL_FRAS "
                                  "from T_MOD340 where ID = :id"));
    totales.setParam(kId, id);
    totales.execute();
    // The declarant record comes first, then every issued line, then every received line.
    QString texto = registro(kRegistros[0], nullptr, r1, totales);
    const std::pair<db::DataSet*, const layout::Table*> libros[] = {{&QEmitidas, &kRegistros[1]},
                                                                    {&QRecibidas, &kRegistros[2]}};
    for (const auto& [lineas, tabla] : libros) {
        // Walking a book moves its cursor; the row the user was on is restored when it still
        // exists, and an empty book is left as it is.
        const int actual = lineas->currentRow();
        for (lineas->first(); !lineas->eof(); lineas->next())
            texto += registro(*tabla, lineas, r1, totales);
        if (actual >= 0 && actual < lineas->recordCount())
            lineas->moveTo(actual);
    }
    return texto;
}

bool TDMM340::prepare(bool) {
    if (QMaestro.editing())
        QMaestro.post();
    return true;
}

QByteArray TDMM340::compose() {
    // A transaction left by an earlier compose that was neither written nor abandoned is dropped
    // before a new one starts.
    totales_.reset();
    totales_.emplace(DMMain.Database);
    // The procedure's work stays pending in totales_ until written or abandoned; the text is
    // encoded in Windows-1252.
    return util::toWin1252(compone(*totales_));
}

QString TDMM340::nombreCopia() {
    // The copy's name is keyed by the declarant and ends in the period and ".340", as in "03.340".
    return agency::nombreCopia(DMMain.Database,
                               QMaestro.field(QStringLiteral("DECLARANTE")).asInteger(),
                               QMaestro.field(QStringLiteral("PERIODO")).asString() +
                                   QStringLiteral(".340"));
}

// The declaration keeps the totals of the file written, and only of a file written.
void TDMM340::written(const QByteArray&) {
    // Needs the transaction compose left; committing it keeps the totals, and refresh shows them
    // on the declaration.
    totales_->commit();
    totales_.reset();
    QMaestro.refresh();
}

void TDMM340::abandoned() {
    // Dropped without a commit, so the declaration keeps the totals it had.
    totales_.reset();
}

QString TDMM340::writeError() const {
    return QStringLiteral("No se puede crear el fichero de impresión MOD340.TXT");
}

bool TDMM340::GeneraFichero() {
    // True only when the file was written.
    return fileReturn(DMMain, *this, FilingPolicy::writes()).written();
}

history::Entrada TDMM340::entradaHistorial() {
    history::Entrada entrada;
    entrada.contribuyente = QMaestro.field(QStringLiteral("DECLARANTE")).asInteger();
    entrada.modelo = QStringLiteral("340");
    entrada.ejercicio = ejercicio_;
    entrada.periodo = QMaestro.field(QStringLiteral("PERIODO")).asString();
    // The history's class is derived from TIPO, the same field that fills the type of declaration
    // in the file.
    entrada.clase = history::claseDeTipo(QMaestro.field(QStringLiteral("TIPO")).asInteger());
    return entrada;
}

std::unique_ptr<ReturnFile> TDMM340::forFiling(TDMMain& main, int contribuyente,
                                               const QString& periodo, returns::Request pedido) {
    // A module of its own, created as the data module is, so the caller's selection isn't moved.
    auto modulo = std::make_unique<TDMM340>(main);
    TDMM340& dm = *modulo;
    dm.DataModuleCreate();
    dm.QGen.close();
    // One row when the taxpayer exists, holding the highest ID of its declarations for the year
    // and period, or null when it has none.
    dm.QGen.setSql(QStringLiteral(
        "select (select max(ID) from T_MOD340 where DECLARANTE = c.CONTRIBUYENTE and EJERCICIO = "
        ":e and PERIODO = :p) from T_CONTRIBUYENTES c where c.CONTRIBUYENTE = :c"));
    dm.QGen.setParam(QStringLiteral("E"), dm.ejercicio());
    dm.QGen.setParam(QStringLiteral("C"), contribuyente);
    dm.QGen.setParam(QStringLiteral("P"), periodo);
    dm.QGen.execute();
    if (dm.QGen.eof())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    const db::Value id = dm.QGen.field(0);
    dm.QGen.close();
    // A draft needs an existing declaration; for any other request a missing one is created and
    // posted, which assigns its ID.
    if (id.isNull() || !dm.QMaestro.locate(kId, {id.asInteger()})) {
        if (pedido == returns::Request::Draft)
            throw nothingToShow(QStringLiteral("340"), contribuyente, periodo);
        dm.QMaestro.append();
        dm.QMaestro.field(QStringLiteral("DECLARANTE")).setAsInteger(contribuyente);
        dm.QMaestro.field(QStringLiteral("PERIODO")).setAsString(periodo);
        dm.QMaestro.post();
    }
    // Only a capture request reads the accounting, and finding no invoices is an error.
    if (pedido == returns::Request::Capture && !dm.CapturaContabilidad())
        throw nothingCaptured(contribuyente, QStringLiteral("facturas en el período"));
    return modulo;
}
