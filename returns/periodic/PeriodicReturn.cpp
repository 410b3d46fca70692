#include "returns/periodic/PeriodicReturn.h"

#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "db/Error.h"
#include "framework/Prompts.h"
#include "platform/Program.h"
#include "platform/SafeFileName.h"
#include "returns/AgencyFile.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/TelematicFile.h"
#include "util/Cents.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>
#include <QFile>

namespace {

const QString kContribuyente = QStringLiteral("CONTRIBUYENTE");
const QString kPeriodo = QStringLiteral("PERIODO");

} // namespace

PeriodicReturn::PeriodicReturn(TDMMain& main, const Model& model)
    : TDMBase(main), xContribuyente(main.Database, TLocal), model_(model),
      calculadas_(QMaestro, model.calculadas, model.valorTexto),
      registros_{&QMaestro, &xContribuyente} {
    const bool conPeriodo = model_.conPeriodo();
    QMaestro.setSelectSql(
        QStringLiteral("select * from %1 where contribuyente = :contribuyente%2")
            .arg(model_.tabla, conPeriodo ? QStringLiteral(" and periodo = :periodo") : QString()));
    setWriteSql(QMaestro, model_.tabla,
                conPeriodo ? QStringList{kContribuyente, kPeriodo} : QStringList{kContribuyente},
                KeyUpdate::Written);
    xContribuyente.setSelectSql(
        QStringLiteral("select NIF, APELLIDOS, NOMBRE from T_CONTRIBUYENTES "
                       "where contribuyente = :contribuyente"));
    xContribuyente.setMaster(&QMaestro);
    addDataSet(xContribuyente);

    // The taxpayer starts empty, not 0: the user types it or looks it up, and a search
    // from an empty box lists every taxpayer.
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        db::ChangeEventsOff quietTaxpayer(campo(kContribuyente));
        std::optional<db::ChangeEventsOff> quietPeriod;
        if (model_.conPeriodo())
            quietPeriod.emplace(campo(kPeriodo));
        QMaestroNewRecord();
        campo(kContribuyente).clear();
    });
    QMaestro.beforePost.add([this](db::DataSet&) { QMaestroBeforePost(); });
    // The look-ups follow the master from its first open on.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        for (db::DataSet* detail : {&xAgencia, &xContribuyente})
            if (!detail->active())
                detail->open();
    });
    QMaestro.onFieldChange({kContribuyente}, [this](db::Field&) { QMaestroCONTRIBUYENTEChange(); });
    if (conPeriodo)
        QMaestro.onFieldChange({kPeriodo}, [this](db::Field&) { QMaestroPERIODOChange(); });
}

void PeriodicReturn::QMaestroPERIODOChange() {
    db::ChangeEventsOff quiet(campo(kPeriodo));
    const db::Field& contribuyente = campo(kContribuyente);
    contribuyente_ =
        contribuyente.isNull() ? std::nullopt : std::optional(contribuyente.asInteger());
    periodo_ = campo(kPeriodo).asString();
    BuscaDeclaracion();
}

bool PeriodicReturn::BuscaDeclaracion() {
    const bool conPeriodo = model_.conPeriodo();
    QMaestro.close();
    QMaestro.setParam(kContribuyente, contribuyente_ ? QVariant(*contribuyente_) : QVariant());
    if (conPeriodo)
        QMaestro.setParam(kPeriodo, periodo_);
    QMaestro.open();
    notaArrastre_.clear();
    if (!QMaestro.isEmpty()) {
        QMaestro.edit();
        return true;
    }
    QMaestro.append();
    if (contribuyente_)
        campo(kContribuyente).setAsInteger(*contribuyente_);
    if (conPeriodo)
        campo(kPeriodo).setAsString(periodo_);
    ProponeArrastre();
    return false;
}

void PeriodicReturn::AbreDeclaracion(int contribuyente, const QString& periodo) {
    if (!QMaestro.editing())
        QMaestro.append();
    campo(kContribuyente).setAsInteger(contribuyente);
    if (model_.conPeriodo())
        campo(kPeriodo).setAsString(periodo);
}

std::optional<PeriodicReturn::PeriodoAnterior> PeriodicReturn::arrastreAnterior() {
    if (!model_.arrastre || campo(kContribuyente).isNull())
        return std::nullopt;
    const auto periodo = periods::anterior(campo(kPeriodo).asString());
    if (!periodo)
        return std::nullopt;
    const Model::Arrastre& regla = *model_.arrastre;
    std::optional<PeriodoAnterior> anterior;
    QGen.close();
    QGen.setSql(QStringLiteral("select %1, TIPO from %2 where CONTRIBUYENTE = :contribuyente "
                               "and PERIODO = :periodo")
                    .arg(model_.camposResultado().constFirst(), model_.tabla));
    QGen.setParam(kContribuyente, campo(kContribuyente).asInteger());
    QGen.setParam(kPeriodo, *periodo);
    QGen.execute();
    if (!QGen.eof()) {
        const double resultado = QGen.field(0).asFloat();
        const bool aCompensar = util::cents(resultado) < 0 &&
                                QGen.field(1).asString() == QLatin1String(regla.tipo);
        anterior = PeriodoAnterior{*periodo, resultado, aCompensar ? -resultado : 0.0};
    }
    QGen.close();
    QGen.transaction().commit();
    return anterior;
}

void PeriodicReturn::ProponeArrastre() {
    const auto anterior = arrastreAnterior();
    if (!anterior || util::cents(anterior->importe) == 0)
        return;
    const QString destino = QLatin1String(model_.arrastre->destino);
    nota_ = {campo(kContribuyente).asInteger(), campo(kPeriodo).asString(), anterior->importe};
    notaArrastre_ =
        QStringLiteral("Casilla %1 propuesta del periodo %2%3: su resultado (casilla %4) fue %5 "
                       "a compensar. Puede cambiarla.")
            .arg(model_.numeroCasilla(destino), anterior->periodo, model_.sufijoPeriodo,
                 QLatin1String(model_.resultado[0]),
                 util::formatAmount(anterior->resultado));
    campo(destino).setAsFloat(anterior->importe);
}

QString PeriodicReturn::notaArrastre() {
    if (notaArrastre_.isEmpty())
        return {};
    // Only while the record it was made for still holds the amount proposed.
    const bool suya =
        hayRegistro() && nota_.contribuyente == campo(kContribuyente).asInteger() &&
        nota_.periodo == campo(kPeriodo).asString() &&
        util::cents(campo(QLatin1String(model_.arrastre->destino)).asFloat()) ==
            util::cents(nota_.importe);
    return suya ? notaArrastre_ : QString();
}

QString PeriodicReturn::AvisoArrastre(double antes) {
    if (!model_.arrastre)
        return {};
    const QString destino = QLatin1String(model_.arrastre->destino);
    const double capturado = campo(destino).asFloat();
    if (util::cents(capturado) == util::cents(antes))
        return {};
    const auto anterior = arrastreAnterior();
    if (!anterior || util::cents(anterior->importe) == util::cents(capturado))
        return {};
    return QStringLiteral("La contabilidad trae %1 en la casilla %2, pero el periodo %3%4 dejó %5 "
                          "a compensar (su casilla %6 fue %7). Queda la cifra de la contabilidad: "
                          "cámbiela si no es la buena.")
        .arg(util::formatAmount(capturado), model_.numeroCasilla(destino), anterior->periodo,
             model_.sufijoPeriodo, util::formatAmount(anterior->importe),
             QLatin1String(model_.resultado[0]),
             util::formatAmount(anterior->resultado));
}

// A return of the year is chosen by its taxpayer alone: the stored one, or a new one.
void PeriodicReturn::QMaestroCONTRIBUYENTEChange() {
    if (!model_.conPeriodo() && QMaestro.editing()) {
        const db::Field& contribuyente = campo(kContribuyente);
        contribuyente_ =
            contribuyente.isNull() ? std::nullopt : std::optional(contribuyente.asInteger());
        db::ChangeEventsOff quiet(campo(kContribuyente));
        BuscaDeclaracion();
    }
    for (db::DataSet* lookUp : {&xAgencia, &xContribuyente}) {
        lookUp->close();
        lookUp->open();
    }
    DatosContribuyente();
}

bool PeriodicReturn::leeContribuyente(const QString& sql,
                                      const std::function<void(db::Statement&)>& copia) {
    QGen.close();
    QGen.setSql(sql);
    QGen.setParam(kContribuyente, campo(kContribuyente).variant());
    QGen.execute();
    const bool found = !QGen.eof();
    if (found)
        copia(QGen);
    QGen.close();
    QGen.transaction().commit();
    return found;
}

void PeriodicReturn::DatosContribuyente() {
    leeContribuyente(QStringLiteral("select iban from t_contribuyentes "
                                    "where contribuyente = :contribuyente"),
                     [this](db::Statement& row) {
                         campo(QStringLiteral("IBAN"))
                             .setValue(row.field(QStringLiteral("IBAN")).variant());
                     });
}

// A return of no registered taxpayer could never be filed.
void PeriodicReturn::QMaestroBeforePost() {
    if (!leeContribuyente(QStringLiteral("select contribuyente from t_contribuyentes "
                                         "where contribuyente = :contribuyente"),
                          [](db::Statement&) {}))
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
}

void PeriodicReturn::capturaPorFechas(const QString& procedimiento) {
    xDatosConta.setSelectSql(
        QStringLiteral("select * from %1 (:empresa, :ejercicio, :fecha_ini, :fecha_fin)")
            .arg(procedimiento));
    xDatosConta.beforeOpen.add([this](db::DataSet&) { xDatosContaBeforeOpen(); });
}

void PeriodicReturn::xDatosContaBeforeOpen() {
    const auto fechas = periods::dates(campo(kPeriodo).asString(), kEjercicio);
    if (!fechas)
        throw tributra::Error(QStringLiteral("Debe Elegir un periodo"));
    xDatosConta.setParam(QStringLiteral("EMPRESA"), EmpresaContable(kEjercicio));
    xDatosConta.setParam(QStringLiteral("EJERCICIO"), kEjercicio);
    xDatosConta.setParam(QStringLiteral("FECHA_INI"), fechas->first);
    xDatosConta.setParam(QStringLiteral("FECHA_FIN"), fechas->second);
}

bool PeriodicReturn::CapturaContabilidad() {
    const bool hecha = CapturaSinAvisar();
    if (!avisoCaptura_.isEmpty())
        DMMain.prompts().information(avisoCaptura_);
    return hecha;
}

bool PeriodicReturn::CapturaSinAvisar() {
    avisoCaptura_.clear();
    if (!captura())
        throw tributra::Error(
            QStringLiteral("El modelo %1 no se captura de la contabilidad").arg(model_.modelo));
    // Without a period there is nothing to ask the books for.
    if (model_.conPeriodo() && !model_.periodoValido(campo(kPeriodo).asString()))
        throw tributra::Error(QStringLiteral("Debe Elegir un periodo"));
    if (!DMMain.AbreContabilidad(campo(kContribuyente).asInteger()))
        return false;
    // The capture fills the record on screen: one only looked at is edited.
    if (!QMaestro.editing() && !QMaestro.isEmpty())
        QMaestro.edit();
    const TDMMain::CierraContabilidadAlSalir cierra(DMMain);
    const double arrastrado =
        model_.arrastre ? campo(QLatin1String(model_.arrastre->destino)).asFloat() : 0;
    xDatosConta.close();
    xDatosConta.open();
    AsignaCasillas();
    xDatosConta.close();
    avisoCaptura_ = AvisoArrastre(arrastrado);
    return true;
}

QString PeriodicReturn::ComponeFichero() {
    if (impresion()) {
        QString registro;
        for (const layout::Table& pagina : model_.paginas)
            registro += ComponePagina(pagina);
        return registro;
    }
    TelematicFile file{model_.modelo,        kEjercicio,     periodoFichero(),
                       model_.sufijoPeriodo, model_.version, {}};
    for (const layout::Table& pagina : model_.paginas)
        file.paginas << ComponePagina(pagina);
    return file.text();
}

QString PeriodicReturn::ComponePagina(const layout::Table& pagina) {
    xContribuyente.close();
    xContribuyente.open();
    if (xContribuyente.isEmpty())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    const QString longitud =
        QStringLiteral(" Longitud de la %1 incorrecta").arg(QString::fromUtf8(pagina.name));
    try {
        const LayoutWriter writer(
            model_.modelo, [this](const QString& nombre) { return valorFichero(nombre); }, this);
        const QString texto = writer.write(pagina);
        if (texto.size() != pagina.length)
            throw tributra::Error(longitud);
        return texto;
    } catch (const LayoutError& e) {
        throw tributra::Error(longitud, e.text());
    }
}

db::Value PeriodicReturn::valorFichero(const QString& nombre) {
    for (const db::DataSet* record : registros_)
        if (const db::Field* f = record->findField(nombre))
            return f->value();
    throw tributra::Error(
        QStringLiteral("Modelo %1: no hay un campo %2").arg(model_.modelo, nombre));
}

QString PeriodicReturn::iban(const LayoutWriter& record, const layout::Row& row) {
    return record.value(QStringLiteral("TIPO")).asString() == u"N"
               ? UUtiles::Espacios(row.length)
               : UUtiles::RellenaDerecha(record.value(QStringLiteral("IBAN")).asString(),
                                         row.length);
}

QString PeriodicReturn::ficheroImpresion() const {
    return QStringLiteral("mod%1.txt").arg(model_.modelo);
}

QString PeriodicReturn::rutaImpresion() const {
    return QDir(DMMain.DirectorioTrabajo()).filePath(ficheroImpresion());
}

QString PeriodicReturn::nombreCopia() {
    if (impresion())
        return {};
    // The taxpayer's identification the pages read is at hand.
    xContribuyente.close();
    xContribuyente.open();
    return agency::nombreCopia(xContribuyente.field(QStringLiteral("APELLIDOS")).asString(),
                               model_.copiaAnual.isEmpty()
                                   ? QStringLiteral("%1%2.%3").arg(periodoFichero(),
                                                                   model_.sufijoPeriodo, model_.modelo)
                                   : model_.copiaAnual);
}

QString PeriodicReturn::periodoFichero() {
    return model_.conPeriodo() ? campo(kPeriodo).asString() : model_.periodoAnual;
}

void PeriodicReturn::tituloActividad(db::DataSet& ds, const QString& actividad) {
    const QString epigrafe = ds.field(QStringLiteral("CLAVE_") + actividad).asString() +
                             ds.field(QStringLiteral("EPIGRAFE_") + actividad).asString();
    QString texto;
    QGen.close();
    QGen.setSql(QStringLiteral(" select titulo from t_epigrafes where epigrafe = :epigrafe"));
    QGen.setParam(QStringLiteral("EPIGRAFE"), epigrafe);
    QGen.execute();
    if (!QGen.eof())
        texto = QGen.field(QStringLiteral("TITULO")).asString().left(40);
    QGen.close();
    QGen.transaction().commit();
    ds.field(QStringLiteral("TITULO_") + actividad).setAsString(texto);
}

QChar PeriodicReturn::clase() {
    const db::Field* complementaria = QMaestro.findField(QStringLiteral("ES_COMPLEMENTARIA"));
    return complementaria && complementaria->asInteger() == 1 ? u'C' : u'O';
}

history::Entrada PeriodicReturn::entradaHistorial() {
    history::Entrada entrada;
    entrada.contribuyente = campo(kContribuyente).asInteger();
    entrada.modelo = model_.modelo;
    entrada.ejercicio = kEjercicio;
    entrada.periodo = periodoFichero();
    entrada.clase = clase();
    const Resultado r = resultado();
    entrada.casilla = r.casilla;
    entrada.importe = r.importe;
    return entrada;
}

PeriodicReturn::Resultado PeriodicReturn::resultado() const {
    return model_.resultadoDe([this](const QString& c) {
        const db::Field* f = QMaestro.findField(c);
        return f ? f->asFloat() : 0;
    });
}

bool PeriodicReturn::prepare(bool store) {
    CompruebaDeclaracion();
    if (store) {
        entrePasos();
        if (QMaestro.editing())
            QMaestro.post();
        entrePasos();
    }
    return true;
}

QByteArray PeriodicReturn::compose() {
    return util::toWin1252(ComponeFichero()) + "\r\n";
}

QString PeriodicReturn::writtenMessage(const QString& ruta, const FileCheck& check) {
    // The window says nothing of a print file: it offers a copy.
    return impresion() ? QString() : agency::grabada(ruta, check);
}

Filing PeriodicReturn::presenta(const FilingPolicy& policy) {
    Filing filing = fileReturn(DMMain, *this, policy);
    if (filing.written() && impresion() && policy.tell)
        CopiaFichero(ficheroImpresion());
    return filing;
}

bool PeriodicReturn::GeneraFichero() {
    return presenta(FilingPolicy::writes()).written();
}

bool PeriodicReturn::GeneraFicheroDe(int contribuyente, const QString& periodo, bool captura) {
    SeleccionaYCaptura(contribuyente, periodo, captura);
    return presenta({FilingPolicy::Decision::Write, FilingPolicy::Decision::Write, {}, {}, true})
        .written();
}

void PeriodicReturn::SeleccionaYCaptura(int contribuyente, const QString& periodo, bool captura) {
    const bool conPeriodo = model_.conPeriodo();
    if (conPeriodo && !model_.periodoValido(periodo))
        throw tributra::Error(QStringLiteral("Debe Elegir un periodo"));
    if (QMaestro.editing())
        QMaestro.cancel();
    QMaestro.append();
    campo(kContribuyente).setAsInteger(contribuyente);
    if (xContribuyente.isEmpty())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    if (conPeriodo)
        campo(kPeriodo).setAsString(periodo);
    entrePasos();
    if (captura && !CapturaSinAvisar()) {
        QMaestro.cancel();
        throw tributra::Error(
            QStringLiteral("No se ha capturado nada: el contribuyente %1 no tiene fichero enlace "
                           "contable o no se ha podido abrir")
                .arg(contribuyente));
    }
}

void PeriodicReturn::PreparaFicheroDe(int contribuyente, const QString& periodo, bool captura) {
    try {
        SeleccionaYCaptura(contribuyente, periodo, captura);
        CompruebaDeclaracion();
        ComponeFichero();
    } catch (...) {
        if (QMaestro.editing())
            QMaestro.cancel();
        throw;
    }
}

QString PeriodicReturn::periodoListado() {
    return campo(kPeriodo).asString() + model_.sufijoPeriodo;
}

bool PeriodicReturn::ImprimeDeclaracion(const PideCondiciones& condiciones) {
    if (QMaestro.editing() ||
        !fileReturn(DMMain, *this, {FilingPolicy::Decision::Write, FilingPolicy::Decision::Write,
                                    {}, {}, false, false})
             .written())
        return false;
    xAgencia.close();
    xAgencia.open();
    const std::optional<bool> copia =
        condiciones({QStringLiteral("Modelo %1").arg(model_.modelo),
                     xAgencia.isEmpty() ? QString()
                                        : xAgencia.field(QStringLiteral("NOMBRE")).asString(),
                     periodoListado()});
    if (!copia)
        return false;
    const QString pdf = QStringLiteral("mod%1.pdf").arg(model_.modelo);
    QString argumentos = QStringLiteral("/E:%1 /P:%2").arg(ficheroImpresion(), pdf);
    if (*copia)
        argumentos += QStringLiteral(" /C:S ");
    const QDir trabajo(DMMain.DirectorioTrabajo());
    try {
        auto herramienta = DMMain.EjecutaPrograma(QStringLiteral("mipf14pdf.bat"), argumentos);
        DMMain.EsperaPrograma(*herramienta);
    } catch (const tributra::Error& e) {
        throw tributra::Error(e.text(), QStringLiteral("No se ha podido ejecutar %1")
                                            .arg(trabajo.filePath(QStringLiteral("mipf14pdf.bat"))));
    }
    framework::Prompts& prompts = DMMain.prompts();
    if (trabajo.exists(QStringLiteral("Errores.txt")))
        MuestraErrores();
    else if (trabajo.exists(pdf))
        prompts.information(
            QStringLiteral("Declaración creada en el fichero %1 para su impresión\nY el fichero %2 "
                           "para presentación telemática")
                .arg(pdf, ficheroImpresion()));
    else
        prompts.information(QStringLiteral("Posible fallo en la máquina virtual de Java"));
    return true;
}

void PeriodicReturn::entrePasos() {
    if (!entrePasos_)
        return;
    try {
        entrePasos_();
    } catch (...) {
        if (QMaestro.editing())
            QMaestro.cancel();
        throw;
    }
}
