/*
 * Builds the 347 informative return, one per declarant and year, with its lists of declared
 * parties and premises. The constructor wires the master and both lists to their tables and sets
 * their events: defaults for new rows, checks before posting, and quarter totals. The layout
 * tables and the rule functions turn each row into a 500-character record. CapturaContabilidad
 * reads the year's VAT register from the books and groups the invoices by key and tax number,
 * summing in cents. It stores those groups as working rows, and insertaDeclarados then turns the
 * rows above kUmbral into declared parties. FijaDeclarante must set the declarant before a
 * capture.
 */
#include "returns/informative/TDMM347.h"
#include "returns/informative/Contraparte.h"

#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "db/Error.h"
#include "returns/LayoutWriter.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/UUtiles.h"

#include <QDate>

namespace {

using enum layout::Kind;

// Declared ahead because the row tables below name them before their bodies appear further down.
QString presentacion(const LayoutWriter& record, const layout::Row& row);
QString pais(const LayoutWriter& record, const layout::Row& row);
QString tipoOperacion(const LayoutWriter& record, const layout::Row& row);
QString situacion(const LayoutWriter& record, const layout::Row& row);
QString nifComunitario(const LayoutWriter& record, const layout::Row& row);

// Declarant record (type 1).
const layout::Row kFilasDeclarante[] = {
    {1, 4, Const, "1347"},
    {5, 4, Count, "EJERCICIO"},
    layout::Row{9, 9, Nif, "NIF"}.required(),
    layout::Row{18, 40, Text, "NOMBRE"}.required(),
    layout::Row{58, 1, Rule, "PRESENTACION", presentacion}.oneOf("C|T"),
    {59, 9, Text, "TELEFONO"},
    {68, 40, Text, "CONTACTO"},
    {108, 13, Const, "3470000000000"},
    layout::Row{121, 2, Rule, "TIPO", InformativeReturn::tipo}.oneOf("  |C | S"),
    {123, 13, Rule, "JUSTIFICANTE", InformativeReturn::justificante},
    {136, 9, Count, "TOTAL_DECLARADOS"},
    {145, 16, Amount, "IMPORTE"},
    {161, 9, Count, "TOTAL_INMUEBLES"},
    {170, 16, Amount, "IMPORTE_ALQUILER"},
    {186, 205, Blanks},
    // The legal representative of a declarant under 14: neither the return nor the register
    // knows a declarant's age or such a representative (FIRMANTE is the signatory's name).
    {391, 9, Blanks},
    {400, 88, Blanks},
    {488, 13, Blanks}, // the agency's electronic seal
};

// Declared-party record (type 2, sheet "D").
const layout::Row kFilasDeclarado[] = {
    {1, 4, Const, "2347"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    layout::Row{18, 9, Rule, "NIF_TITULAR", InformativeReturn::nifTitular}.taxNumber(),
    layout::Row{27, 9, Rule, "NIF_REPRESENTANTE", InformativeReturn::nifRepresentante}.taxNumber(),
    layout::Row{36, 40, Text, "DECLARADO"}.required(),
    {76, 1, Const, "D"},
    {77, 2, Text, "PROVINCIA"},
    layout::Row{79, 2, Rule, "PAIS", pais}.requiredWhen("PROVINCIA", "99",
                                                        "un declarado no residente lleva su país"),
    {81, 1, Blanks},
    layout::Row{82, 1, Text, "CLAVE"}.oneOf("A|B|C|D|E|F|G"),
    {83, 16, Amount, "IMPORTE"},
    layout::Row{99, 2, Rule, "TIPO_OPERACION", tipoOperacion}.oneOf("  |X | X"),
    {101, 15, Amount, "RECIBOMETALICO"},
    {116, 16, Amount, "RECIBOTRANSMISIONES"},
    {132, 4, Count, "EJERCICIOMETALICO"},
    {136, 16, Amount, "PRIMERO"},
    {152, 16, Amount, "TI_PRIMERO"},
    {168, 16, Amount, "SEGUNDO"},
    {184, 16, Amount, "TI_SEGUNDO"},
    {200, 16, Amount, "TERCERO"},
    {216, 16, Amount, "TI_TERCERO"},
    {232, 16, Amount, "CUARTO"},
    {248, 16, Amount, "TI_CUARTO"},
    layout::Row{264, 17, Rule, "NIFIVA", nifComunitario}.excludes("NIF_TITULAR"),
    {281, 1, Mark, "CC"},
    {282, 1, Mark, "SP"},
    {283, 1, Mark, "BV"},
    {284, 16, Amount, "IMPORTECC"},
    {300, 201, Blanks},
};

// Premises record (type 2, sheet "I").
const layout::Row kFilasInmueble[] = {
    {1, 4, Const, "2347"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    layout::Row{18, 9, Rule, "NIF_TITULAR", InformativeReturn::nifTitular}.taxNumber(),
    layout::Row{27, 9, Rule, "NIF_REPRESENTANTE", InformativeReturn::nifRepresentante}.taxNumber(),
    layout::Row{36, 40, Text, "ARRENDATARIO"}.required(),
    {76, 1, Const, "I"},
    {77, 23, Blanks},
    {100, 15, Amount, "IMPORTE"},
    layout::Row{115, 1, Rule, "SITUACION", situacion}.oneOf("1|2|3|4"),
    {116, 25, Text, "CATASTRO"},
    {141, 5, Rule, "SIGLAS", InformativeReturn::tipoVia},
    {146, 50, Text, "NOMBREVIA"},
    {196, 3, Text, "TIPONUM"},
    {199, 5, Count, "NUMCASA"},
    {204, 3, Text, "CALCASA"},
    {207, 3, Text, "BLOQUE"},
    {210, 3, Text, "PORTAL"},
    {213, 3, Text, "ESCALERA"},
    {216, 3, Text, "PISO"},
    {219, 3, Text, "PUERTA"},
    {222, 40, Text, "COMPLEMENTO"},
    {262, 30, Text, "LOCALIDAD"},
    {292, 30, Text, "MUNICIPIO"},
    {322, 5, Text, "CODMUNICIPIO"},
    {327, 2, Text, "PROVINCIA"},
    {329, 5, Text, "CODPOSTAL"},
    {334, 167, Blanks},
};

// What the client's draft lists: each party with its quarters, each premises.
// Beside the year: what was received in cash, the transfers of property subject to VAT and
// what the cash basis accrued.
const returns::DraftColumn kColumnasDeclarado[] = {
    {"NIF_TITULAR", "NIF"},
    {"DECLARADO", "Declarado"},
    {"PROVINCIA", "Prov."},
    {"PAIS", "País"},
    {"CLAVE", "Clave"},
    {"PRIMERO", "1T"},
    {"SEGUNDO", "2T"},
    {"TERCERO", "3T"},
    {"CUARTO", "4T"},
    {"IMPORTE", "Total"},
    {"RECIBOMETALICO", "Metálico"},
    {"RECIBOTRANSMISIONES", "Inmuebles"},
    {"IMPORTECC", "Criterio de caja"},
};
const returns::DraftColumn kColumnasInmueble[] = {
    {"NIF_TITULAR", "NIF"},     {"ARRENDATARIO", "Arrendatario"}, {"CATASTRO", "Referencia catastral"},
    {"MUNICIPIO", "Municipio"}, {"IMPORTE", "Importe"},
};
// The two sheets are numbered 1 and 2, the same positions the party and premises tables hold in
// kRegistros and that kTotales uses.
const returns::DraftList kBorrador[] = {
    {1, "Declarados", kColumnasDeclarado},
    {2, "Inmuebles", kColumnasInmueble},
};

// Same order as Acumulado::trimestres: guardaRegistro binds kTrimestres[t] to trimestres[t], so
// reordering this list would shift the quarters.
const QStringList kTrimestres = {"PRIMERO", "SEGUNDO", "TERCERO", "CUARTO"};
const QStringList kTransmisiones = {"TI_PRIMERO", "TI_SEGUNDO", "TI_TERCERO", "TI_CUARTO"};

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOrden = QStringLiteral("ORDEN");
const QString kEjercicio = QStringLiteral("EJERCICIO");
const QString kImporte = QStringLiteral("IMPORTE");

// Adds the fields as whole cents before turning them back into euros, so the float sum does not
// drift. For example, 100.10 and 200.20 give 10010 + 20010 cents, which is 30020 cents and returns
// 300.20.
double suma(db::DataSet& ds, const QStringList& campos) {
    qint64 centimos = 0;
    for (const QString& c : campos)
        centimos += util::cents(ds.field(c).asFloat());
    return double(centimos) / 100;
}

} // namespace

// Order matters: listas() takes index 1 for parties and 2 for premises, and kTotales and kBorrador
// use the same numbers.
const layout::Table TDMM347::kRegistros[3] = {
    {"registro de declarante (tipo 1)", 500, kFilasDeclarante},
    {"registro de declarado (tipo 2, hoja D)", 500, kFilasDeclarado},
    {"registro de inmueble (tipo 2, hoja I)", 500, kFilasInmueble},
};

// The declarant record's totals: each names its field, the table it comes from, and, for the
// amounts, the field summed over that table's records.
const layout::Total TDMM347::kTotales[4] = {
    {"TOTAL_DECLARADOS", 1}, {"IMPORTE", 1, "IMPORTE"},
    {"TOTAL_INMUEBLES", 2},  {"IMPORTE_ALQUILER", 2, "IMPORTE"},
};

// Registers the return with the list of returns: its model, its records, how to build it for
// filing, and the table and field that hold the taxpayer.
const returns::RecordFile TDMM347::kFichero = {
    .modelo = QStringLiteral("347"),
    .registros = kRegistros,
    .forFiling = &forFiling,
    .totales = kTotales,
    .borrador = kBorrador,
    .tabla = QStringLiteral("T_MOD347"),
    .campoContribuyente = QStringLiteral("DECLARANTE"),
};

// The register is read from the accounting database (DBConta/TConta), while the return and its
// lists live in the local one.
TDMM347::TDMM347(TDMMain& main)
    : InformativeReturn(main, QStringLiteral("347"), {QStringLiteral("DECLARANTE")}),
      QDeclarados(main.Database, TLocal), QInmuebles(main.Database, TLocal),
      xSubcuenta(main.DBConta, main.TConta), xPais(main.Database, TLocal) {
    // The declarant parameter starts at 0 until FijaDeclarante sets the real key.
    QMaestro.setSelectSql(QStringLiteral(
        "select * from T_MOD347\nwhere declarante = :declarante\nand ejercicio = :ejercicio"));
    QMaestro.setParam(kDeclarante, 0);
    QMaestro.setParam(kEjercicio, ejercicio());
    setWriteSql(QMaestro, QStringLiteral("T_MOD347"), QStringList{kDeclarante, kEjercicio},
                KeyUpdate::Written);
    xAgencia.setSelectSql(
        QStringLiteral("select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :declarante"));
    // Both lists are read in ORDEN order, the number given on posting or by insertaDeclarados.
    QDeclarados.setSelectSql(QStringLiteral(
        "select * from T_MOD347_DEC\nwhere declarante = :declarante\nand ejercicio = :ejercicio\n"
        "order by orden"));
    setWriteSql(QDeclarados, QStringLiteral("T_MOD347_DEC"),
                QStringList{kDeclarante, kEjercicio, kOrden}, KeyUpdate::Written);
    QInmuebles.setSelectSql(QStringLiteral(
        "select * from T_MOD347_INM\nwhere declarante = :declarante\nand ejercicio = :ejercicio\n"
        "order by orden"));
    setWriteSql(QInmuebles, QStringLiteral("T_MOD347_INM"),
                QStringList{kDeclarante, kEjercicio, kOrden}, KeyUpdate::Written);
    xSubcuenta.setSql(
        QStringLiteral("SELECT CIF, COD_POSTAL FROM T_SUBCUENTAS\nWHERE EMPRESA = :EMPRESA\n"
                       "AND EJERCICIO = :EJERCICIO\nAND SUBCUENTA = :SUBCUENTA"));
    // Matches either a three-letter code against ISO3 or a two-letter one against PAIS, returning
    // the PAIS column.
    xPais.setSql(QStringLiteral("select PAIS from T_PAISES_STD where ISO3 = :TRES or PAIS = :DOS"));

    // The file declares a telematic or a physical medium, never paper: the form proposes what
    // the file will say, and a return on paper is not stored.
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        // presentacion() writes "C" only for "1", so this proposed "2" leaves the file as "T".
        campo(QStringLiteral("PRESENTACION")).setAsString(QStringLiteral("2"));
    });
    QMaestro.beforePost.add([this](db::DataSet&) {
        if (campo(QStringLiteral("PRESENTACION")).asString() == u"0")
            throw tributra::Error(QStringLiteral(
                "El modelo 347 no se presenta en papel: elija Telemática (o Soporte)"));
    });
    // The return is the taxpayer's: choosing one brings its stored return or starts it.
    QMaestro.onFieldChange({kDeclarante}, [this](db::Field& f) {
        // Only while editing and with a value, so loading a stored return does not re-key the
        // form.
        if (QMaestro.editing() && !f.isNull())
            FijaDeclarante(f.asInteger());
    });
    detalle(QDeclarados);
    detalle(QInmuebles);
    QDeclarados.onNewRecord.add([this](db::DataSet&) { nuevoDeclarado(); });
    QDeclarados.beforePost.add([this](db::DataSet&) {
        // New rows arrive with ORDEN 0 from nuevoDeclarado; they are numbered here by the database
        // procedure.
        if (QDeclarados.field(kOrden).asInteger() == 0)
            QDeclarados.field(kOrden).setAsInteger(numero(QStringLiteral("pa_mod347_orden_dec")));
        // A country is only declared for a party abroad.
        if (QDeclarados.field(QStringLiteral("PROVINCIA")).asString() != u"99")
            QDeclarados.field(QStringLiteral("PAIS")).clear();
        else
            compruebaPais();
    });
    // Any quarter change recomputes IMPORTE as their cent-exact sum, so a typed total is
    // overwritten.
    QDeclarados.onFieldChange(kTrimestres, [this](db::Field&) {
        QDeclarados.field(kImporte).setAsFloat(suma(QDeclarados, kTrimestres));
    });
    QDeclarados.onFieldChange(kTransmisiones, [this](db::Field&) {
        QDeclarados.field(QStringLiteral("RECIBOTRANSMISIONES"))
            .setAsFloat(suma(QDeclarados, kTransmisiones));
    });
    QInmuebles.onNewRecord.add([this](db::DataSet&) { nuevoInmueble(); });
    // Only a premises in Spain with a cadastral reference keeps one.
    QInmuebles.onFieldChange({QStringLiteral("SITUACION")}, [this](db::Field& f) {
        // SITUACION 1 or 2 keeps CATASTRO; any other value, including 0, clears it.
        if (f.asInteger() != 1 && f.asInteger() != 2)
            QInmuebles.field(QStringLiteral("CATASTRO")).clear();
    });
    // As with parties, ORDEN 0 means the row was never numbered.
    QInmuebles.beforePost.add([this](db::DataSet&) {
        if (QInmuebles.field(kOrden).asInteger() == 0)
            QInmuebles.field(kOrden).setAsInteger(numero(QStringLiteral("pa_mod347_orden_inm")));
    });
}

void TDMM347::FijaDeclarante(int declarante) {
    FijaClave({declarante});
}

// Called only when a party posts with province 99. Throwing stops the post, so such a party is
// stored only with a country that has a two-letter code.
void TDMM347::compruebaPais() {
    const QString pais = QDeclarados.field(QStringLiteral("PAIS")).asString().trimmed();
    if (pais.isEmpty())
        throw tributra::Error(
            QStringLiteral("Indique el país del declarado no residente (provincia 99)"));
    if (codigoPais(pais).isEmpty())
        throw tributra::Error(QStringLiteral("El país «%1» no tiene código de dos letras en los "
                                             "diseños de la Agencia: elija el país del declarado "
                                             "de la lista")
                                  .arg(pais));
}

// Trimmed and uppercased first. "esp" becomes "ESP", is looked up as ISO3, and DOS is bound empty.
// "es" becomes "ES" and is tried on both columns. Returns empty when nothing matches.
QString TDMM347::codigoPais(const QString& pais) {
    const QString codigo = pais.trimmed().toUpper();
    if (codigo.isEmpty())
        return {};
    // Closed before rebinding so each call runs a fresh query.
    xPais.close();
    xPais.setParam(QStringLiteral("TRES"), codigo);
    // Two letters are compared as two; longer ones are no such code.
    xPais.setParam(QStringLiteral("DOS"), codigo.size() <= 2 ? codigo : QString());
    xPais.execute();
    const QString dos = xPais.eof() ? QString() : xPais.field(0).asString().trimmed();
    xPais.close();
    return dos;
}

// Numeric flags and ORDEN start at 0, so beforePost numbers the row. The party defaults to the
// agency's province and key "A".
void TDMM347::nuevoDeclarado() {
    InicializaCampos(QDeclarados);
    QDeclarados.field(kDeclarante).setAsInteger(campo(kDeclarante).asInteger());
    QDeclarados.field(kEjercicio).setAsInteger(ejercicio());
    for (const char* c :
         {"ORDEN", "TIPO_OPERACION", "EJERCICIOMETALICO", "REPRESENTANTE", "CC", "SP", "BV"})
        QDeclarados.field(QLatin1String(c)).setAsInteger(0);
    QDeclarados.field(QStringLiteral("PROVINCIA")).setAsString(provinciaAgencia());
    QDeclarados.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("A"));
}

// Unlike a party, a premises row is not passed through InicializaCampos; only these fields get
// defaults.
void TDMM347::nuevoInmueble() {
    QInmuebles.field(kDeclarante).setAsInteger(campo(kDeclarante).asInteger());
    QInmuebles.field(kEjercicio).setAsInteger(ejercicio());
    QInmuebles.field(kOrden).setAsInteger(0);
    QInmuebles.field(kImporte).setAsFloat(0);
    QInmuebles.field(QStringLiteral("REPRESENTANTE")).setAsInteger(0);
    QInmuebles.field(QStringLiteral("PROVINCIA")).setAsString(provinciaAgencia());
}

namespace {

// Reads the field named by the row's source in the record being written.
db::Value valor(const LayoutWriter& record, const layout::Row& row) {
    return record.value(QString::fromUtf8(row.source));
}

// "1" gives "C"; any other value, null included, gives "T".
QString presentacion(const LayoutWriter& record, const layout::Row& row) {
    return valor(record, row).asString() == u"1" ? QStringLiteral("C") : QStringLiteral("T");
}

// Only a party abroad names its country, by the two letters of the agency's designs.
QString pais(const LayoutWriter& record, const layout::Row& row) {
    // Only for province 99: the country's two-letter code, padded right to the row's width. Any
    // other province writes blanks.
    return record.value(QStringLiteral("PROVINCIA")).asString() == u"99"
               ? UUtiles::RellenaDerecha(
                     record.module<TDMM347>().codigoPais(valor(record, row).asString()), row.length)
               : UUtiles::Espacios(row.length);
}

// 1 marks the first of the two positions, 2 the second, and anything else leaves both blank, which
// are the three values oneOf accepts.
QString tipoOperacion(const LayoutWriter& record, const layout::Row& row) {
    const int tipo = valor(record, row).asInteger();
    return tipo == 1   ? QStringLiteral("X ")
           : tipo == 2 ? QStringLiteral(" X")
                       : QStringLiteral("  ");
}

// The party's number in another member state, for a party without a Spanish one: the design
// takes one or the other.
QString nifComunitario(const LayoutWriter& record, const layout::Row& row) {
    // Filled only when the record's NIF field is blank; otherwise the column is all spaces, which
    // keeps the excludes("NIF_TITULAR") check on the row.
    return record.value(QStringLiteral("NIF")).asString().trimmed().isEmpty()
               ? UUtiles::RellenaDerecha(valor(record, row).asString(), row.length)
               : UUtiles::Espacios(row.length);
}

// Null writes a space; otherwise it writes the last digit of the number, so 3 gives "3" and 12
// gives "2".
QString situacion(const LayoutWriter& record, const layout::Row& row) {
    const db::Value situacion = valor(record, row);
    return situacion.isNull() ? QStringLiteral(" ")
                              : QString::number(situacion.asInteger()).right(1);
}

} // namespace

// Each list paired with its record table and the field that names the row.
std::vector<InformativeReturn::Lista> TDMM347::listas() {
    return {{&QDeclarados, &kRegistros[1], "DECLARADO"},
            {&QInmuebles, &kRegistros[2], "ARRENDATARIO"}};
}

// A subaccount's tax number and postal code in the chart, read once per capture.
TDMM347::Subcuenta TDMM347::subcuenta(const QString& codigo, int empresa) {
    // Misses are cached too (existe false), so an unknown subaccount is queried once. The cache
    // lives until CapturaContabilidad clears it.
    if (const auto it = subcuentas_.constFind(codigo); it != subcuentas_.cend())
        return *it;
    xSubcuenta.close();
    xSubcuenta.setParam(QStringLiteral("EMPRESA"), empresa);
    xSubcuenta.setParam(QStringLiteral("EJERCICIO"), ejercicio());
    xSubcuenta.setParam(QStringLiteral("SUBCUENTA"), codigo);
    xSubcuenta.execute();
    // A subaccount not in the chart comes back with existe false and empty strings.
    Subcuenta s;
    if (!xSubcuenta.eof()) {
        s.existe = true;
        s.cif = xSubcuenta.field(QStringLiteral("CIF")).asString();
        s.codigoPostal = xSubcuenta.field(QStringLiteral("COD_POSTAL")).asString();
    }
    xSubcuenta.close();
    subcuentas_.insert(codigo, s);
    return s;
}

namespace {

// Invoices the declaration leaves out: exempt and non-deductible purchases, sales outside
// the declaration.
bool excluida(const db::Statement& f) {
    const QString registro = f.field(QStringLiteral("TIPOREGISTRO")).asString();
    const QString iva = f.field(QStringLiteral("TIPOIVA")).asString().trimmed();
    return (registro == u"S" && (iva == u"2" || iva == u"6")) ||
           (registro == u"R" && (iva == u"5" || iva == u"6"));
}

} // namespace

// Steps: post the master, open the declarant's books, and wipe the last capture's working rows.
// Then sum the year's invoices per key and tax number, store the sums, and promote those over the
// threshold. Returns false only when the books cannot be opened.
bool TDMM347::CapturaContabilidad() {
    if (QMaestro.editing())
        QMaestro.post();
    const int declarante = campo(kDeclarante).asInteger();
    if (!DMMain.AbreContabilidad(declarante))
        return false;
    // Held until the method returns, so the books stay open for every read below.
    const TDMMain::CierraContabilidadAlSalir cierra(DMMain);
    subcuentas_.clear();
    QGen.close();
    // The local T_REGISTRO_IVA holds the working sums; it is cleared and committed so a second
    // capture does not add to the first. The query below reads the accounting database's table of
    // the same name.
    QGen.setSql(QStringLiteral(
        "delete from t_registro_iva\nwhere declarante = :declarante and ejercicio = :ejercicio"));
    QGen.setParam(kDeclarante, declarante);
    QGen.setParam(kEjercicio, ejercicio());
    QGen.execute();
    QGen.close();
    DMMain.TLocal.commit();

    const int empresa = EmpresaContable(ejercicio());
    const QString agencia = provinciaAgencia();
    db::Statement facturas(DMMain.DBConta, DMMain.TConta);
    facturas.setSql(QStringLiteral(
        "SELECT FECHA, SUBCUENTA_DEBE, SUBCUENTA_HABER, NOMBRE, CIF, "
        "BASE0+BASE1+BASE2+BASE3+IVA1+IVA2+IVA3+IVA_REC1+IVA_REC2+IVA_REC3 AS TOTALFRA, "
        "TIPOREGISTRO,TIPOIVA,TIPOASIENTO, CC, DEVENGO\nFROM T_REGISTRO_IVA\n"
        "WHERE EMPRESA = :EMPRESA\nAND EJERCICIO = :EJERCICIO\nORDER BY FECHA"));
    facturas.setParam(QStringLiteral("EMPRESA"), empresa);
    facturas.setParam(QStringLiteral("EJERCICIO"), ejercicio());
    // The working rows by key and counterpart, summed in cents.
    QHash<std::pair<QString, QString>, Acumulado> filas;
    QList<std::pair<QString, QString>> llegada;
    for (facturas.execute(); !facturas.eof(); facturas.next()) {
        if (excluida(facturas))
            continue;
        const QString codigo = contraparte::subcuenta(facturas);
        const QString cif = facturas.field(QStringLiteral("CIF")).asString();
        const Subcuenta cuenta = subcuenta(codigo, empresa);
        // The invoice's number, else the chart's, else the subaccount itself.
        QString nif = cif.trimmed();
        if (nif.isEmpty())
            nif = cuenta.existe ? cuenta.cif : codigo;
        nif = UUtiles::NormalizaNIF(nif);
        if (nif.isEmpty())
            nif = QStringLiteral("EEEEEEEEE");
        const bool venta = facturas.field(QStringLiteral("TIPOREGISTRO")).asString() == u"R";
        // Register "R" gives key "B"; every other register gives "A".
        const QString clave = venta ? QStringLiteral("B") : QStringLiteral("A");
        const std::pair<QString, QString> llave{clave, nif};
        auto it = filas.find(llave);
        if (it == filas.end()) {
            Acumulado nuevo;
            const QString postal = cuenta.codigoPostal.trimmed();
            // Taken from the counterpart's first invoice. A five-character postal code gives its
            // first two digits ("28013" gives "28"); anything else falls back to the agency's
            // province.
            nuevo.provincia = postal.size() == 5 ? postal.left(2) : agencia;
            // SP is likewise fixed by the first invoice met for that key and number.
            nuevo.sp =
                !venta && facturas.field(QStringLiteral("TIPOIVA")).asString().trimmed() == u"5";
            it = filas.insert(llave, nuevo);
            llegada << llave;
        }
        Acumulado& a = *it;
        // Rewritten on each invoice, so the name of the last invoice by date is stored.
        a.nombre = UUtiles::NormalizaNombre(
            UUtiles::CompactaEspacios(facturas.field(QStringLiteral("NOMBRE")).asString()));
        const qint64 total = util::cents(facturas.field(QStringLiteral("TOTALFRA")).asFloat());
        // Cash-basis invoices count when paid: a quarter is not theirs.
        if (const int cc = facturas.field(QStringLiteral("CC")).asInteger(); cc != 0) {
            (facturas.field(QStringLiteral("DEVENGO")).asInteger() != 0 ? a.importeCC
                                                                        : a.importe) += total;
            a.cc = cc;
        } else {
            const int mes = facturas.field(QStringLiteral("FECHA")).asDate().month();
            // Month to quarter index: May gives (5-1)/3 = 1, which is SEGUNDO; December gives 3,
            // which is CUARTO.
            a.trimestres[(mes - 1) / 3] += total;
            a.importe += total;
        }
    }
    facturas.close();
    // Ends the read on the accounting transaction before writing to the local database.
    DMMain.TConta.commit();
    for (const auto& llave : llegada)
        guardaRegistro(llave.first, llave.second, filas.value(llave));
    DMMain.TLocal.commit();
    // Both counts feed resumenCaptura: every counterpart, and those promoted.
    contrapartes_ = int(llegada.size());
    declarados_ = insertaDeclarados();
    return true;
}

// Reports the counts of the last CapturaContabilidad; they are meaningful only after one.
QString TDMM347::resumenCaptura() const {
    return QStringLiteral("Captura de contabilidad: %1 de %2 contrapartes superan los %3 € del "
                          "año y quedan declaradas")
        .arg(declarados_)
        .arg(contrapartes_)
        .arg(util::formatAmount(kUmbral));
}

// Cents go back to euros by dividing by 100. The name is cut to 40 characters, the width of
// DECLARADO in the party record.
void TDMM347::guardaRegistro(const QString& clave, const QString& nif, const Acumulado& a) {
    QGen.close();
    QGen.setSql(QStringLiteral(
        "insert into T_REGISTRO_IVA (DECLARANTE, EJERCICIO, CLAVEOP, NIF_DECLARADO, NOMBRE, "
        "PROVINCIA, PRIMERO, SEGUNDO, TERCERO, CUARTO, IMPORTE, CC, IMPORTECC, SP) values "
        "(:DECLARANTE, :EJERCICIO, :CLAVEOP, :NIF, :NOMBRE, :PROVINCIA, :PRIMERO, :SEGUNDO, "
        ":TERCERO, :CUARTO, :IMPORTE, :CC, :IMPORTECC, :SP)"));
    QGen.setParam(kDeclarante, campo(kDeclarante).asInteger());
    QGen.setParam(kEjercicio, ejercicio());
    QGen.setParam(QStringLiteral("CLAVEOP"), clave);
    QGen.setParam(QStringLiteral("NIF"), nif);
    QGen.setParam(QStringLiteral("NOMBRE"), a.nombre.left(40));
    QGen.setParam(QStringLiteral("PROVINCIA"), a.provincia);
    for (int t = 0; t < 4; ++t)
        QGen.setParam(kTrimestres[t], double(a.trimestres[t]) / 100);
    QGen.setParam(kImporte, double(a.importe) / 100);
    QGen.setParam(QStringLiteral("CC"), a.cc);
    QGen.setParam(QStringLiteral("IMPORTECC"), double(a.importeCC) / 100);
    QGen.setParam(QStringLiteral("SP"), a.sp);
    QGen.execute();
    QGen.close();
}

// Every counterpart above the threshold becomes a declared party, by key and name.
int TDMM347::insertaDeclarados() {
    // The working rows are read by key then name, so new parties are numbered in that order, not
    // in arrival order.
    const int declarante = campo(kDeclarante).asInteger();
    db::Statement filas(DMMain.Database, DMMain.TLocal);
    filas.setSql(QStringLiteral("SELECT * FROM T_REGISTRO_IVA\nWHERE DECLARANTE = :DECLARANTE\n"
                                "AND EJERCICIO = :EJERCICIO\nORDER BY CLAVEOP, NOMBRE"));
    filas.setParam(kDeclarante, declarante);
    filas.setParam(kEjercicio, ejercicio());
    db::Statement inserta(DMMain.Database, DMMain.TLocal);
    inserta.setSql(QStringLiteral(
        "insert into T_MOD347_DEC (DECLARANTE, EJERCICIO, ORDEN, NIF, REPRESENTANTE, DECLARADO, "
        "PROVINCIA, PAIS, CLAVE, TIPO_OPERACION, PRIMERO, SEGUNDO, TERCERO, CUARTO, IMPORTE, CC, "
        "SP, IMPORTECC ) values  (:DECLARANTE, :EJERCICIO, :ORDEN, :NIF, 0, :DECLARADO, "
        ":PROVINCIA, null, :CLAVE, 0, :PRIMERO, :SEGUNDO, :TERCERO, :CUARTO, :IMPORTE, :CC, :SP, "
        ":IMPORTECC)"));
    // Read fully and the cursor closed before any insert, because each insert commits TLocal, the
    // transaction this reader also runs in. The comparison is in cents and strict: a total equal
    // to kUmbral is not declared.
    std::vector<QVariantList> declarados;
    for (filas.execute(); !filas.eof(); filas.next())
        if (util::cents(filas.field(kImporte).asFloat()) > util::cents(kUmbral))
            declarados.push_back({filas.field(QStringLiteral("NIF_DECLARADO")).variant(),
                                  filas.field(QStringLiteral("NOMBRE")).variant(),
                                  filas.field(QStringLiteral("PROVINCIA")).variant(),
                                  filas.field(QStringLiteral("CLAVEOP")).variant(),
                                  filas.field(QStringLiteral("PRIMERO")).variant(),
                                  filas.field(QStringLiteral("SEGUNDO")).variant(),
                                  filas.field(QStringLiteral("TERCERO")).variant(),
                                  filas.field(QStringLiteral("CUARTO")).variant(),
                                  filas.field(kImporte).variant(),
                                  filas.field(QStringLiteral("CC")).variant(),
                                  filas.field(QStringLiteral("SP")).variant(),
                                  filas.field(QStringLiteral("IMPORTECC")).variant()});
    filas.close();
    for (const QVariantList& d : declarados) {
        inserta.setParam(kDeclarante, declarante);
        inserta.setParam(kEjercicio, ejercicio());
        // Each party gets a fresh ORDEN from the same procedure that numbers typed rows, so both
        // share one sequence.
        inserta.setParam(kOrden, numero(QStringLiteral("pa_mod347_orden_dec")));
        // Same order as the QVariantList built above; a change in one must be mirrored in the
        // other.
        const char* const nombres[] = {"NIF",     "DECLARADO", "PROVINCIA", "CLAVE",
                                       "PRIMERO", "SEGUNDO",   "TERCERO",   "CUARTO",
                                       "IMPORTE", "CC",        "SP",        "IMPORTECC"};
        for (size_t i = 0; i < std::size(nombres); ++i)
            inserta.setParam(QLatin1String(nombres[i]), d[qsizetype(i)]);
        inserta.execute();
        DMMain.TLocal.commit();
    }
    // The list is re-read so the inserted parties show on screen.
    relee(QDeclarados);
    return int(declarados.size());
}

// The period is not used: the year is the module's own. The taxpayer must exist, or an error is
// thrown. With a capture request, an empty capture throws nothingCaptured instead of returning a
// module with nothing to file.
std::unique_ptr<ReturnFile> TDMM347::forFiling(TDMMain& main, int contribuyente, const QString&,
                                               returns::Request pedido) {
    auto modulo = std::make_unique<TDMM347>(main);
    TDMM347& dm = *modulo;
    dm.DataModuleCreate();
    dm.QGen.close();
    dm.QGen.setSql(
        QStringLiteral("select CONTRIBUYENTE from T_CONTRIBUYENTES where CONTRIBUYENTE = :c"));
    dm.QGen.setParam(QStringLiteral("C"), contribuyente);
    dm.QGen.execute();
    const bool existe = !dm.QGen.eof();
    dm.QGen.close();
    if (!existe)
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    dm.FijaDeclarante(contribuyente);
    dm.guardaPara(pedido);
    if (pedido == returns::Request::Capture && !dm.CapturaContabilidad())
        throw nothingCaptured(contribuyente);
    return modulo;
}
