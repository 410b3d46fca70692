/*
 * The data module of one periodic tax return. QMaestro is selected by taxpayer, year and, for
 * models with periods, period, and it is written back under that same key. A change of taxpayer or
 * period looks up the stored return or starts a new one, which may get a carried amount proposed.
 * The accounting capture fills the boxes and reports whether it changed the carried box. The
 * return file is composed from the master and taxpayer records. SeleccionaYCaptura and
 * PreparaFicheroDe run the same steps for a batch, calling the entrePasos_ hook between steps and
 * cancelling the edit when a step throws.
 */
#include "returns/periodic/PeriodicReturn.h"

#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"
#include "framework/Prompts.h"
#include "returns/LayoutWriter.h"
#include "returns/periodic/ReturnComposer.h"
#include "util/Error.h"
#include "util/UUtiles.h"
#include "util/Win1252.h"

#include <QDir>

namespace {

const QString kContribuyente = QStringLiteral("CONTRIBUYENTE");
const QString kPeriodo = QStringLiteral("PERIODO");
const QString kEjercicio = QStringLiteral("EJERCICIO");

} // namespace

PeriodicReturn::PeriodicReturn(TDMMain& main, const Model& model, const Design* diseno)
    : TDMBase(main), xContribuyente(main.Database, TLocal), model_(model),
      ejercicio_(main.ejercicio()), diseno_(diseno ? *diseno : model.diseno(ejercicio_)),
      calculadas_(QMaestro, diseno_.calculadas, model.valorTexto), captura_(*this, model),
      arrastre_(model, diseno_, QMaestro, QGen), registros_{&QMaestro, &xContribuyente} {
    const bool conPeriodo = model_.conPeriodo();
    // The period condition is added only for models with periods. The year is fixed here, while
    // the taxpayer and the period are set by BuscaDeclaracion.
    QMaestro.setSelectSql(
        QStringLiteral("select * from %1 where contribuyente = :contribuyente and ejercicio = "
                       ":ejercicio%2")
            .arg(model_.tabla, conPeriodo ? QStringLiteral(" and periodo = :periodo") : QString()));
    QMaestro.setParam(kEjercicio, ejercicio_);
    // The key written is the taxpayer and the year, plus the period when the model has periods.
    setWriteSql(QMaestro, model_.tabla,
                conPeriodo ? QStringList{kContribuyente, kEjercicio, kPeriodo}
                           : QStringList{kContribuyente, kEjercicio},
                KeyUpdate::Written);
    xContribuyente.setSelectSql(
        QStringLiteral("select NIF, APELLIDOS, NOMBRE from T_CONTRIBUYENTES "
                       "where contribuyente = :contribuyente"));
    xContribuyente.setMaster(&QMaestro);
    addDataSet(xContribuyente);

    // The taxpayer starts empty, not 0: the user types it or looks it up, and a search
    // from an empty box lists every taxpayer.
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        // Change events of the taxpayer and the period are held off while the new record is
        // filled, so filling them here does not start a search.
        db::ChangeEventsOff quietTaxpayer(campo(kContribuyente));
        std::optional<db::ChangeEventsOff> quietPeriod;
        if (model_.conPeriodo())
            quietPeriod.emplace(campo(kPeriodo));
        QMaestroNewRecord();
        campo(kEjercicio).setAsInteger(ejercicio_);
        // Cleared after QMaestroNewRecord, so any default it gave the taxpayer is dropped.
        campo(kContribuyente).clear();
    });
    QMaestro.beforePost.add([this](db::DataSet&) { QMaestroBeforePost(); });
    // The look-ups follow the master from its first open on.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        // Each look-up is opened here only if it is not already active; reopening for a new
        // taxpayer is left to the taxpayer change handler.
        for (db::DataSet* detail : {&xAgencia, &xContribuyente})
            if (!detail->active())
                detail->open();
    });
    QMaestro.onFieldChange({kContribuyente}, [this](db::Field&) { QMaestroCONTRIBUYENTEChange(); });
    if (conPeriodo)
        QMaestro.onFieldChange({kPeriodo}, [this](db::Field&) { QMaestroPERIODOChange(); });
}

void PeriodicReturn::QMaestroPERIODOChange() {
    // The period is silenced so that setting it again on a new record in BuscaDeclaracion does not
    // call this handler back.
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
    // A null taxpayer is passed as a null parameter.
    QMaestro.setParam(kContribuyente, contribuyente_ ? QVariant(*contribuyente_) : QVariant());
    if (conPeriodo)
        QMaestro.setParam(kPeriodo, periodo_);
    QMaestro.open();
    // Any note from the previous record is dropped before a stored return is edited or a new one
    // is proposed.
    arrastre_.olvida();
    if (!QMaestro.isEmpty()) {
        QMaestro.edit();
        return true;
    }
    // With no stored return, a new record gets the same taxpayer and period and a carried amount
    // proposed from the period before. The method returns false here and true when a stored return
    // was found.
    QMaestro.append();
    if (contribuyente_)
        campo(kContribuyente).setAsInteger(*contribuyente_);
    if (conPeriodo)
        campo(kPeriodo).setAsString(periodo_);
    arrastre_.propone();
    return false;
}

void PeriodicReturn::AbreDeclaracion(int contribuyente, const QString& periodo) {
    // Setting the fields fires their change handlers, which look up the stored return for that
    // taxpayer and period.
    if (!QMaestro.editing())
        QMaestro.append();
    campo(kContribuyente).setAsInteger(contribuyente);
    if (model_.conPeriodo())
        campo(kPeriodo).setAsString(periodo);
}

// A return of the year is chosen by its taxpayer alone: the stored one, or a new one.
void PeriodicReturn::QMaestroCONTRIBUYENTEChange() {
    // Only yearly models search on the taxpayer alone; with periods the search waits for the
    // period change.
    if (!model_.conPeriodo() && QMaestro.editing()) {
        const db::Field& contribuyente = campo(kContribuyente);
        contribuyente_ =
            contribuyente.isNull() ? std::nullopt : std::optional(contribuyente.asInteger());
        db::ChangeEventsOff quiet(campo(kContribuyente));
        BuscaDeclaracion();
    }
    // The look-ups are refreshed for the new taxpayer on every change.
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
    // Each read through QGen ends by committing its transaction.
    QGen.transaction().commit();
    return found;
}

void PeriodicReturn::DatosContribuyente() {
    leeContribuyente(
        QStringLiteral("select iban from t_contribuyentes "
                       "where contribuyente = :contribuyente"),
        [this](db::Statement& row) {
            // The IBAN is copied only when the taxpayer is found; otherwise the field keeps its
            // value.
            campo(QStringLiteral("IBAN")).setValue(row.field(QStringLiteral("IBAN")).variant());
        });
}

// A return of no registered taxpayer could never be filed.
void PeriodicReturn::QMaestroBeforePost() {
    // The check reads nothing; it only asks whether a row came back.
    if (!leeContribuyente(QStringLiteral("select contribuyente from t_contribuyentes "
                                         "where contribuyente = :contribuyente"),
                          [](db::Statement&) {}))
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
}

bool PeriodicReturn::CapturaContabilidad() {
    const bool hecha = CapturaSinAvisar();
    if (!avisoCaptura_.isEmpty())
        DMMain.prompts().information(avisoCaptura_);
    return hecha;
}

bool PeriodicReturn::CapturaSinAvisar() {
    avisoCaptura_.clear();
    // The carried box is read before the capture so that aviso can tell whether the books changed
    // it.
    const double llevado = arrastre_.llevado();
    if (!captura_.captura([this] { AsignaCasillas(); }))
        return false;
    // The notice is kept in avisoCaptura_: CapturaContabilidad shows it, and SeleccionaYCaptura
    // leaves it to its caller.
    avisoCaptura_ = arrastre_.aviso(llevado);
    return true;
}

QString PeriodicReturn::ComponeFichero() {
    abreContribuyente();
    return returns::composeReturn(model_, diseno_, periodoFichero(), valores(), this);
}

QByteArray PeriodicReturn::Fichero() {
    // The composed text is encoded as Windows-1252 and ended with CR LF.
    return util::toWin1252(ComponeFichero()) + "\r\n";
}

QString PeriodicReturn::ComponePagina(const layout::Table& pagina) {
    abreContribuyente();
    return returns::composePage(model_, pagina, valores(), this);
}

void PeriodicReturn::abreContribuyente() {
    xContribuyente.close();
    xContribuyente.open();
    // An empty look-up means the record's taxpayer does not exist, and composing stops with the
    // error.
    if (xContribuyente.isEmpty())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
}

LayoutWriter::Fields PeriodicReturn::valores() {
    return [this](const QString& nombre) { return valorFichero(nombre); };
}

db::Value PeriodicReturn::valorFichero(const QString& nombre) {
    // Names are looked up first in the master and then in the taxpayer look-up. The first record
    // holding the field gives its value, and a name in neither is an error.
    for (const db::DataSet* record : registros_)
        if (const db::Field* f = record->findField(nombre))
            return f->value();
    throw tributra::Error(
        QStringLiteral("Modelo %1: no hay un campo %2").arg(model_.modelo, nombre));
}

QString PeriodicReturn::iban(const LayoutWriter& record, const layout::Row& row) {
    // TIPO "N" fills the IBAN's place with blanks of the row's length; any other TIPO gives the
    // IBAN padded on the right to that length.
    return record.value(QStringLiteral("TIPO")).asString() == u"N"
               ? UUtiles::Espacios(row.length)
               : UUtiles::RellenaDerecha(record.value(QStringLiteral("IBAN")).asString(),
                                         row.length);
}

QString PeriodicReturn::ficheroImpresion() const {
    return QStringLiteral("mod%1.txt").arg(model_.modelo);
}

QString PeriodicReturn::periodoFichero() {
    // Yearly models use the model's fixed period text.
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
    // Gives 'C' only when the master has ES_COMPLEMENTARIA and it holds 1, and 'O' otherwise,
    // including when the field is missing.
    return complementaria && complementaria->asInteger() == 1 ? u'C' : u'O';
}

PeriodicReturn::Resultado PeriodicReturn::resultado() const {
    return model_.resultadoDe([this](const QString& c) {
        const db::Field* f = QMaestro.findField(c);
        // A result box the master lacks counts as 0.
        return f ? f->asFloat() : 0;
    });
}

void PeriodicReturn::prepara(bool store) {
    CompruebaDeclaracion();
    if (!store)
        return;
    // The hook runs before and after the post, so a stop between taxpayers can land before the
    // write or just after it.
    entrePasos();
    if (QMaestro.editing())
        QMaestro.post();
    entrePasos();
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
    // A capture that found no books cancels the new record and throws nothingCaptured for the
    // taxpayer.
    if (captura && !CapturaSinAvisar()) {
        QMaestro.cancel();
        throw nothingCaptured(contribuyente);
    }
}

QByteArray PeriodicReturn::PreparaFicheroDe(int contribuyente, const QString& periodo,
                                            bool captura) {
    try {
        SeleccionaYCaptura(contribuyente, periodo, captura);
        CompruebaDeclaracion();
        return Fichero();
    } catch (...) {
        if (QMaestro.editing())
            QMaestro.cancel();
        throw;
    }
}

QString PeriodicReturn::periodoListado() {
    // The period code followed by the model's suffix.
    return campo(kPeriodo).asString() + model_.sufijoPeriodo;
}

void PeriodicReturn::entrePasos() {
    // With no hook set, the steps run straight through.
    if (!entrePasos_)
        return;
    try {
        entrePasos_();
    } catch (...) {
        // A throw from the hook, such as a stop, cancels an open edit before it propagates.
        if (QMaestro.editing())
            QMaestro.cancel();
        throw;
    }
}
