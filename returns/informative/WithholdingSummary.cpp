/*
 * Data module shared by the yearly withholding summaries. It keeps one master return per
 * withholder and year and a detail of recipients, with table and procedure names built from the
 * model code. Field rules check the return's date and earlier return number, and new recipients
 * get their defaults and order numbers. Recipients are captured from the withholder's accounting
 * books one committed row at a time, and forFiling sets up a module for a taxpayer before the
 * return is filed.
 */
#include "returns/informative/WithholdingSummary.h"

#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "returns/informative/Caratula.h"
#include "util/Error.h"
#include "util/UUtiles.h"

namespace {

const QString kRetenedor = QStringLiteral("RETENEDOR");
const QString kOrden = QStringLiteral("ORDEN");
const QString kEjercicio = QStringLiteral("EJERCICIO");

} // namespace

WithholdingSummary::WithholdingSummary(TDMMain& main, const Modelo& modelo)
    : InformativeReturn(main, QLatin1String(modelo.codigo), {kRetenedor}),
      QPerceptores(main.Database, TLocal), definicion_(modelo) {
    // With a model code of 190 these are T_MOD190_RET and T_MOD190_PER.
    const QString maestro = QStringLiteral("T_MOD%1_RET").arg(modelo_);
    const QString perceptores = QStringLiteral("T_MOD%1_PER").arg(modelo_);
    QMaestro.setSelectSql(
        QStringLiteral("select * from %1 where retenedor = :retenedor and ejercicio = :ejercicio")
            .arg(maestro));
    // Withholder 0 is only a placeholder key; FijaRetenedor later sets the real one.
    QMaestro.setParam(kRetenedor, 0);
    QMaestro.setParam(kEjercicio, ejercicio());
    // The master is written by withholder and year, the recipients by withholder, year and ORDEN.
    setWriteSql(QMaestro, maestro, QStringList{kRetenedor, kEjercicio}, KeyUpdate::Written);
    xAgencia.setSelectSql(
        QStringLiteral("select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :retenedor"));
    QPerceptores.setSelectSql(
        QStringLiteral("select * from %1\nwhere retenedor = :retenedor\nand ejercicio = "
                       ":ejercicio\norder by orden")
            .arg(perceptores));
    setWriteSql(QPerceptores, perceptores, QStringList{kRetenedor, kEjercicio, kOrden},
                KeyUpdate::Written);
    detalle(QPerceptores);

    QMaestro.onNewRecord.add([this](db::DataSet&) {
        campo(QStringLiteral("PRESENTACION")).setAsString(QStringLiteral("0"));
    });
    // Only a withholder typed while editing switches the return; a null value or a change made
    // while not editing does nothing here.
    QMaestro.onFieldChange({kRetenedor}, [this](db::Field& f) {
        if (QMaestro.editing() && !f.isNull())
            FijaRetenedor(f.asInteger());
    });
    // Both bounds are inclusive: 2008 and 2050 pass, 2007 fails, and an empty date is accepted.
    QMaestro.onFieldValidate({QStringLiteral("FECHA")}, [](db::Field& f) {
        if (!f.isNull() && (f.asDate().year() < 2008 || f.asDate().year() > 2050))
            throw tributra::Error(
                QStringLiteral("La fecha debe de estar comprendida entre 2008 y 2050"));
    });
    // A blank number is accepted. Otherwise the trimmed number must begin with one of the model's
    // `justificantes` and have at least 13 characters, so a 12-character number with a valid
    // prefix is still rejected. If the list is empty, every non-blank number fails.
    QMaestro.onFieldValidate({QStringLiteral("JUSTIFICANTE")}, [this](db::Field& f) {
        const QString numero = f.asString().trimmed();
        if (numero.isEmpty())
            return;
        const bool prefijo =
            std::any_of(definicion_.justificantes.begin(), definicion_.justificantes.end(),
                        [&](const QString& p) { return numero.startsWith(p); });
        if (numero.size() <= 12 || !prefijo)
            throw tributra::Error(QStringLiteral("Número de justificante no válido"));
    });
    // A recipient's accrual year must differ from the return's own year.
    QPerceptores.onFieldValidate({QStringLiteral("EJERCICIO_DEV")}, [this](db::Field& f) {
        if (f.asInteger() == ejercicio())
            throw tributra::Error(
                QStringLiteral("Ejercicio devengo tiene que ser diferente al de la declaración"));
    });
    // A new recipient takes its withholder and year from the master, starts as the recipient's own
    // NIF (REPRESENTANTE 0), and takes the province of the withholder's tax agency.
    QPerceptores.onNewRecord.add([this](db::DataSet&) {
        InicializaCampos(QPerceptores);
        perceptor(kRetenedor).setAsInteger(campo(kRetenedor).asInteger());
        perceptor(kEjercicio).setAsInteger(ejercicio());
        perceptor(QStringLiteral("REPRESENTANTE")).setAsInteger(0);
        perceptor(QStringLiteral("PROVINCIA")).setAsString(provinciaAgencia());
    });
    // Only an ORDEN still at 0 is numbered from the model's procedure, so an order typed by hand
    // is kept.
    QPerceptores.beforePost.add([this](db::DataSet&) {
        if (perceptor(kOrden).asInteger() == 0)
            perceptor(kOrden).setAsInteger(numero(QStringLiteral("pa_mod%1_orden_per").arg(modelo_)));
    });
}

void WithholdingSummary::FijaRetenedor(int retenedor) {
    FijaClave({retenedor});
}

std::vector<InformativeReturn::Lista> WithholdingSummary::listas() {
    return {{&QPerceptores, &definicion_.registros[1], "PERCEPTOR"}};
}

bool WithholdingSummary::CapturaContabilidad() {
    // A pending edit of the master is posted first, so the withholder read below is the stored
    // one.
    if (QMaestro.editing())
        QMaestro.post();
    if (!DMMain.AbreContabilidad(campo(kRetenedor).asInteger()))
        return false;
    // Held until the method ends, so the books are closed on every return path.
    const TDMMain::CierraContabilidadAlSalir cierra(DMMain);
    db::Statement filas(DMMain.DBConta, DMMain.TConta);
    filas.setSql(
        QStringLiteral("select * from pa_mod%1(:empresa, :ejercicio)").arg(modelo_));
    filas.setParam(QStringLiteral("EMPRESA"), EmpresaContable(ejercicio()));
    filas.setParam(QStringLiteral("EJERCICIO"), ejercicio());
    filas.execute();
    // A procedure that yields no rows returns false before anything is inserted.
    if (filas.eof())
        return false;
    db::Statement inserta(DMMain.Database, DMMain.TLocal);
    inserta.setSql(insercionCaptura());
    // The agency's province is read once and given to every captured row.
    const QString provincia = provinciaAgencia();
    for (; !filas.eof(); filas.next())
        if (capturable(filas))
            capturaFila(filas, inserta, provincia);
    filas.close();
    // The recipients are read again so the rows inserted above appear in the list.
    relee(QPerceptores);
    return true;
}

// One recipient stored and committed. A failed insert leaves nothing behind (a statement
// is undone as a whole), so the user is told and the next row goes on.
void WithholdingSummary::capturaFila(const db::Statement& fila, db::Statement& inserta,
                                     const QString& provincia) {
    const QString titulo = fila.field(QStringLiteral("TITULO")).asString();
    try {
        // Each row gets a fresh order number from the same procedure beforePost uses for rows
        // entered by hand.
        inserta.setParam(kRetenedor, campo(kRetenedor).asInteger());
        inserta.setParam(kEjercicio, ejercicio());
        inserta.setParam(kOrden, numero(QStringLiteral("pa_mod%1_orden_per").arg(modelo_)));
        // The number as the books hold it; typed in lower case it is still the same number.
        inserta.setParam(QStringLiteral("NIF"),
                         UUtiles::SoloAlfanumericos(
                             fila.field(QStringLiteral("NIF")).asString().toUpper()));
        inserta.setParam(QStringLiteral("PERCEPTOR"), titulo);
        inserta.setParam(QStringLiteral("PROVINCIA"), provincia);
        valoresCaptura(fila, inserta);
        inserta.execute();
        // Committing after each row keeps the rows already stored when a later one fails; only
        // tributra::Error is caught, so any other exception ends the capture.
        DMMain.TLocal.commit();
    } catch (const tributra::Error& e) {
        DMMain.prompts().error(QStringLiteral("Se ha producido un error en el perceptor :") +
                               titulo + QStringLiteral("\n\n") + e.text());
    }
}

QByteArray WithholdingSummary::composeCover() {
    // The cover is composed from the model's cover heading, the withholder and the return's FECHA.
    return caratula::compone(DMMain, QLatin1String(definicion_.fichero.cabeceraCaratula),
                             campo(kRetenedor).asInteger(),
                             campo(QStringLiteral("FECHA")).asDate());
}

std::unique_ptr<ReturnFile> WithholdingSummary::forFiling(std::unique_ptr<WithholdingSummary> modulo,
                                                          int contribuyente,
                                                          returns::Request pedido) {
    WithholdingSummary& dm = *modulo;
    // The module is created before the withholder is set, since FijaRetenedor opens that
    // withholder's return.
    dm.DataModuleCreate();
    dm.FijaRetenedor(contribuyente);
    // xAgencia is selected by contribuyente = :retenedor, so an empty result means the taxpayer
    // does not exist.
    if (dm.xAgencia.isEmpty())
        throw tributra::Error(QStringLiteral(" No existe el contribuyente "));
    dm.guardaPara(pedido);
    // Capture only runs for a capture request; for one that captures nothing, nothingCaptured is
    // thrown instead of returning an empty return.
    if (pedido == returns::Request::Capture && !dm.CapturaContabilidad())
        throw nothingCaptured(contribuyente, QStringLiteral("perceptores"));
    return modulo;
}
