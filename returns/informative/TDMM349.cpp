/*
 * Defines model 349's file and its data. It lays out three 500-character records: the declarant's,
 * an operation's and a correction's. It also sets the totals the declarant record adds up, the
 * draft's columns and the cover's header. The constructor binds a master return to T_MOD349 and
 * two detail lists to T_MOD349_OP and T_MOD349_RT, all keyed by declarant, year and period. Its
 * event hooks copy the key into each new detail row and number it before posting.
 * CapturaContabilidad takes the period's operations from the books through PA_MOD349 and hands
 * each one to pa_nueva_op. forFiling builds a module, fixes the taxpayer's return and captures
 * into it when asked.
 */
#include "returns/informative/TDMM349.h"

#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "framework/Prompts.h"
#include "returns/AgencyFile.h"
#include "returns/Filing.h"
#include "returns/LayoutWriter.h"
#include "returns/Periods.h"
#include "returns/informative/Caratula.h"
#include "util/Error.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>
#include <QFile>

namespace {

using enum layout::Kind;

// Declared ahead of the layouts because the declarant record's PRESENTACION row names it as its
// rule.
QString presentacion(const LayoutWriter& record, const layout::Row& row);

// The design's periods and operation keys.
constexpr const char* kPeriodos = "01|02|03|04|05|06|07|08|09|10|11|12|1T|2T|3T|4T|0A";
// Each row below gives a start, a width, a kind and a source, and starts where the one before it
// ends, so every record ends at column 500: in the declarant record 488 + 13 − 1 = 500, in an
// operation's 147 + 354 − 1 = 500, in a correction's 179 + 322 − 1 = 500.
constexpr const char* kClaves = "E|M|H|A|T|S|I";

// Declarant record (type 1).
const layout::Row kFilasDeclarante[] = {
    {1, 4, Const, "1349"},
    {5, 4, Count, "EJERCICIO"},
    layout::Row{9, 9, Nif, "NIF"}.required(),
    layout::Row{18, 40, Text, "NOMBRE"}.required(),
    layout::Row{58, 1, Rule, "PRESENTACION", presentacion}.oneOf("C|T"),
    {59, 9, Text, "TELEFONO"},
    {68, 40, Text, "CONTACTO"},
    {108, 13, Const, "3490000000000"},
    layout::Row{121, 2, Rule, "TIPO", InformativeReturn::tipo}.oneOf("  |C | S"),
    {123, 13, Rule, "JUSTIFICANTE", InformativeReturn::justificante},
    layout::Row{136, 2, Text, "PERIODO"}.oneOf(kPeriodos),
    {138, 9, Count, "TOTAL_OPERADORES"},
    {147, 15, Amount, "IMPORTE"},
    {162, 9, Count, "TOTAL_RECTIFICACIONES"},
    {171, 15, Amount, "IMPORTE_RT"},
    // The change of periodicity: a monthly return that holds the quarter's first two months.
    // The capture reads the period's own dates, so no return here holds two months.
    {186, 1, Blanks},
    {187, 204, Blanks},
    // The legal representative of a declarant under 14: neither the return nor the register
    // knows a declarant's age or such a representative (FIRMANTE is the signatory's name).
    {391, 9, Blanks},
    {400, 88, Blanks},
    {488, 13, Blanks}, // the agency's electronic seal
};

// Operation record (type 2).
const layout::Row kFilasOperacion[] = {
    {1, 4, Const, "2349"},
    {5, 4, Count, "EJERCICIO"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    {18, 58, Blanks},
    {76, 2, Text, "PAIS"},
    layout::Row{78, 15, Text, "NIF"}.required(),
    layout::Row{93, 40, Text, "DECLARADO"}.required(),
    layout::Row{133, 1, Text, "CLAVE"}.oneOf(kClaves),
    layout::Row{134, 13, Amount, "IMPORTE"}.notNegative(
        "las correcciones se declaran en registros de rectificación"),
    {147, 354, Blanks},
};

// Correction record (type 2).
const layout::Row kFilasRectificacion[] = {
    {1, 4, Const, "2349"},
    {5, 4, Count, "EJERCICIO_DECLARACION"},
    {9, 9, Nif, "NIF_DECLARANTE"},
    {18, 58, Blanks},
    {76, 2, Text, "PAIS"},
    layout::Row{78, 15, Text, "NIF"}.required(),
    layout::Row{93, 40, Text, "DECLARADO"}.required(),
    layout::Row{133, 1, Text, "CLAVE"}.oneOf(kClaves),
    {134, 13, Blanks},
    {147, 4, Count, "EJERCICIO"},
    layout::Row{151, 2, Text, "PER_ANT"}.oneOf(kPeriodos),
    {153, 13, Amount, "IMPORTE"},
    {166, 13, Amount, "IMPORTE_ANT"},
    {179, 322, Blanks},
};

// What the client's draft lists: each operation, each correction.
const returns::DraftColumn kColumnasOperacion[] = {
    {"PAIS", "País"}, {"NIF", "NIF"}, {"DECLARADO", "Declarado"},
    {"CLAVE", "Clave"}, {"IMPORTE", "Importe"},
};
// A correction shows both bases: IMPORTE as the corrected base and IMPORTE_ANT as the one declared
// before.
const returns::DraftColumn kColumnasRectificacion[] = {
    {"PAIS", "País"},           {"NIF", "NIF"},          {"DECLARADO", "Declarado"},
    {"CLAVE", "Clave"},         {"EJERCICIO", "Ejercicio"}, {"PER_ANT", "Período"},
    {"IMPORTE", "Base rectificada"}, {"IMPORTE_ANT", "Base declarada anteriormente"},
};
// Each list pairs a record number with its heading and columns; 1 and 2 are the operation and
// correction records' positions in kRegistros.
const returns::DraftList kBorrador[] = {
    {1, "Operaciones", kColumnasOperacion},
    {2, "Rectificaciones", kColumnasRectificacion},
};

// Field and parameter names shared by the master's and the lists' SQL, their hooks and the
// return's key.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPeriodo = QStringLiteral("PERIODO");
const QString kOrden = QStringLiteral("ORDEN");
const QString kEjercicio = QStringLiteral("EJERCICIO");
// A correction's EJERCICIO is the year of the period it corrects.
const QString kEjercicioDeclaracion = QStringLiteral("EJERCICIO_DECLARACION");

} // namespace

// Index 0 is what registroDeclarante returns, and listas pairs indexes 1 and 2 with the operations
// and the corrections.
const layout::Table TDMM349::kRegistros[3] = {
    {"registro de declarante (tipo 1)", 500, kFilasDeclarante},
    {"registro de operación (tipo 2)", 500, kFilasOperacion},
    {"registro de rectificación (tipo 2)", 500, kFilasRectificacion},
};

// Checks each party's country against the member states.
const returns::FieldCheck TDMM349::kComprobaciones[1] = {
    {"PAIS", returns::FieldCheck::Rule::MemberState},
};

// The declarant's operation count and amount come from record 1, its correction count and amount
// from record 2, and both amounts add up that record's IMPORTE.
const layout::Total TDMM349::kTotales[4] = {
    {"TOTAL_OPERADORES", 1},      {"IMPORTE", 1, "IMPORTE"},
    {"TOTAL_RECTIFICACIONES", 2}, {"IMPORTE_RT", 2, "IMPORTE"},
};

// The year of the cover's opening reads 2008, as the agency's printing step takes it.
const returns::RecordFile TDMM349::kFichero = {
    .modelo = QStringLiteral("349"),
    .registros = kRegistros,
    .periodos = periods::kTrimestresMesesYAnual,
    .forFiling = &forFiling,
    .totales = kTotales,
    .comprobaciones = kComprobaciones,
    .borrador = kBorrador,
    .caratula = &caratula::kTabla,
    .cabeceraCaratula = "13492008",
    .tabla = QStringLiteral("T_MOD349"),
    .campoContribuyente = QStringLiteral("DECLARANTE"),
};

// DECLARANTE and PERIODO form the key that FijaDeclaracion hands on, in this order.
TDMM349::TDMM349(TDMMain& main)
    : InformativeReturn(main, QStringLiteral("349"), {kDeclarante, kPeriodo}),
      QOperaciones(main.Database, TLocal), QRectificaciones(main.Database, TLocal) {
    // The year is not part of the chosen key; it comes from ejercicio(), so a return is one
    // declarant's period within the working year.
    QMaestro.setSelectSql(
        QStringLiteral("select * from T_MOD349\nwhere declarante = :declarante\nand ejercicio = "
                       ":ejercicio\nand periodo = :periodo"));
    // Until a return is chosen, the master asks for declarant 0, the working year and a null
    // period.
    QMaestro.setParam(kDeclarante, 0);
    QMaestro.setParam(kEjercicio, ejercicio());
    QMaestro.setParam(kPeriodo, QString());
    setWriteSql(QMaestro, QStringLiteral("T_MOD349"),
                QStringList{kDeclarante, kEjercicio, kPeriodo}, KeyUpdate::Written);
    // Read for the taxpayer's tax office; forFiling takes an empty result to mean the taxpayer
    // does not exist.
    xAgencia.setSelectSql(
        QStringLiteral("select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :declarante"));
    QOperaciones.setSelectSql(
        QStringLiteral("select * from T_MOD349_OP\nwhere declarante = :declarante\nand ejercicio = "
                       ":ejercicio\nand periodo = :periodo\norder by orden"));
    setWriteSql(QOperaciones, QStringLiteral("T_MOD349_OP"),
                QStringList{kDeclarante, kEjercicio, kPeriodo, kOrden}, KeyUpdate::Written);
    // Matches :ejercicio against ejercicio_declaracion, so a correction of an earlier year still
    // lists under the return that declares it.
    QRectificaciones.setSelectSql(QStringLiteral(
        "select * from T_MOD349_RT\nwhere declarante = :declarante\nand ejercicio_declaracion = "
        ":ejercicio\nand periodo = :periodo\norder by orden"));
    setWriteSql(QRectificaciones, QStringLiteral("T_MOD349_RT"),
                QStringList{kDeclarante, kEjercicioDeclaracion, kPeriodo, kOrden},
                KeyUpdate::Written);
    detalle(QOperaciones);
    detalle(QRectificaciones);

    // A new return defaults to "1", which presentacion writes as "T".
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        campo(QStringLiteral("PRESENTACION")).setAsString(QStringLiteral("1"));
    });
    // The taxpayer only changes the tax office shown; the period chooses the return.
    QMaestro.onFieldChange({kDeclarante}, [this](db::Field&) {
        xAgencia.close();
        xAgencia.open();
    });
    // Only a period set while editing chooses the return; clearing the period chooses none.
    QMaestro.onFieldChange({kPeriodo}, [this](db::Field& f) {
        if (QMaestro.editing() && !f.isNull())
            FijaDeclaracion(campo(kDeclarante).asInteger(), f.asString());
    });
    // Every new operation or correction takes the master's declarant and period after
    // InicializaCampos, so it keys to the return on screen.
    for (db::DataSet* lista : {&QOperaciones, &QRectificaciones})
        lista->onNewRecord.add([this, lista](db::DataSet&) {
            InicializaCampos(*lista);
            lista->field(kDeclarante).setAsInteger(campo(kDeclarante).asInteger());
            lista->field(kPeriodo).setAsString(campo(kPeriodo).asString());
        });
    // Operations carry the return's year as EJERCICIO. Corrections carry it as
    // EJERCICIO_DECLARACION, leaving their EJERCICIO for the year they correct.
    QOperaciones.onNewRecord.add(
        [this](db::DataSet&) { QOperaciones.field(kEjercicio).setAsInteger(ejercicio()); });
    QRectificaciones.onNewRecord.add([this](db::DataSet&) {
        QRectificaciones.field(kEjercicioDeclaracion).setAsInteger(ejercicio());
    });
    // A new operation starts with key "A", one of kClaves.
    QOperaciones.onNewRecord.add([this](db::DataSet&) {
        QOperaciones.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("A"));
    });
    // ORDEN 0 means not yet numbered: numero gives the row its place, used by the list's "order by
    // orden", and a row already numbered keeps its own.
    QOperaciones.beforePost.add([this](db::DataSet&) {
        if (QOperaciones.field(kOrden).asInteger() == 0)
            QOperaciones.field(kOrden).setAsInteger(numero(QStringLiteral("pa_mod349_orden_op")));
    });
    QRectificaciones.beforePost.add([this](db::DataSet&) {
        if (QRectificaciones.field(kOrden).asInteger() == 0)
            QRectificaciones.field(kOrden).setAsInteger(
                numero(QStringLiteral("pa_mod349_orden_rt")));
    });
}

// Passes the two values in the key's order, declarant first.
void TDMM349::FijaDeclaracion(int declarante, const QString& periodo) {
    FijaClave({declarante, periodo});
}

std::vector<InformativeReturn::Lista> TDMM349::listas() {
    // Each list is tied to the record layout its rows are written with.
    return {{&QOperaciones, &kRegistros[1], "DECLARADO"},
            {&QRectificaciones, &kRegistros[2], "DECLARADO"}};
}

namespace {

// Reads the row's source field: "1" becomes "T", and any other value becomes "P".
QString presentacion(const LayoutWriter& record, const layout::Row& row) {
    return record.value(QString::fromUtf8(row.source)).asString() == u"1" ? QStringLiteral("T")
                                                                          : QStringLiteral("P");
}

} // namespace

bool TDMM349::CapturaContabilidad() {
    // Posts pending edits first, so the period read below and the return the rows key to are the
    // stored ones.
    if (QMaestro.editing())
        QMaestro.post();
    // Pads a shorter period with spaces to the design's two characters.
    const QString periodo = campo(kPeriodo).asString().leftJustified(2, u' ');
    // Gives no dates for a period the design does not know or for a blank one, and that stops the
    // capture.
    const auto fechas = periods::dates(periodo, ejercicio());
    if (!fechas)
        throw tributra::Error(QStringLiteral("Debe elegir un período"));
    // Books that do not open end the capture with false.
    if (!DMMain.AbreContabilidad(campo(kDeclarante).asInteger()))
        return false;
    // Closes the books on every way out of here, a throw included.
    const TDMMain::CierraContabilidadAlSalir cierra(DMMain);
    db::Statement operaciones(DMMain.DBConta, DMMain.TConta);
    operaciones.setSql(QStringLiteral("SELECT * FROM PA_MOD349(:EMPRESA, :FECHA_INI, :FECHA_FIN, "
                                      ":TRIMESTRE)\nORDER BY CUENTA, CLAVE"));
    operaciones.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
    operaciones.setParam(QStringLiteral("FECHA_INI"), fechas->first);
    operaciones.setParam(QStringLiteral("FECHA_FIN"), fechas->second);
    // Reads the whole period from FECHA_INI to FECHA_FIN; TRIMESTRE goes as 0.
    operaciones.setParam(QStringLiteral("TRIMESTRE"), 0);
    operaciones.execute();
    // No operations in the period: the user is told here, which is why forFiling returns null
    // without a second message.
    if (operaciones.eof()) {
        operaciones.close();
        DMMain.prompts().information(QStringLiteral("No existen datos para capturar."));
        return false;
    }
    db::Statement nueva(DMMain.Database, DMMain.TLocal);
    // pa_nueva_op adds to the operation of the same country, number and key, or records a new one.
    nueva.setSql(QStringLiteral("execute procedure pa_nueva_op :DECLARANTE, :EJERCICIO, :PERIODO, "
                                ":PAIS, :NIF, :NOMBRE, :IMPORTE, :CLAVE"));
    for (; !operaciones.eof(); operaciones.next()) {
        // The number as the books hold it, its country first; typed in lower case it is still
        // the same number.
        const QString nif = UUtiles::SoloAlfanumericos(
            operaciones.field(QStringLiteral("NIF")).asString().toUpper());
        // This is the only call that can fill :DECLARANTE, :EJERCICIO and :PERIODO, which nothing
        // else below sets.
        claveEn(nueva);
        // The cleaned number's first two characters are the country and the rest is the party's
        // own number: "fr-12345678X" becomes "FR12345678X", giving PAIS "FR" and NIF "12345678X".
        nueva.setParam(QStringLiteral("PAIS"), nif.left(2));
        nueva.setParam(QStringLiteral("NIF"), nif.mid(2));
        nueva.setParam(
            QStringLiteral("NOMBRE"),
            UUtiles::NormalizaNombre(operaciones.field(QStringLiteral("NOMBRE")).asString()));
        nueva.setParam(QStringLiteral("IMPORTE"),
                       operaciones.field(QStringLiteral("IMPORTE")).asFloat());
        nueva.setParam(QStringLiteral("CLAVE"),
                       operaciones.field(QStringLiteral("CLAVE")).asString());
        nueva.execute();
        // Commits each operation as soon as it is added.
        DMMain.TLocal.commit();
    }
    operaciones.close();
    // The books were only read, and their transaction ends here.
    DMMain.TConta.commit();
    // Rereads the list to show the rows the procedure added or summed.
    relee(QOperaciones);
    return true;
}

QByteArray TDMM349::composeCover() {
    // The cover's header is kFichero's fixed one; the cover is made from the declarant and the
    // return's FECHA.
    return caratula::compone(DMMain, QLatin1String(kFichero.cabeceraCaratula),
                             campo(kDeclarante).asInteger(),
                             campo(QStringLiteral("FECHA")).asDate());
}

QString TDMM349::writtenMessage(const Filing& filing) {
    // Shows the file's folder with the platform's separators, followed by what agency::ficheros
    // lists for the filing.
    return QStringLiteral("Se ha generado el archivo mod349.txt\n\rDebe utilizar la plataforma "
                          "informativa\n\rde la AEAT para su validación y/o impresión\nEn : ") +
           QDir::toNativeSeparators(filing.fichero()) + agency::ficheros(filing);
}

QString TDMM349::writeError() const {
    return QStringLiteral("No se puede crear el fichero MOD349.TXT");
}

// Builds its own module, so the return it fixes and captures does not depend on any form open on
// screen.
std::unique_ptr<ReturnFile> TDMM349::forFiling(TDMMain& main, int contribuyente,
                                               const QString& periodo, returns::Request pedido) {
    auto modulo = std::make_unique<TDMM349>(main);
    TDMM349& dm = *modulo;
    // Must run before the module's datasets are used.
    dm.DataModuleCreate();
    // Checks the period before anything is written, with the same message the capture gives.
    if (!periods::dates(periodo, dm.ejercicio()))
        throw tributra::Error(QStringLiteral("Debe elegir un período"));
    dm.FijaDeclaracion(contribuyente, periodo);
    // xAgencia, reopened when FijaDeclaracion sets the declarant, finds no row for an unknown
    // taxpayer.
    if (dm.xAgencia.isEmpty())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    dm.guardaPara(pedido, periodo);
    const bool captura = pedido == returns::Request::Capture;
    // A capture asked for on books that do not open is an error. When they do open,
    // CapturaContabilidad opens them again and closes them on its way out.
    if (captura && !main.AbreContabilidad(contribuyente))
        throw nothingCaptured(contribuyente);
    // Nothing to capture was told already.
    if (captura && !dm.CapturaContabilidad())
        return nullptr;
    // Returns the module even when no capture was asked, with the return fixed and left in edit.
    return modulo;
}
