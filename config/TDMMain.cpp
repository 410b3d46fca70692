/*
 * Keeps the process's system database connection, its settings and the accounting database of one
 * taxpayer at a time. The constructor's order matters: it reads the INI settings (or asks for a
 * location), fixes the process locale, then connects, offering to create a missing local file or
 * to correct a failed location, saves the settings, upgrades the schema and runs a pending update
 * script. Any step that makes work impossible sets `terminating_`, which stops the later steps and
 * any wait on an external program. The taxpayer's books, named in T_CONTRIBUYENTES.FICHERO_CTBLE,
 * are opened on `DBConta`. While `retenida_` counts holders, `CierraContabilidad` leaves that
 * connection open. Identification blocks are one taxpayer row, padded column by column.
 */
#include "config/TDMMain.h"

#include "config/AdminAccount.h"
#include "config/ConnectionString.h"
#include "config/DatabaseLocation.h"
#include "config/DatabaseUpgrade.h"
#include "config/UpdateScript.h"
#include "db/Error.h"
#include "framework/Prompts.h"
#include "platform/IniFile.h"
#include "platform/Program.h"
#include "platform/WindowsPaths.h"
#include "schema/SystemDatabase.h"
#include "util/UUtiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kSection = QStringLiteral("Datos");
const QString kEjercicio = QStringLiteral("Ejercicio");
const QString kUpdateScript = QStringLiteral("Tribra.sql");
// One message shared by every failure of the script update and of `EjecutaPrograma`.
const QString kUpdateFailed = QStringLiteral("No se pudo realizar la actualización");

} // namespace

// The admin parameters must be set before `ConectaBaseDatos` opens anything. `LeeConfiguracion`
// must fill `BaseDeDatos`, `Servidor` and `Protocolo` first, because the connection string is
// built from them.
TDMMain::TDMMain(framework::Prompts& prompts) : prompts_(prompts) {
    Database.setParams(config::adminParams());
    DBConta.setParams(config::adminParams());
    LeeConfiguracion();
    FormatosRegionales();
    ConectaBaseDatos();
}

// `DBConta` is closed before `Database`. A `db::Error` is swallowed because throwing from a
// destructor would end the process.
TDMMain::~TDMMain() {
    try {
        DBConta.close();
        Database.close();
    } catch (const db::Error&) {
        // The server went away; there is nobody left to tell.
    }
}

QString TDMMain::settingsFile() const {
    return platform::windowsDirectory() + QStringLiteral("/Tribra18.ini");
}

void TDMMain::LeeConfiguracion() {
    const platform::IniFile ini(settingsFile());
    bool esNumero = false;
    // Only a stored integer is taken. An empty or non-numeric value leaves `ejercicio_` and
    // `ejercicioGuardado_` as they were.
    const int ejercicio = ini.readString(kSection, kEjercicio).toInt(&esNumero);
    if (esNumero) {
        ejercicio_ = ejercicio;
        ejercicioGuardado_ = true;
    }
    BaseDeDatos = ini.readString(kSection, QStringLiteral("BaseDeDatos"));
    // Without a stored database the dialog decides, and `leidaDeAjustes_` stays false. A cancelled
    // dialog leaves all three location fields as they were.
    if (BaseDeDatos.isEmpty()) {
        PideUbicacion();
        return;
    }
    leidaDeAjustes_ = true;
    Servidor = ini.readString(kSection, QStringLiteral("Servidor"));
    Protocolo = ini.readString(kSection, QStringLiteral("Protocolo"));
    DirectorioDeposito = ini.readString(kSection, QStringLiteral("Deposito"));
}

// The process's own formats, whatever the user's locale says. Every number and date the
// system writes goes through util/ (decimal comma, thousands dot, dd/mm/yyyy); Qt's own
// widgets get Spanish with the decimal comma, but no group separator: Qt misplaces it in
// Spanish ("1234.567,50").
void TDMMain::FormatosRegionales() {
    QLocale spanish(QLocale::Spanish, QLocale::Spain);
    spanish.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(spanish);
    // The directory the process started in, kept before anything else can change it.
    directorioTrabajo_ = QDir::currentPath();
}

void TDMMain::PideUbicacion() {
    config::DatabaseLocation location;
    // The proposal is Tribra18.gdb in the current directory, in native separators.
    location.databaseName =
        QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/Tribra18.gdb"));
    if (prompts_.askDatabaseLocation(location))
        aplicaUbicacion(location);
}

void TDMMain::aplicaUbicacion(const config::DatabaseLocation& location) {
    BaseDeDatos = location.databaseName;
    // A local database is stored as the literal "LOCAL" with an empty protocol. `offerToCreate`,
    // `corrigeUbicacion` and `ActualizaEsquema` test that literal.
    Servidor = location.remote ? location.server : QStringLiteral("LOCAL");
    Protocolo = location.remote ? location.protocol : QString();
}

QString TDMMain::CadenaConexion() const {
    return config::connectionString(Servidor, Protocolo, BaseDeDatos);
}

void TDMMain::ConectaBaseDatos() {
    if (!abreBaseDatos()) {
        prompts_.error(QStringLiteral("Imposible abrir ") + CadenaConexion() + motivoSinConexion());
        // Work goes on only when all three conditions hold: the settings were read, they give an
        // empty connection string, and the dialog picks a location that opens. Because of
        // short-circuiting, the dialog appears only when the first two hold. A non-empty string
        // that fails to open always sets `terminating_`.
        terminating_ = !(leidaDeAjustes_ && CadenaConexion().isEmpty() && corrigeUbicacion());
    }
    // The values in memory are written whether or not the database opened. After a failed
    // `corrigeUbicacion` these are the settings as read.
    GrabaConfiguracion();
    if (!terminating_)
        ActualizaEsquema();
    // The script runs only after the schema upgrade has not ended the application.
    if (!terminating_ && config::UpdateScript(kUpdateScript).exists())
        ActualizaBaseDatos();
}

// The steps of the schema this database lacks, before anyone works on it. A database that
// cannot be brought up to date is not worked on: the application ends.
void TDMMain::ActualizaEsquema() {
    try {
        // Any server other than "LOCAL" is treated as Server, so pending steps are refused with
        // the backup instructions instead of being run. ServerBackedUp is never chosen here.
        config::DatabaseUpgrade upgrade(Database, Servidor == u"LOCAL"
                                                      ? config::DatabaseUpgrade::Where::Local
                                                      : config::DatabaseUpgrade::Where::Server);
        const QString done = upgrade.run([this](const schema::SchemaStep& step, int hecho, int total) {
            prompts_.progress(QStringLiteral("Actualizando la base de datos: %1").arg(step.name),
                              hecho, total);
        });
        // The empty progress call closes the progress display, on success here and on failure in
        // the catch.
        prompts_.progress({}, 0, 0);
        if (!done.isEmpty())
            prompts_.information(done);
    } catch (const tributra::Error& e) {
        prompts_.progress({}, 0, 0);
        prompts_.error(e.message());
        terminating_ = true;
    }
}

bool TDMMain::abreBaseDatos() {
    const QString name = CadenaConexion();
    Database.setDatabaseName(name);
    try {
        // A connection that is closed, or open but not answering, is closed and reopened. Creation
        // is offered first, and if the user declines, `open` still runs, fails and yields false.
        if (!Database.connected() || !Database.answers()) {
            Database.close();
            if (offerToCreate())
                schema::createSystemDatabase(name, config::adminParams());
            Database.open();
        }
        // TLocal is not started here: its statements start it and end it with a commit, so
        // that no transaction stays open all day and holds the server's garbage collection.
        return true;
    } catch (const tributra::Error&) {
        return false;
    }
}

// Without a connection string there is nothing to open: say which settings led there.
QString TDMMain::motivoSinConexion() const {
    // Only an empty connection string is explained; any other failure adds nothing to the error.
    if (!CadenaConexion().isEmpty())
        return {};
    const QString ajustes = QDir::toNativeSeparators(settingsFile());
    if (BaseDeDatos.isEmpty())
        return QStringLiteral("\nNo consta la ubicación de la base de datos en %1. Para "
                              "elegirla, inicie la aplicación una vez (tributra); para probar, "
                              "cree una oficina de demostración (tributra --demo CARPETA).")
            .arg(ajustes);
    return QStringLiteral("\nLos ajustes de %1 no dan una conexión: BaseDeDatos=%2, "
                          "Servidor=%3, Protocolo=%4. Servidor es LOCAL para una base de datos "
                          "de este puesto, o el nombre del servidor con Protocolo TCP, NETBEUI "
                          "o SPX.")
        .arg(ajustes, BaseDeDatos, Servidor, Protocolo);
}

// The location dialog, starting from the settings read; they are kept unless the location
// chosen opens.
bool TDMMain::corrigeUbicacion() {
    // These copies restore the settings read if the chosen location also fails, so
    // `GrabaConfiguracion` writes them back unchanged.
    const QString base = BaseDeDatos, servidor = Servidor, protocolo = Protocolo;
    config::DatabaseLocation location{BaseDeDatos, Servidor != u"LOCAL", Servidor, Protocolo, {}};
    if (!prompts_.askDatabaseLocation(location))
        return false;
    aplicaUbicacion(location);
    if (abreBaseDatos())
        return true;
    prompts_.error(QStringLiteral("Imposible abrir ") + CadenaConexion() + motivoSinConexion());
    BaseDeDatos = base;
    Servidor = servidor;
    Protocolo = protocolo;
    return false;
}

// A local database that is not there yet is made from the schema, when the user wants it.
bool TDMMain::offerToCreate() {
    // Only a named local file that is missing is offered for creation; a server database is never
    // created here.
    if (Servidor != u"LOCAL" || BaseDeDatos.isEmpty() || QFileInfo::exists(BaseDeDatos))
        return false;
    return prompts_.question(
        QStringLiteral("La base de datos %1 no existe. ¿Desea crearla?").arg(BaseDeDatos),
        QStringLiteral("Confirmación..."));
}

void TDMMain::GrabaConfiguracion() {
    platform::IniFile ini(settingsFile());
    ini.writeString(kSection, QStringLiteral("BaseDeDatos"), BaseDeDatos);
    ini.writeString(kSection, QStringLiteral("Servidor"), Servidor);
    ini.writeString(kSection, QStringLiteral("Protocolo"), Protocolo);
    ini.writeString(kSection, QStringLiteral("Deposito"), DirectorioDeposito);
}

void TDMMain::GrabaEjercicio(int ejercicio) {
    // The year is written to the INI at once, on its own, because `GrabaConfiguracion` does not
    // write this key.
    platform::IniFile(settingsFile()).writeString(kSection, kEjercicio, QString::number(ejercicio));
    ejercicio_ = ejercicio;
    ejercicioGuardado_ = true;
}

// The script stays for the next start unless the update ran to its end.
void TDMMain::ActualizaBaseDatos() {
    const config::UpdateScript script(kUpdateScript);
    try {
        // Any error thrown inside the callback is caught below and shown, and then the script
        // stays. It is removed only when `runSchemaUpdate` reports that the update ran.
        const bool ran = prompts_.runSchemaUpdate([&] {
            if (!script.pointAt(CadenaConexion()))
                throw tributra::Error(kUpdateFailed);
            auto program = platform::Program::start(QStringLiteral("act.bat "),
                                                    platform::Program::Window::Shown);
            if (!program)
                throw tributra::Error(kUpdateFailed);
            EsperaPrograma(*program);
        });
        if (ran)
            script.remove();
    } catch (const tributra::Error& e) {
        prompts_.error(e.text());
    }
}

std::unique_ptr<platform::Program> TDMMain::EjecutaPrograma(const QString& program,
                                                            const QString& arguments) {
    // The program runs with a hidden window, and the caller owns the returned handle. A program
    // that cannot start raises the same update-failure message.
    auto started =
        platform::Program::start(program + u' ' + arguments, platform::Program::Window::Hidden);
    if (!started)
        throw tributra::Error(kUpdateFailed);
    return started;
}

void TDMMain::EsperaPrograma(platform::Program& program) {
    // Events are processed on every poll of the wait. The callback turns false once `terminating_`
    // is set or the application is closing down.
    program.wait([this] {
        QCoreApplication::processEvents();
        return !terminating_ && !QCoreApplication::closingDown();
    });
}

bool TDMMain::AbreContabilidad(int contribuyente) {
    // `QGen` is shared by every lookup, so it is closed before being reused. `TLocal` is committed
    // right after the read, so no transaction stays open.
    QGen.close();
    QGen.setSql(QStringLiteral("select fichero_ctble from t_contribuyentes where contribuyente = :contribuyente"));
    QGen.setParam(QStringLiteral("CONTRIBUYENTE"), contribuyente);
    QGen.execute();
    const QString fichero = QGen.eof() ? QString() : QGen.field(0).asString().trimmed();
    QGen.close();
    TLocal.commit();
    if (fichero.isEmpty()) // a blank name, as a cleared box leaves it, is no database either
        return false;
    // When the books are held and the same file is already connected, the connection is reused and
    // only `TConta` is made sure to run. Otherwise the connection is closed and reopened, even
    // when the name is the same.
    if (retenida_ > 0 && DBConta.connected() && DBConta.databaseName() == fichero) {
        if (!TConta.active())
            TConta.start();
        return true;
    }
    try {
        DBConta.close();
        DBConta.setDatabaseName(fichero);
        DBConta.open();
        if (!TConta.active())
            TConta.start();
        return true;
    } catch (const tributra::Error&) {
        prompts_.error(QStringLiteral("Imposible abrir ") + fichero);
        return false;
    }
}

void TDMMain::CierraContabilidad() {
    if (TConta.active())
        TConta.commit();
    // While a `RetieneContabilidad` holds the books, only the transaction ends, and the connection
    // stays for the next capture.
    if (retenida_ == 0)
        DBConta.close();
}

TDMMain::RetieneContabilidad::~RetieneContabilidad() {
    // The last holder to go closes the books, through the non-throwing variant because this is a
    // destructor.
    if (--main_.retenida_ == 0)
        main_.cierraSinFallar();
}

void TDMMain::cierraSinFallar() noexcept {
    try {
        CierraContabilidad();
    } catch (const tributra::Error&) {
        // A connection that cannot even close is reopened by the next capture.
    }
}

// One row of the taxpayer, each column laid in its width; a null column gives blanks.
QString TDMMain::identificacion(int contribuyente, const std::vector<std::pair<QString, int>>& columnas) {
    QStringList names;
    for (const auto& [name, width] : columnas)
        names << name;
    QGen.close();
    // Column names are spliced into the SQL text; the taxpayer number goes in as a parameter.
    QGen.setSql(QStringLiteral("select %1 from t_contribuyentes where contribuyente = :contribuyente ")
                    .arg(names.join(QStringLiteral(", "))));
    QGen.setParam(QStringLiteral("CONTRIBUYENTE"), contribuyente);
    QGen.execute();
    QString block;
    const bool found = !QGen.eof();
    // When no row is found, the loop body never runs.
    for (int i = 0; found && i < int(columnas.size()); ++i)
        block += UUtiles::RellenaDerecha(QGen.field(i).asString(), columnas[size_t(i)].second);
    QGen.close();
    TLocal.commit();
    // The exception is thrown only after `QGen` is closed and `TLocal` committed, so a missing
    // taxpayer leaves no open transaction.
    if (!found)
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    return block;
}

QString TDMMain::IdentificacionCompleta(int contribuyente) {
    // With every value laid in its width, the block is 5+9+4+30+15+2+17+4+2+2+2+5+20+15+9 = 141
    // characters.
    return identificacion(contribuyente, {{QStringLiteral("ADMINISTRACION"), 5}, {QStringLiteral("NIF"), 9},
                                          {QStringLiteral("LETRAS"), 4},         {QStringLiteral("APELLIDOS"), 30},
                                          {QStringLiteral("NOMBRE"), 15},        {QStringLiteral("SIGLAS"), 2},
                                          {QStringLiteral("DOMICILIO"), 17},     {QStringLiteral("NUMERO"), 4},
                                          {QStringLiteral("ESCALERA"), 2},       {QStringLiteral("PISO"), 2},
                                          {QStringLiteral("PUERTA"), 2},         {QStringLiteral("COD_POSTAL"), 5},
                                          {QStringLiteral("MUNICIPIO"), 20},     {QStringLiteral("PROVINCIA"), 15},
                                          {QStringLiteral("TELEFONO"), 9}});
}

QString TDMMain::IdentificacionCorta(int contribuyente) {
    // This is the first five columns of `IdentificacionCompleta`, so it is its first 5+9+4+30+15 =
    // 63 characters.
    return identificacion(contribuyente, {{QStringLiteral("ADMINISTRACION"), 5},
                                          {QStringLiteral("NIF"), 9},
                                          {QStringLiteral("LETRAS"), 4},
                                          {QStringLiteral("APELLIDOS"), 30},
                                          {QStringLiteral("NOMBRE"), 15}});
}

QString TDMMain::IdentificacionDeclarante(int contribuyente) {
    // The widths give 9+60+20 = 89 characters.
    return identificacion(contribuyente,
                          {{QStringLiteral("NIF"), 9}, {QStringLiteral("APELLIDOS"), 60}, {QStringLiteral("NOMBRE"), 20}});
}
