/*
 * The data module behind one annual-accounts statement: one master row per taxpayer in the
 * statement's table, with a column for each line and exercise. The constructor turns every Total
 * line into sum rules for ComputedBoxes and sets up the master's SQL, the agency lookup and the
 * balance query QCampo. FijaEmpresa and BuscaRegistro reopen the master and the agency set for a
 * taxpayer. CapturaContabilidad then edits and posts the row once per exercise, and
 * CalculaEjercicio writes each accounts-fed line from valor, which sums balances through saldo.
 * The accounting database must be opened with AbreContabilidad before saldo runs.
 */
#include "accounts/AnnualStatement.h"

#include "config/TDMMain.h"

namespace {

// This is both the key column of the write SQL and the parameter name of the master and agency
// selects.
const QString kEmpresa = QStringLiteral("EMPRESA");

// Every total of the statement, for both exercises: the plain sum of its lines.
std::vector<ComputedBox> reglasDe(const accounts::Statement& statement) {
    // Each rule sums a total's component columns into its own column. For example, a Total line
    // listing 10 and 20 gives column(code) = column("10") + column("20"), once for the current
    // exercise and once for the previous one.
    std::vector<ComputedBox> reglas;
    // The current exercise comes first. Only a current-exercise total can be TypedOver, and only
    // when typedOverTotals names it; every previous-exercise total is Computed.
    for (bool previous : {false, true})
        for (const accounts::Line& line : statement.lines) {
            if (line.source != accounts::Source::Total)
                continue;
            QStringList inputs;
            // Component codes are turned back into text so that they reach accounts::column the
            // same way a line's own code does.
            for (int code : accounts::numbers(line.list))
                inputs << accounts::column(QByteArray::number(code).constData(), previous);
            const QString result = accounts::column(line.code, previous);
            reglas.push_back({result, inputs, formula::sum,
                              !previous && statement.typedOverTotals.contains(result)
                                  ? ComputedBox::TypedOver
                                  : ComputedBox::Computed});
        }
    return reglas;
}

} // namespace

// statement_ is a reference, so the Statement must outlive this module. reglas_ is built before
// totales_ because of declaration order.
AnnualStatement::AnnualStatement(TDMMain& main, const accounts::Statement& statement)
    : TDMBase(main), statement_(statement), reglas_(reglasDe(statement)),
      totales_(QMaestro, reglas_), QCampo(main.DBConta, main.TConta) {
    QMaestro.setSelectSql(
        QStringLiteral("select * from %1\nwhere empresa = :empresa").arg(statement_.table));
    setWriteSql(QMaestro, statement_.table, accounts::columns(statement_), {kEmpresa},
                KeyUpdate::Kept);
    // Until FijaEmpresa sets a taxpayer, the select runs with empresa 0.
    QMaestro.setParam(kEmpresa, 0);
    xAgencia.setSelectSql(QStringLiteral(
        "select * from VER_AGENCIA_TRIBUTARIA\nwhere contribuyente = :empresa"));
    // The company is named before its statement is first saved.
    xAgencia.setMaster(nullptr);
    // A new row gets its defaults and then the current taxpayer, so an append after FijaEmpresa
    // belongs to that taxpayer.
    QMaestro.onNewRecord.add([this](db::DataSet&) {
        InicializaCampos();
        campo(kEmpresa).setAsInteger(empresa_);
    });
    // The taxpayer has one statement: inserting opens it when it is there.
    QMaestro.beforeInsert.add([this](db::DataSet& ds) {
        // An empty set lets the insert go ahead. Otherwise the insert is dropped and the existing
        // row is put in edit mode instead.
        if (ds.isEmpty())
            return;
        ds.abandonInsert();
        ds.edit();
    });
    QCampo.setSql(QStringLiteral(
        "select saldo_externo from pa_saldos_acumula (:empresa, :ejercicio, :cuenta, :inicio,:fin)"));
}

void AnnualStatement::FijaEmpresa(int empresa) {
    // The master is reloaded only when the taxpayer changes or the master is closed.
    if (empresa == empresa_ && QMaestro.active())
        return;
    empresa_ = empresa;
    BuscaRegistro();
}

bool AnnualStatement::BuscaRegistro() {
    // Each set is closed before its parameter changes so that the new value takes effect on open.
    // The agency set has no master, so it gets the taxpayer itself.
    QMaestro.close();
    QMaestro.setParam(kEmpresa, empresa_);
    QMaestro.open();
    xAgencia.close();
    xAgencia.setParam(kEmpresa, empresa_);
    xAgencia.open();
    return !QMaestro.isEmpty();
}

bool AnnualStatement::puedeCapturar() const {
    return capturaCreaFila() || !QMaestro.isEmpty();
}

bool AnnualStatement::CapturaContabilidad() {
    // When capturaCreaFila is false, an empty master makes the capture return false before the
    // books are opened.
    if (capturaCreaFila() && !QMaestro.editing())
        QMaestro.edit(); // on no row, the insert that starts it
    if (QMaestro.isEmpty())
        return false;
    // The books opened are those of the row's own company. When they cannot be opened, nothing is
    // edited.
    if (!DMMain.AbreContabilidad(campo(kEmpresa).asInteger()))
        return false;
    // Each exercise is edited and posted on its own, current exercise first.
    for (int ejercicio : {kEjercicio, kEjercicioAnterior}) {
        QMaestro.edit();
        CalculaEjercicio(ejercicio);
        QMaestro.post();
    }
    return true;
}

// Lines by hand keep what was typed; every captured line is assigned, and the totals follow.
void AnnualStatement::CalculaEjercicio(int ejercicio) {
    // Total lines and lines typed by hand are left as they are. For kEjercicioAnterior the
    // previous-exercise column is written.
    for (const accounts::Line& line : statement_.lines)
        if (line.source == accounts::Source::Accounts ||
            line.source == accounts::Source::NegatedAccounts)
            campo(accounts::column(line.code, ejercicio == kEjercicioAnterior))
                .setAsFloat(valor(line, ejercicio));
}

double AnnualStatement::valor(const accounts::Line& line, int ejercicio) {
    // Every line covers periods 0 through the statement's lastPeriod.
    const int fin = statement_.lastPeriod;
    double total = saldo(ejercicio, accounts::numbers(line.list), 0, fin);
    if (line.source == accounts::Source::NegatedAccounts)
        total = -total;
    // An account split by its sign: a debit goes to the asset line, a credit to the
    // liability line, each by its own query.
    const QString condicionales = QLatin1String(line.conditional);
    // Each entry ends in "+" or "-", and chopped(1) drops that suffix. For example, "430+" with a
    // balance of 500 adds 500, and "430-" with a balance of -300 adds 300; a balance of the other
    // sign adds nothing.
    for (const QString& cuenta : condicionales.split(u',', Qt::SkipEmptyParts)) {
        const QString c = cuenta.trimmed();
        const double s = saldo(ejercicio, {c.chopped(1).toInt()}, 0, fin);
        if (c.endsWith(u'+') && s > 0)
            total += s;
        else if (c.endsWith(u'-') && s < 0)
            total -= s;
    }
    return total;
}

double AnnualStatement::SaldoCuentas(const QList<int>& cuentas, int inicio, int fin) {
    return saldo(kEjercicio, cuentas, inicio, fin);
}

double AnnualStatement::SaldoCuentasAnterior(const QList<int>& cuentas, int inicio, int fin) {
    return saldo(kEjercicioAnterior, cuentas, inicio, fin);
}

// Each exercise with its own accounting company: the books keep one per year.
double AnnualStatement::saldo(int ejercicio, const QList<int>& cuentas, int inicio, int fin) {
    const int empresaContable = EmpresaContable(ejercicio);
    double total = 0;
    for (int cuenta : cuentas) {
        QCampo.close();
        QCampo.setParam(QStringLiteral("EMPRESA"), empresaContable);
        QCampo.setParam(QStringLiteral("EJERCICIO"), ejercicio);
        // The query always gets the account's absolute value; the sign is applied when the result
        // is summed. For example, {100, -129} gives the balance of 100 minus the balance of 129.
        QCampo.setParam(QStringLiteral("CUENTA"), QString::number(std::abs(cuenta)));
        QCampo.setParam(QStringLiteral("INICIO"), inicio);
        QCampo.setParam(QStringLiteral("FIN"), fin);
        QCampo.execute();
        // An account the procedure returns no row for counts as zero.
        const double s = QCampo.eof() ? 0 : QCampo.field(0).asFloat();
        total += cuenta > 0 ? s : -s;
        QCampo.close();
    }
    // This commits whatever transaction the queries left open.
    if (QCampo.transaction().active())
        QCampo.transaction().commit();
    return total;
}
