/*
 * A data module for memorias, their chapters and each chapter's formulas, chained master to detail
 * in that order. Datasets open in cascade, and new rows take their parent keys and numbers from
 * numbering procedures. A calculation opens the taxpayer's accounting database, which Contabilidad
 * closes on every exit. It then evaluates each formula of a chapter with EvaluaFormula and posts
 * the result to IMPORTE. Account amounts come from a procedure in the accounting database and
 * references to other formulas come from the loaded formula rows. TextoFormula later reads the
 * stored amounts back as fixed-width text for the placeholders.
 */
#include "memoria/TDMMemorias.h"

#include "config/TDMMain.h"
#include "db/Error.h"
#include "util/Error.h"
#include "util/NumberFormat.h"
#include "util/UUtiles.h"

#include <cmath>

namespace {

const QString kMemoria = QStringLiteral("MEMORIA");
const QString kCapitulo = QStringLiteral("CAPITULO");
const QString kFormula = QStringLiteral("FORMULA");
const QString kImporte = QStringLiteral("IMPORTE");

bool operador(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/';
}

// Any text that does not parse wholly as an int throws a tributra::Error naming it.
int entero(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw tributra::Error(QStringLiteral("'%1' no es un número entero válido").arg(texto));
    return n;
}

// Closes the accounting connection on every way out of a calculation.
class Contabilidad {
public:
    explicit Contabilidad(db::Database& database) : database_(database) {}
    // The destructor swallows a close error, since throwing from a destructor while an exception
    // unwinds would terminate the program.
    ~Contabilidad() {
        try {
            database_.close();
        } catch (const tributra::Error&) {
            // reopened by the next calculation
        }
    }
    Contabilidad(const Contabilidad&) = delete;
    Contabilidad& operator=(const Contabilidad&) = delete;

private:
    db::Database& database_;
};

} // namespace

// QCampo runs on the accounting connection (DBConta with TConta), while the other queries run on
// the main database with TLocal.
TDMMemorias::TDMMemorias(TDMMain& main)
    : TDMBase(main), QCapitulos(main.Database, TLocal), QFormulas(main.Database, TLocal),
      QCampo(main.DBConta, main.TConta), QImporte(main.Database, TLocal) {
    QMaestro.setSelectSql(QStringLiteral("select * from T_MEMORIAS"));
    setWriteSql(QMaestro, QStringLiteral("T_MEMORIAS"), {kMemoria, QStringLiteral("TITULO")},
                {kMemoria}, KeyUpdate::Written);
    QCapitulos.setSelectSql(
        QStringLiteral("select * from T_CAPITULOS\nwhere memoria = :memoria\norder by capitulo"));
    setWriteSql(QCapitulos, QStringLiteral("T_CAPITULOS"),
                {kMemoria, kCapitulo, QStringLiteral("TITULO"), QStringLiteral("TEXTO")},
                {kMemoria, kCapitulo}, KeyUpdate::Written);
    QCapitulos.setMaster(&QMaestro);
    QFormulas.setSelectSql(QStringLiteral("select * from T_FORMULAS\nwhere memoria = :memoria\n"
                                          "and capitulo = :capitulo\norder by formula"));
    setWriteSql(QFormulas, QStringLiteral("T_FORMULAS"),
                {kMemoria, kCapitulo, kFormula, QStringLiteral("TITULO"),
                 QStringLiteral("SINTAXIS"), QStringLiteral("ABSOLUTO"),
                 QStringLiteral("CONDICIONAL"), kImporte},
                {kMemoria, kCapitulo, kFormula}, KeyUpdate::Written);
    QFormulas.setMaster(&QCapitulos);
    addDataSet(QCapitulos);
    addDataSet(QFormulas);
    QCampo.setSql(QStringLiteral(
        "execute procedure pa_calculo_cuentas(:empresa,:ejercicio,:clave,:periodo,:cuenta)"));
    QImporte.setSql(QStringLiteral("select importe from t_formulas\nwhere memoria = :memoria\n"
                                   "and capitulo = :capitulo\nand formula = :formula"));

    // Opening the memorias opens their chapters, and these their formulas.
    QMaestro.afterOpen.add([this](db::DataSet&) {
        if (!QCapitulos.active())
            QCapitulos.open();
    });
    QCapitulos.afterOpen.add([this](db::DataSet&) {
        if (!QFormulas.active())
            QFormulas.open();
    });
    // Numbers come from the user or from the numbering procedures.
    QMaestro.beforePost.add([this](db::DataSet&) {
        db::Field& n = QMaestro.field(kMemoria);
        if (n.isNull() || n.asInteger() == 0)
            n.setAsInteger(numero(QStringLiteral("pa_numero_memoria"), {}));
    });
    QMaestro.onFieldValidate(
        {kMemoria}, [this](db::Field& f) { CompruebaClave(f, QStringLiteral("T_memorias")); });
    QCapitulos.onNewRecord.add([this](db::DataSet&) {
        // A chapter belongs to a stored memoria.
        if (QMaestro.state() == db::DataSet::State::Insert)
            QMaestro.post();
        // The new chapter takes the memoria's key after any pending insert of the memoria has been
        // posted.
        QCapitulos.field(kMemoria).setAsInteger(QMaestro.field(kMemoria).asInteger());
    });
    QCapitulos.beforePost.add([this](db::DataSet&) {
        // A memoria still being edited is posted before its chapter, so the chapter's row follows
        // a stored parent.
        if (QMaestro.editing())
            QMaestro.post();
        db::Field& n = QCapitulos.field(kCapitulo);
        if (n.isNull() || n.asInteger() == 0)
            n.setAsInteger(numero(QStringLiteral("pa_numero_capitulo"),
                                  {QCapitulos.field(kMemoria).asInteger()}));
    });
    QFormulas.onNewRecord.add([this](db::DataSet&) {
        QFormulas.field(kMemoria).setAsInteger(QCapitulos.field(kMemoria).asInteger());
        QFormulas.field(kCapitulo).setAsInteger(QCapitulos.field(kCapitulo).asInteger());
        // ABSOLUTO 0 and CONDICIONAL " " are the values under which EvaluaFormula neither takes
        // the absolute value nor zeroes the result.
        QFormulas.field(QStringLiteral("ABSOLUTO")).setAsInteger(0);
        QFormulas.field(QStringLiteral("CONDICIONAL")).setAsString(QStringLiteral(" "));
    });
    QFormulas.beforePost.add([this](db::DataSet&) {
        // Names and expressions are kept in capitals, whatever was typed.
        for (const char* campo : {"TITULO", "SINTAXIS"}) {
            db::Field& f = QFormulas.field(QLatin1String(campo));
            if (!f.isNull())
                f.setAsString(f.asString().toUpper());
        }
        db::Field& n = QFormulas.field(kFormula);
        // The formula number comes from pa_numero_formula, numbered within the formula's memoria
        // and chapter.
        if (n.isNull() || n.asInteger() == 0)
            n.setAsInteger(numero(
                QStringLiteral("pa_numero_formula"),
                {QFormulas.field(kMemoria).asInteger(), QFormulas.field(kCapitulo).asInteger()}));
    });
    // Posting or deleting a chapter or a formula also runs QMaestroAfterPost.
    for (db::DataSet* detalle : {&QCapitulos, &QFormulas}) {
        detalle->afterPost.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
        detalle->afterDelete.add([this](db::DataSet& ds) { QMaestroAfterPost(ds); });
    }
}

// A failing procedure gives 0, as a number nobody has.
int TDMMemorias::numero(const QString& procedimiento, const QVariantList& parametros) {
    // One marker per parameter: two parameters give "execute procedure pa_numero_formula :P0,:P1",
    // and none gives the procedure name alone.
    QStringList marcas;
    for (int i = 0; i < parametros.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    QGen.close();
    QGen.setSql(QStringLiteral("execute procedure %1 %2").arg(procedimiento, marcas.join(u',')));
    for (int i = 0; i < parametros.size(); ++i)
        QGen.setParam(QStringLiteral("P%1").arg(i), parametros[i]);
    int n = 0;
    try {
        QGen.execute();
        n = QGen.field(0).asInteger();
    } catch (const db::Error&) {
        // A failed procedure rolls back its transaction and leaves n at 0; otherwise the
        // transaction is committed once the query is closed.
        QGen.transaction().rollback();
    }
    QGen.close();
    if (QGen.transaction().active())
        QGen.transaction().commit();
    return n;
}

QString TDMMemorias::NumeroYTitulo(const db::DataSet& filas, const QString& numero) {
    const db::Field* n = filas.findField(numero);
    const db::Field* t = filas.findField(QStringLiteral("TITULO"));
    // Missing fields count as empty, and the parts are joined with two spaces: number 3 with title
    // "X" gives "3  X".
    return (n ? n->asString() : QString()) + QStringLiteral("  ") + (t ? t->asString() : QString());
}

QString TDMMemorias::Marcador(int numero) {
    // The number is padded by CerosIzquierda to three places, so 12 gives "[Formula 012]".
    return QStringLiteral("[Formula ") + UUtiles::CerosIzquierda(QString::number(numero), 3) + u']';
}

double TDMMemorias::ImporteCuenta(int empresa, int ejercicio, const QString& cuenta, int periodo,
                                  QChar clave) {
    double importe = 0;
    try {
        QCampo.close();
        QCampo.setParam(QStringLiteral("EMPRESA"), empresa);
        QCampo.setParam(QStringLiteral("EJERCICIO"), ejercicio);
        QCampo.setParam(QStringLiteral("CLAVE"), QString(clave));
        QCampo.setParam(QStringLiteral("PERIODO"), periodo);
        QCampo.setParam(QStringLiteral("CUENTA"), cuenta);
        QCampo.execute();
        importe = QCampo.field(QStringLiteral("IMPORTE")).asFloat();
        QCampo.close();
    } catch (const db::Error&) {
        QCampo.close();
        if (QCampo.transaction().active())
            QCampo.transaction().rollback();
        importe = 0;
    }
    if (QCampo.transaction().active())
        QCampo.transaction().commit();
    return importe;
}

double TDMMemorias::ImporteFormula(int numero) {
    // The lookup uses the formula rows already loaded for the current chapter, by the FORMULA
    // column.
    const int columnaFormula = QFormulas.findField(kFormula)->index();
    const int columnaImporte = QFormulas.findField(kImporte)->index();
    for (int row = 0; row < QFormulas.recordCount(); ++row)
        if (QFormulas.valueAt(row, columnaFormula).toInt() == numero)
            return QFormulas.valueAt(row, columnaImporte).toDouble();
    // When no row matches, the current row's amount is returned instead.
    return QFormulas.valueAt(QFormulas.currentRow(), columnaImporte).toDouble();
}

// Left to right, with no precedence, no parentheses and no numbers of their own: a term is
// combined only with the operator right before it.
double TDMMemorias::EvaluaFormula(int empresa, const PideImporte& pide) {
    const db::Field& sintaxis = QFormulas.field(QStringLiteral("SINTAXIS"));
    const double guardado = QFormulas.field(kImporte).asFloat();
    // A formula with no syntax is a manual one. Without a pide callback it keeps its stored
    // amount, and when pide returns nullopt the stored amount is kept as well.
    if (sintaxis.isNull() || sintaxis.asString().trimmed().isEmpty()) {
        if (!pide)
            return guardado;
        return pide(guardado).value_or(guardado);
    }
    const QString expresion = sintaxis.asString().toUpper().trimmed();
    double resultado = 0;
    QChar anterior = u' ';
    qsizetype p = 0;
    // Example "S1:430+F2": S at position 0 starts a term that runs to the '+', giving period 1 and
    // account "430". The '+' becomes the operator, and F2 adds formula 2's amount. With "-S1:430",
    // the term at position 1 is negated.
    while (p < expresion.size()) {
        const QChar c = expresion[p];
        // A term is S, D, H or F followed by a digit. Any other character, spaces included, only
        // replaces the pending operator, so a space between an operator and a term leaves that
        // term uncombined.
        const bool termino = (c == u'S' || c == u'D' || c == u'H' || c == u'F') &&
                             p + 1 < expresion.size() && expresion[p + 1].isDigit();
        if (!termino) {
            anterior = c;
            ++p;
            continue;
        }
        qsizetype fin = p + 1;
        // A term runs to the next operator, taking in the colon and the account text.
        while (fin < expresion.size() && !operador(expresion[fin]))
            ++fin;
        const QString texto = expresion.mid(p, fin - p);
        double valor = 0;
        if (c == u'F') {
            valor = ImporteFormula(entero(texto.mid(1)));
        } else {
            const qsizetype dosPuntos = texto.indexOf(u':');
            if (dosPuntos < 0)
                throw tributra::Error(
                    QStringLiteral("'%1' no es un número entero válido").arg(texto.mid(1)));
            // The period is the integer between the letter and the colon, and the account is
            // everything after the colon. The letter itself is passed as the procedure's clave.
            valor = ImporteCuenta(empresa, kEjercicio, texto.mid(dosPuntos + 1),
                                  entero(texto.mid(1, dosPuntos - 1)), c);
        }
        // A term at position 0, or right after a single leading character, sets the result instead
        // of combining with it.
        if (p <= 1) {
            resultado = anterior == u'-' ? -valor : valor;
        } else if (anterior == u'+') {
            resultado += valor;
        } else if (anterior == u'-') {
            resultado -= valor;
        } else if (anterior == u'*') {
            resultado *= valor;
        } else if (anterior == u'/') {
            // Dividing by a term worth 0 throws, naming the formula and its expression.
            if (valor == 0)
                throw tributra::Error(QStringLiteral("División por cero en la formula %1: %2")
                                          .arg(QFormulas.field(kFormula).asInteger())
                                          .arg(expresion));
            resultado /= valor;
        }
        anterior = u' ';
        p = fin;
    }
    if (QFormulas.field(QStringLiteral("ABSOLUTO")).asInteger() == 1)
        resultado = std::fabs(resultado);
    const QString condicional = QFormulas.field(QStringLiteral("CONDICIONAL")).asString();
    // CONDICIONAL "+" keeps only results of zero or more, and "-" keeps only zero or less: -5
    // under "+" becomes 0.
    if ((condicional == u"+" && resultado < 0) || (condicional == u"-" && resultado > 0))
        resultado = 0;
    return resultado;
}

void TDMMemorias::calcula(int empresa, const PideImporte& pide) {
    for (int row = 0; row < QFormulas.recordCount(); ++row) {
        // EvaluaFormula reads the current row's fields, so each row is made current before it is
        // edited.
        QFormulas.moveTo(row);
        QFormulas.edit();
        QFormulas.field(kImporte).setAsFloat(EvaluaFormula(empresa, pide));
        QFormulas.post();
    }
}

void TDMMemorias::CalculaCapitulo(const PideImporte& pide) {
    // A pending edit is posted first, so the calculation starts from stored rows.
    if (QFormulas.editing())
        QFormulas.post();
    // If the taxpayer's accounting cannot be opened, the method returns without calculating and
    // without an error.
    if (!DMMain.AbreContabilidad(contribuyente_))
        return;
    Contabilidad cierre(DMMain.DBConta);
    const int actual = QFormulas.currentRow();
    const int empresa = EmpresaContable(kEjercicio);
    try {
        calcula(empresa, pide);
    } catch (...) {
        if (QFormulas.editing())
            QFormulas.cancel();
        throw;
    }
    // The user's formula row is restored when it still exists.
    if (actual >= 0 && actual < QFormulas.recordCount())
        QFormulas.moveTo(actual);
}

bool TDMMemorias::CalculaMemoria(int memoria, const PideImporte& pide) {
    // The result of locate is not checked here; RecalculaMemoria has already checked it through
    // localiza.
    QMaestro.locate(kMemoria, {memoria});
    if (!DMMain.AbreContabilidad(contribuyente_))
        return false;
    Contabilidad cierre(DMMain.DBConta);
    const int empresa = EmpresaContable(kEjercicio);
    // Starts from the current chapter row, or from 0 when there is none. QFormulas is set as
    // QCapitulos's detail, and calcula works on its rows for each chapter moved to.
    for (int capitulo = std::max(QCapitulos.currentRow(), 0); capitulo < QCapitulos.recordCount();
         ++capitulo) {
        QCapitulos.moveTo(capitulo);
        try {
            calcula(empresa, pide);
        } catch (...) {
            if (QFormulas.editing())
                QFormulas.cancel();
            throw;
        }
    }
    return true;
}

QString TDMMemorias::TextoFormula(int numero) {
    double importe = 0;
    try {
        QImporte.close();
        // The stored amount is read from the database for the current chapter, not from the loaded
        // rows.
        QImporte.setParam(kMemoria, QCapitulos.field(kMemoria).variant());
        QImporte.setParam(kCapitulo, QCapitulos.field(kCapitulo).variant());
        QImporte.setParam(kFormula, numero);
        QImporte.execute();
        if (!QImporte.eof())
            importe = QImporte.field(0).asFloat();
        QImporte.close();
    } catch (const db::Error&) {
        QImporte.close();
        if (QImporte.transaction().active())
            QImporte.transaction().rollback();
    }
    if (QImporte.transaction().active())
        QImporte.transaction().commit();
    // The amount is formatted with two decimals and no grouping, then padded on the left with
    // spaces to 13 characters: 1234.5 gives "1234.50" preceded by six spaces.
    return UUtiles::RellenaIzquierda(util::formatFloat(QStringLiteral("##########0.00"), importe),
                                     13, QStringLiteral(" "));
}
