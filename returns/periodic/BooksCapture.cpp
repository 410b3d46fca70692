/*
 * Reads a return's boxes from the taxpayer's accounting database through the module's xDatosConta
 * statement. porFechas sets that statement's SQL and hooks antesDeAbrir to its beforeOpen, so each
 * open takes company, year and the period's first and last dates from the record on screen.
 * captura opens the taxpayer's books, reopens the statement, runs the caller's `asigna` while its
 * rows are there, and closes it again. disponible is true only once some select SQL has been set,
 * so a model whose statement was never set is refused.
 */
#include "returns/periodic/BooksCapture.h"

#include "config/TDMMain.h"
#include "framework/TDMBase.h"
#include "returns/Periods.h"
#include "returns/ReturnModel.h"
#include "util/Error.h"

namespace {

const QString kPeriodo = QStringLiteral("PERIODO");

} // namespace

BooksCapture::BooksCapture(TDMBase& module, const ReturnModel& model)
    : module_(module), model_(model) {}

void BooksCapture::porFechas(const QString& procedimiento) {
    module_.xDatosConta.setSelectSql(
        QStringLiteral("select * from %1 (:empresa, :ejercicio, :fecha_ini, :fecha_fin)")
            .arg(procedimiento));
    // Runs on every open, not once, so the parameters always come from the record on screen at
    // that moment.
    module_.xDatosConta.beforeOpen.add([this](db::DataSet&) { antesDeAbrir(); });
}

void BooksCapture::antesDeAbrir() {
    db::DataSet& libros = module_.xDatosConta;
    const int ejercicio = module_.QMaestro.field(QStringLiteral("EJERCICIO")).asInteger();
    // The period code is turned into its first and last day within the year; no value (no period,
    // or an unknown one) stops the open with the error.
    const auto fechas = periods::dates(module_.QMaestro.field(kPeriodo).asString(), ejercicio);
    if (!fechas)
        throw tributra::Error(QStringLiteral("Debe Elegir un periodo"));
    // captura checks this parameter after the open and takes 0 to mean books without that year.
    libros.setParam(QStringLiteral("EMPRESA"), module_.EmpresaContable(ejercicio));
    libros.setParam(QStringLiteral("EJERCICIO"), ejercicio);
    libros.setParam(QStringLiteral("FECHA_INI"), fechas->first);
    libros.setParam(QStringLiteral("FECHA_FIN"), fechas->second);
}

bool BooksCapture::disponible() const {
    return !module_.xDatosConta.selectSql().isEmpty();
}

bool BooksCapture::captura(const std::function<void()>& asigna) {
    db::DataSet& record = module_.QMaestro;
    if (!disponible())
        throw tributra::Error(
            QStringLiteral("El modelo %1 no se captura de la contabilidad").arg(model_.modelo));
    // Without a period there is nothing to ask the books for.
    if (model_.conPeriodo() && !model_.periodoValido(record.field(kPeriodo).asString()))
        throw tributra::Error(QStringLiteral("Debe Elegir un periodo"));
    TDMMain& main = module_.DMMain;
    // A false from AbreContabilidad ends the capture with false before the record is touched.
    if (!main.AbreContabilidad(record.field(QStringLiteral("CONTRIBUYENTE")).asInteger()))
        return false;
    // The capture fills the record on screen: one only looked at is edited.
    if (!record.editing() && !record.isEmpty())
        record.edit();
    // Guard that closes the books when it leaves scope, so the throws below and a throw from
    // `asigna` close them too.
    const TDMMain::CierraContabilidadAlSalir cierra(main);
    // Closing first forces a fresh open, so beforeOpen fills the parameters again for the current
    // record even if the statement was left open.
    module_.xDatosConta.close();
    module_.xDatosConta.open();
    // Books that do not hold the return's year have no company for it, and would give zeros
    // as if nothing happened.
    if (module_.xDatosConta.param(QStringLiteral("EMPRESA")).toInt() == 0) {
        module_.xDatosConta.close();
        throw tributra::Error(
            QStringLiteral("La contabilidad del contribuyente %1 no tiene el ejercicio %2: no hay "
                           "nada que capturar")
                .arg(record.field(QStringLiteral("CONTRIBUYENTE")).asInteger())
                .arg(record.field(QStringLiteral("EJERCICIO")).asInteger()));
    }
    asigna();
    module_.xDatosConta.close();
    return true;
}
