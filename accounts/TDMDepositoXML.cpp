/*
 * Builds a company's deposit file. The constructor binds five queries to one transaction, with
 * four detail sets under the identification row. GeneraDeposito checks the folder, opens the sets
 * through abre, stops when Falta reports something missing, creates the folders and writes
 * Documento in Win-1252 through QSaveFile. Documento writes a header from the identification, then
 * keys in a fixed order: identification, both statements' non-zero columns, the request, and
 * equity figures that ClavesPatrimonio computes from the books through a TDMBalance.
 */
#include "accounts/TDMDepositoXML.h"

#include "accounts/DepositKeys.h"
#include "accounts/TDMBalance.h"
#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "util/Error.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {

const QString kEmpresa = QStringLiteral("EMPRESA");
const QString kFichero = QStringLiteral("Deposito.Xml");

// What the deposit program asks for beside the deposit file, each created when missing.
const char* const kSubcarpetas[] = {"Documentos", "Documentos TMP", "Otros Documentos",
                                    "Otros Documentos TMP"};

// A field the data set lacks gives an empty string.
QString texto(const db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

// A missing field or an empty set gives an invalid QVariant, which importe, cifra and entero turn
// into an empty string.
QVariant valor(const db::DataSet& ds, const char* campo) {
    const db::Field* f = ds.findField(QLatin1String(campo));
    return f && !ds.isEmpty() ? f->variant() : QVariant();
}

QString sinAcentos(const db::DataSet& ds, const char* campo) {
    return UUtiles::QuitaAcentos(texto(ds, campo));
}

// "a, b y c".
QString enumera(QStringList cosas) {
    const QString ultima = cosas.takeLast();
    return cosas.isEmpty() ? ultima
                           : cosas.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

// For example, digitos(7, 2) gives "07".
QString digitos(int n, int ancho) {
    return QStringLiteral("%1").arg(n, ancho, 10, QChar(u'0'));
}

} // namespace

TDMDepositoXML::TDMDepositoXML(TDMMain& main)
    : DMMain(main), transaccion(main.Database), qIdentificacion(main.Database, transaccion),
      qBalance(main.Database, transaccion), qPyG(main.Database, transaccion),
      qSolicitud(main.Database, transaccion), qAdministrador(main.Database, transaccion) {
    qIdentificacion.setSelectSql(
        QStringLiteral("SELECT * FROM IDENTIFICACION\nWHERE EMPRESA = :EMPRESA"));
    qBalance.setSelectSql(QStringLiteral("select * from balance\nwhere empresa = :empresa"));
    qPyG.setSelectSql(QStringLiteral("select * from PyG\nwhere empresa = :empresa"));
    qSolicitud.setSelectSql(QStringLiteral("select * from solicitud\nwhere empresa = :empresa"));
    qAdministrador.setSelectSql(
        QStringLiteral("select firmante from t_contribuyentes\nwhere contribuyente = :empresa"));
    // The four detail sets follow qIdentificacion as their master.
    for (db::DataSet* detalle : {&qBalance, &qPyG, &qSolicitud, &qAdministrador})
        detalle->setMaster(&qIdentificacion);
    // Constructing this changes the process's current directory.
    QDir::setCurrent(DMMain.DirectorioTrabajo());
}

void TDMDepositoXML::abre(int empresa) {
    // The transaction is started once and stays active; all five queries share it.
    if (!transaccion.active())
        transaccion.start();
    for (db::DataSet* ds :
         {&qIdentificacion, &qBalance, &qPyG, &qSolicitud, &qAdministrador})
        ds->close();
    // Every set is closed first, then the master is opened for the company and the details after
    // it.
    qIdentificacion.setParam(kEmpresa, empresa);
    qIdentificacion.open();
    for (db::DataSet* detalle : {&qBalance, &qPyG, &qSolicitud, &qAdministrador})
        detalle->open();
}

QString TDMDepositoXML::carpeta() const {
    return QDir(DMMain.DirectorioDeposito).filePath(texto(qIdentificacion, "DEPOSITO").trimmed());
}

// A relative folder would land in the work folder, and a missing one would only say that the
// file could not be made.
bool TDMDepositoXML::CompruebaDirectorio() {
    const QString directorio = DMMain.DirectorioDeposito.trimmed();
    if (directorio.isEmpty()) {
        DMMain.prompts().error(
            QStringLiteral("Es obligatorio definir el directorio de trabajo D2_2017"));
        return false;
    }
    if (!QFileInfo(directorio).isDir()) {
        DMMain.prompts().error(
            QStringLiteral("No existe el directorio de trabajo D2_2017 %1. Créelo o elija otro.")
                .arg(QDir::toNativeSeparators(directorio)));
        return false;
    }
    return true;
}

bool TDMDepositoXML::GeneraDeposito(int empresa, bool reemplaza) {
    framework::Prompts& prompts = DMMain.prompts();
    // A folder that fails the check stops the deposit before any query runs.
    if (!CompruebaDirectorio())
        return false;
    abre(empresa);
    if (qIdentificacion.isEmpty()) {
        prompts.information(QStringLiteral("No Existen datos de la empresa"));
        return false;
    }
    // With one missing item the message reads "falta", with two or more "faltan". For example:
    // "faltan el balance y la solicitud de depósito".
    if (const QStringList falta = Falta(); !falta.isEmpty()) {
        prompts.error(
            QStringLiteral("No se crea el depósito de %1: %2 %3.")
                .arg(texto(qIdentificacion, "NOMBRESOCIAL").trimmed(),
                     falta.size() == 1 ? QStringLiteral("falta") : QStringLiteral("faltan"),
                     enumera(falta)));
        return false;
    }
    const QString destino = carpeta();
    // mkdir creates only the last level; its parent, DirectorioDeposito, has already been checked
    // to exist.
    QDir().mkdir(destino); // one level: D2's working directory must be there
    for (const char* sub : kSubcarpetas)
        QDir(destino).mkdir(QLatin1String(sub));
    const QString fichero = QDir(destino).filePath(kFichero);
    // The user is asked only when the file exists and reemplaza is false. Answering no stops
    // without writing.
    if (QFileInfo::exists(fichero) && !reemplaza &&
        !prompts.question(QStringLiteral("Fichero Deposito.Xml ya existe. ¿Desea reemplazarlo?"),
                          QStringLiteral("Confirmación...")))
        return false;
    // The whole document first: an error while it is made leaves the earlier file whole.
    const QByteArray bytes = util::toWin1252(Documento()) + "\r\n";
    QSaveFile file(fichero);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure at
    // open, write or commit gives the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        prompts.information(QStringLiteral("No se ha podido crear el fichero Deposito.Xml"));
        return false;
    }
    return true;
}

namespace {

// A statement saved before its capture holds zeros: the registry would get no amounts.
bool conImportes(const db::DataSet& cuentas) {
    // A statement counts as having amounts when any column whose name starts with C holds a
    // non-null value with non-zero cents.
    if (cuentas.isEmpty())
        return false;
    const auto& fields = cuentas.fields();
    return std::any_of(fields.begin(), fields.end(), [](const db::Field* f) {
        return f->name().startsWith(u'C') && !f->isNull() && !DepositKeys::cero(f->asFloat());
    });
}

} // namespace

QStringList TDMDepositoXML::Falta() const {
    QStringList falta;
    if (!conImportes(qBalance))
        falta << QStringLiteral("el balance");
    if (!conImportes(qPyG))
        falta << QStringLiteral("la cuenta de pérdidas y ganancias");
    // The request needs only a row, not any amounts.
    if (qSolicitud.isEmpty())
        falta << QStringLiteral("la solicitud de depósito");
    return falta;
}

QString TDMDepositoXML::creado() const {
    return QStringLiteral("Deposito creado con éxito\nEn : ") +
           QDir::toNativeSeparators(QDir(carpeta()).filePath(kFichero));
}

QString TDMDepositoXML::Documento() {
    const db::DataSet& id = qIdentificacion;
    QString doc = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<Esquema xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Cabecera>");
    // The three header values are escaped; the header's other tags are fixed text.
    for (const auto& [etiqueta, campo] :
         {std::pair{"CIF", "NIF"}, {"RazonSocial", "NOMBRESOCIAL"}, {"Descripcion", "DESCRIPCION"}})
        doc += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(etiqueta),
                                                   DepositKeys::escapa(texto(id, campo)));
    doc += QStringLiteral("<TipoCuestionario>Pymes</TipoCuestionario>"
                          "<IdiomaCuestionario>Castellano</IdiomaCuestionario>"
                          "<MemoriaNormalizada>False</MemoriaNormalizada>"
                          "<Ejercicio>2017</Ejercicio></Cabecera><Claves>");
    DepositKeys claves;
    ClavesIdentificacion(claves);
    ClavesImportes(claves, qBalance);
    ClavesImportes(claves, qPyG);
    ClavesSolicitud(claves);
    ClavesPatrimonio(claves);
    return doc + claves.text() + QStringLiteral("</Claves></Esquema>");
}

void TDMDepositoXML::ClavesIdentificacion(DepositKeys& claves) {
    const db::DataSet& id = qIdentificacion;
    claves.clave(1010, texto(id, "NIF"));
    // Each flag key is written only when its column holds 1.
    if (valor(id, "SA").toInt() == 1)
        claves.clave(1011, QStringLiteral("1"));
    if (valor(id, "SL").toInt() == 1)
        claves.clave(1012, QStringLiteral("1"));
    if (!valor(id, "OTRAS").isNull())
        claves.clave(1013, texto(id, "OTRAS").trimmed());
    claves.clave(1020, sinAcentos(id, "NOMBRESOCIAL"));
    claves.clave(1022, sinAcentos(id, "DOMISOCIAL"));
    claves.clave(1023, sinAcentos(id, "MUNICIPIO"));
    claves.clave(1024, texto(id, "CODPOSTAL"));
    claves.clave(1025, DepositKeys::entero(valor(id, "IDPROVINCIA")));
    claves.clave(1031, texto(id, "TELEFONO"));
    claves.clave(2009, sinAcentos(id, "ACTIVIDAD"));
    claves.clave(2001, texto(id, "CNAE"));
    claves.clave(4001, DepositKeys::cifra(valor(id, "FIJO")));
    claves.clave(4002, DepositKeys::cifra(valor(id, "NOFIJO")));
    claves.clave(40019, DepositKeys::cifra(valor(id, "FIJO_ANT")));
    claves.clave(40029, DepositKeys::cifra(valor(id, "NOFIJO_ANT")));
    // The exercise runs from 1 January; the earlier one is 2016.
    for (const auto& [codigo, v] :
         {std::pair{1102, "01.01.2017"}, {11021, "2017"}, {11022, "1"}, {11023, "1"},
          {110219, "2016"}, {110229, "1"}, {110239, "1"}})
        claves.clave(codigo, QLatin1String(v));
    // FECHA_CIERRE must exist in the identification set, because findField's result is used
    // without a check. For example, day 5 and month 3 give "05.03." followed by the four-digit
    // year.
    const QDate cierre = id.findField(QStringLiteral("FECHA_CIERRE"))->asDate();
    claves.clave(1101, QStringLiteral("%1.%2.%3")
                           .arg(digitos(cierre.day(), 2), digitos(cierre.month(), 2),
                                digitos(cierre.year(), 4)));
    claves.clave(11011, digitos(cierre.year(), 4));
    claves.clave(11012, digitos(cierre.month(), 2));
    claves.clave(11013, digitos(cierre.day(), 2));
    // The previous exercise's keys take the closing year minus one, with the same month and day.
    claves.clave(110119, digitos(cierre.year() - 1, 4));
    claves.clave(110129, digitos(cierre.month(), 2));
    claves.clave(110139, digitos(cierre.day(), 2));
    claves.clave(1901, QStringLiteral("7"));
    claves.clave(1902, DepositKeys::entero(valor(id, "MICROEMPRESA")));
}

// The statement's non-zero lines in column order, each under its code.
void TDMDepositoXML::ClavesImportes(DepositKeys& claves, db::DataSet& cuentas) {
    if (cuentas.isEmpty())
        return;
    for (const db::Field* f : cuentas.fields()) {
        if (!f->name().startsWith(u'C') || f->isNull() || DepositKeys::cero(f->asFloat()))
            continue;
        // The key code is the column name without its leading C, so a column "C11000" gives key
        // "11000".
        claves.clave(f->name().mid(1), DepositKeys::importe(f->variant()));
    }
}

void TDMDepositoXML::ClavesSolicitud(DepositKeys& claves) {
    for (const auto& [codigo, v] : {std::pair{8099000, "1"}, {8009050, "1"}, {8081001, "29023"}})
        claves.clave(codigo, QLatin1String(v));
    const db::DataSet& s = qSolicitud;
    claves.clave(8081002, DepositKeys::entero(valor(s, "TOMO")));
    claves.clave(8081003, DepositKeys::entero(valor(s, "FOLIO")));
    claves.clave(8081004, DepositKeys::entero(valor(s, "HOJA")));
    claves.clave(8081201, sinAcentos(s, "PRESENTADOR"));
    claves.clave(8081202, texto(s, "DNI"));
    claves.clave(8081203, sinAcentos(s, "DOMICILIO"));
    claves.clave(8081205, texto(s, "CODPOSTAL"));
    claves.clave(8081204, sinAcentos(s, "MUNICIPIO"));
    claves.clave(8081206, DepositKeys::entero(valor(s, "IDPROVINCIA")));
    claves.clave(8081208, texto(s, "TELEFONO"));
    claves.clave(8081207, texto(s, "FAX"));
    claves.clave(8081209, texto(s, "EMAIL"));
    // The signer comes from the taxpayer's FIRMANTE.
    claves.clave(8091001, sinAcentos(qAdministrador, "FIRMANTE"));
}

// The statement of changes in equity from the books: capital (100-102), reserves and
// earlier results (112-121) and the year's result (129).
void TDMDepositoXML::ClavesPatrimonio(DepositKeys& claves) {
    const int empresa = valor(qIdentificacion, "EMPRESA").toInt();
    // When the books cannot be opened, the document is written without equity keys.
    if (!DMMain.AbreContabilidad(empresa))
        return;
    // Cierre closes DBConta when the function leaves, even by an exception. An error while closing
    // is not passed on.
    struct Cierre {
        db::Database& conta;
        ~Cierre() {
            try {
                conta.close();
            } catch (const tributra::Error&) {
                // reopened by the next capture
            }
        }
    } cierre{DMMain.DBConta};
    TDMBalance balance(DMMain);
    balance.DataModuleCreate();
    // SaldoCuentas reads the books of each exercise's accounting company. A, B, E and H cover
    // periods 0 through 13; C, D and F cover period 0 only.
    balance.FijaEmpresa(empresa);
    const QList<int> capital{100, 101, 102};
    const QList<int> reservas{112, 113, 114, 119, 120, 121};
    const QList<int> resultado{129};
    const double A = -balance.SaldoCuentasAnterior(capital, 0, 13);
    const double B = -balance.SaldoCuentas(capital, 0, 13);
    const double C = -balance.SaldoCuentasAnterior(reservas, 0, 0);
    const double D = -balance.SaldoCuentasAnterior(resultado, 0, 0);
    const double E = -balance.SaldoCuentasAnterior(reservas, 0, 13);
    const double F = -balance.SaldoCuentas(resultado, 0, 0);
    // G is F minus the current reserves balance over period 0. For example, F = 1000 and a
    // reserves balance of -5000 give G = 6000.
    const double G = F - balance.SaldoCuentas(reservas, 0, 0);
    const double H = -balance.SaldoCuentas(resultado, 0, 13);

    auto clave = [&](qint64 codigo, double v) { claves.clave(codigo, DepositKeys::importe(v)); };
    // A and B are always written. C through H are written only when they have non-zero cents.
    for (qint64 codigo : {511019, 514019, 51101, 51401})
        clave(codigo, A);
    clave(52501, B);
    if (!DepositKeys::cero(C))
        for (qint64 codigo : {511049, 514049})
            clave(codigo, C);
    if (!DepositKeys::cero(D))
        for (qint64 codigo : {524049, 532049})
            clave(codigo, D);
    if (!DepositKeys::cero(E))
        for (qint64 codigo : {51104, 51404})
            clave(codigo, E);
    if (!DepositKeys::cero(F))
        for (qint64 codigo : {52404, 53204})
            clave(codigo, F);
    if (!DepositKeys::cero(G))
        clave(52504, G);
    if (!DepositKeys::cero(D)) {
        clave(511069, D);
        clave(514069, D);
        // D goes positive under two keys and negated under two others. F below follows the same
        // pattern.
        clave(524069, -D);
        clave(532069, -D);
    }
    if (!DepositKeys::cero(F)) {
        clave(528089, F);
        clave(51108, F);
        clave(51408, F);
        clave(52408, -F);
        clave(53208, -F);
    }
    if (!DepositKeys::cero(H)) {
        clave(52808, H);
        clave(52508, H);
    }
    // These sums are always written, even when they are zero.
    clave(511139, A + C + D);
    clave(514139, A + C + D);
    clave(528139, F);
    clave(51113, A + C + D + F);
    clave(51413, A + C + D + F);
    clave(52813, H);
    clave(52513, A + C + D + F + H);
}
