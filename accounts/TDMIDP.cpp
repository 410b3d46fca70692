/*
 * Keeps the identification row of one taxpayer's annual accounts in QMaestro, read from and
 * written to the IDENTIFICACION table with EMPRESA as the key. Choosing a taxpayer closes QMaestro
 * and reopens it on that number. A found row is put in edit, and otherwise a row carrying the
 * number is appended. The company fields are then overwritten from the taxpayer register through
 * qContribuyente, and the province is matched by name against qProvincias. New rows get a default
 * closing date and cleared flags, a NIF change sets a legal-form flag, and the staff columns lose
 * their formats after every open and on every new row.
 */
#include "accounts/TDMIDP.h"

#include "accounts/AnnualStatement.h"
#include "config/TDMMain.h"
#include "db/ChangeEventsOff.h"

namespace {

const QString kEmpresa = QStringLiteral("EMPRESA");

// The columns written back to IDENTIFICACION; EMPRESA is both one of them and the key of the
// write.
const QStringList kColumnas = {
    QStringLiteral("EMPRESA"),      QStringLiteral("DEPOSITO"),     QStringLiteral("DESCRIPCION"),
    QStringLiteral("NIF"),          QStringLiteral("SA"),           QStringLiteral("SL"),
    QStringLiteral("OTRAS"),        QStringLiteral("NOMBRESOCIAL"), QStringLiteral("DOMISOCIAL"),
    QStringLiteral("MUNICIPIO"),    QStringLiteral("IDPROVINCIA"),  QStringLiteral("CODPOSTAL"),
    QStringLiteral("TELEFONO"),     QStringLiteral("CNAE"),         QStringLiteral("ACTIVIDAD"),
    QStringLiteral("FIJO"),         QStringLiteral("FIJO_ANT"),     QStringLiteral("NOFIJO"),
    QStringLiteral("NOFIJO_ANT"),   QStringLiteral("FECHA_CIERRE"), QStringLiteral("FECHA_CIERRE_ANT"),
    QStringLiteral("MICROEMPRESA"),
};

const char* const kPlantilla[] = {"FIJO", "FIJO_ANT", "NOFIJO", "NOFIJO_ANT"};

} // namespace

TDMIDP::TDMIDP(TDMMain& main)
    : TDMBase(main), qProvincias(main.Database, TLocal), qContribuyente(main.Database, TLocal) {
    QMaestro.setSelectSql(QStringLiteral("SELECT * FROM IDENTIFICACION\nwhere empresa = :empresa"));
    setWriteSql(QMaestro, QStringLiteral("IDENTIFICACION"), kColumnas, {kEmpresa},
                KeyUpdate::Written);
    // Until FijaEmpresa sets a number, the select looks for taxpayer 0.
    QMaestro.setParam(kEmpresa, 0);
    qProvincias.setSelectSql(QStringLiteral("select * from t_provincias\norder by provincia"));
    qContribuyente.setSelectSql(
        QStringLiteral("select apellidos, nif, domicilio, cod_postal, municipio, provincia, "
                       "telefono from t_contribuyentes\nwhere contribuyente = :empresa"));
    // qContribuyente is made a detail of QMaestro; CopiaDatosContribuyente reopens it only after
    // QMaestro has moved to the taxpayer's row.
    qContribuyente.setMaster(&QMaestro);
    addDataSet(qProvincias);
    addDataSet(qContribuyente);
    xAgencia.setSelectSql(QStringLiteral(
        "select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :empresa"));
    // Events on EMPRESA are off so that clearing it below does not run QMaestroEMPRESAChange in
    // the middle of an append; BuscaRegistro writes the number back afterwards.
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        db::ChangeEventsOff quiet(QMaestro.field(kEmpresa));
        InicializaCampos();
        PlantillaSinFormato();
        // The closing date defaults to 31 December of AnnualStatement::kEjercicio.
        QMaestro.field(QStringLiteral("FECHA_CIERRE"))
            .setAsDate(QDate(AnnualStatement::kEjercicio, 12, 31)); // the accounts deposited
        // The three flags start at 0, so their check boxes come up unchecked instead of null.
        for (const char* indicador : {"SA", "SL", "MICROEMPRESA"})
            QMaestro.field(QLatin1String(indicador)).setAsInteger(0);
        QMaestro.field(kEmpresa).clear();
    });
    // The formats are dropped after every open as well as on new rows; the province list is opened
    // once, for the province box and the lookup by name.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        PlantillaSinFormato();
        if (!qProvincias.active())
            qProvincias.open();
    });
    // A taxpayer number typed or picked by the user reloads the sheet; a new NIF sets the legal
    // form.
    QMaestro.onFieldChange({kEmpresa}, [this](db::Field&) { QMaestroEMPRESAChange(); });
    QMaestro.onFieldChange({QStringLiteral("NIF")}, [this](db::Field&) { QMaestroNIFChange(); });
}

// The average staff is a count with decimals, not an amount: it shows every decimal it has.
void TDMIDP::PlantillaSinFormato() {
    for (const char* campo : kPlantilla) {
        db::Field& f = QMaestro.field(QLatin1String(campo));
        f.setDisplayFormat({});
        f.setEditFormat({});
    }
}

// The order matters: BuscaRegistro first leaves QMaestro in edit or insert on the taxpayer's row,
// so the copy can write its fields and its detail query sees the right master.
void TDMIDP::FijaEmpresa(int empresa) {
    empresa_ = empresa;
    BuscaRegistro();
    CopiaDatosContribuyente();
}

bool TDMIDP::BuscaRegistro() {
    // Without this, setting EMPRESA after the append would call QMaestroEMPRESAChange, then
    // FijaEmpresa, then BuscaRegistro again, without end.
    db::ChangeEventsOff quiet(QMaestro.field(kEmpresa));
    // Closed before the parameter changes, so the next open queries the new number.
    QMaestro.close();
    QMaestro.setParam(kEmpresa, empresa_);
    QMaestro.open();
    if (!QMaestro.isEmpty()) {
        QMaestro.edit();
        return true;
    }
    // Here onNewRecord runs with its defaults and leaves EMPRESA cleared; the number is set right
    // after.
    QMaestro.append();
    QMaestro.field(kEmpresa).setAsInteger(empresa_);
    return false;
}

// Choosing a taxpayer: its row or a new one, with the company data of the register.
void TDMIDP::QMaestroEMPRESAChange() {
    const db::Field& empresa = QMaestro.field(kEmpresa);
    // A cleared number, such as the one a new row starts with, loads nothing.
    if (empresa.isNull())
        return;
    FijaEmpresa(empresa.asInteger());
}

// What the register says overwrites what was typed; a province whose name the list does not
// know keeps the one there.
void TDMIDP::CopiaDatosContribuyente() {
    // Reopened so that it reads the register row of the current master.
    qContribuyente.close();
    qContribuyente.open();
    // A taxpayer missing from the register keeps whatever the sheet already holds.
    if (qContribuyente.isEmpty())
        return;
    for (const auto& [destino, origen] :
         {std::pair{"NIF", "NIF"}, {"NOMBRESOCIAL", "APELLIDOS"}, {"DOMISOCIAL", "DOMICILIO"},
          {"CODPOSTAL", "COD_POSTAL"}, {"MUNICIPIO", "MUNICIPIO"}, {"TELEFONO", "TELEFONO"}})
        QMaestro.field(QLatin1String(destino))
            .setValue(qContribuyente.field(QLatin1String(origen)).variant());
    // Matched by name, trimmed and ignoring case: a register entry " madrid " finds the list entry
    // "MADRID". The first match wins, and qProvincias is left on the matching row or on its last
    // row.
    const QString provincia =
        qContribuyente.field(QStringLiteral("PROVINCIA")).asString().trimmed();
    if (!qProvincias.active())
        qProvincias.open();
    for (int row = 0; row < qProvincias.recordCount(); ++row) {
        qProvincias.moveTo(row);
        if (qProvincias.field(QStringLiteral("TITULO")).asString().trimmed().compare(
                provincia, Qt::CaseInsensitive) == 0) {
            // The list keeps its code as text; a code that is not a number gives 0.
            QMaestro.field(QStringLiteral("IDPROVINCIA"))
                .setAsInteger(qProvincias.field(QStringLiteral("PROVINCIA")).asString().toInt());
            return;
        }
    }
}

// The legal form from the tax number's first letter; the other flag is left as it is.
void TDMIDP::QMaestroNIFChange() {
    // Leading spaces are ignored, while a lowercase letter, as in "b1234", sets no flag.
    const QString nif = QMaestro.field(QStringLiteral("NIF")).asString().trimmed();
    if (nif.startsWith(u'A'))
        QMaestro.field(QStringLiteral("SA")).setAsInteger(1);
    else if (nif.startsWith(u'B'))
        QMaestro.field(QStringLiteral("SL")).setAsInteger(1);
}
