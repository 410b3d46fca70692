/*
 * Writes and reads the rows of T_HISTORIAL that record each file filed. Every read goes through
 * consulta, which selects kColumnas under a condition and binds its values by name. leeFila turns
 * each row into an Entrada, newest first, and ultima, reemplazaria and the lists all build on
 * this. huella gives the lowercase hexadecimal SHA-256 that tells two files apart. anota stamps a
 * new row with its size, hash, id and the earlier ordinary file it replaces before inserting it.
 */
#include "returns/History.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "framework/Prompts.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStringList>

namespace history {

namespace {

// One column list serves both the select and the insert, so the insert's value placeholders must
// stay in this order.
const QString kColumnas = QStringLiteral(
    "ID, CONTRIBUYENTE, MODELO, EJERCICIO, PERIODO, CLASE, FICHERO, MOMENTO, BYTES, SHA256, "
    "CASILLA, IMPORTE, REEMPLAZA, ERRORES, AVISOS, COMPROBACION, CARATULA, SHA256_CARATULA");

// A NULL count becomes -1, and anota writes any negative count back as NULL, so an unknown count
// survives the round trip apart from zero.
int cuenta(const db::Value& valor) {
    return valor.isNull() ? -1 : valor.asInteger();
}

Entrada leeFila(const db::Statement& q) {
    Entrada e;
    e.id = q.field(QStringLiteral("ID")).asInteger();
    e.contribuyente = q.field(QStringLiteral("CONTRIBUYENTE")).asInteger();
    e.modelo = q.field(QStringLiteral("MODELO")).asString();
    e.ejercicio = q.field(QStringLiteral("EJERCICIO")).asInteger();
    e.periodo = q.field(QStringLiteral("PERIODO")).asString();
    const QString clase = q.field(QStringLiteral("CLASE")).asString();
    // An empty class reads as ordinary.
    e.clase = clase.isEmpty() ? u'O' : clase.front();
    e.fichero = q.field(QStringLiteral("FICHERO")).asString();
    e.momento = q.field(QStringLiteral("MOMENTO")).asDateTime();
    e.bytes = q.field(QStringLiteral("BYTES")).asInteger();
    // Both hashes are trimmed because they are compared for equality with huella's text.
    e.sha256 = q.field(QStringLiteral("SHA256")).asString().trimmed();
    e.casilla = q.field(QStringLiteral("CASILLA")).asString();
    e.importe = q.field(QStringLiteral("IMPORTE")).asFloat();
    e.reemplaza = q.field(QStringLiteral("REEMPLAZA")).asInteger();
    e.errores = cuenta(q.field(QStringLiteral("ERRORES")));
    e.avisos = cuenta(q.field(QStringLiteral("AVISOS")));
    e.comprobacion = q.field(QStringLiteral("COMPROBACION")).asString();
    e.caratula = q.field(QStringLiteral("CARATULA")).asString();
    e.sha256Caratula = q.field(QStringLiteral("SHA256_CARATULA")).asString().trimmed();
    return e;
}

// The condition is pasted into the SQL while its values are bound. MOMENTO desc then ID desc puts
// the newest row first even when two share a moment, so callers take front() as the latest.
std::vector<Entrada> consulta(db::Database& database, const QString& donde,
                              const std::vector<std::pair<QString, QVariant>>& parametros) {
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(QStringLiteral("select %1 from T_HISTORIAL where %2 order by MOMENTO desc, ID desc")
                 .arg(kColumnas, donde));
    for (const auto& [nombre, valor] : parametros)
        q.setParam(nombre, valor);
    std::vector<Entrada> filas;
    for (q.execute(); !q.eof(); q.next())
        filas.push_back(leeFila(q));
    q.close();
    t.commit();
    return filas;
}

} // namespace

QString huella(const QByteArray& contenido) {
    // toHex gives lowercase hexadecimal, 64 characters for SHA-256, the form stored in SHA256.
    return QString::fromLatin1(
        QCryptographicHash::hash(contenido, QCryptographicHash::Sha256).toHex());
}

std::optional<Entrada> reemplazaria(db::Database& database, const Entrada& nueva,
                                    const QByteArray& contenido) {
    // Only an ordinary file can replace one; complementary and substitute files never do.
    if (nueva.clase != u'O')
        return std::nullopt;
    std::vector<Entrada> filas;
    try {
        filas = consulta(database,
                         QStringLiteral("CONTRIBUYENTE = :c and MODELO = :m and EJERCICIO = :e "
                                        "and PERIODO = :p and CLASE = 'O'"),
                         {{QStringLiteral("C"), nueva.contribuyente},
                          {QStringLiteral("M"), nueva.modelo},
                          {QStringLiteral("E"), nueva.ejercicio},
                          {QStringLiteral("P"), nueva.periodo}});
    } catch (const tributra::Error&) {
        // A database of an earlier version keeps no history: nothing is known to be replaced,
        // and the user is told after the writing that the history could not be kept.
        return std::nullopt;
    }
    // Only the newest ordinary row is compared. With rows A and then B, bytes equal to A's but not
    // to B's still replace B, while bytes equal to B's replace nothing.
    if (filas.empty() || filas.front().sha256 == huella(contenido))
        return std::nullopt;
    return filas.front();
}

// The moment is shown as day/month/year and time, and the hash is cut to its first 12 digits.
QString yaGrabado(const Entrada& anterior) {
    return QStringLiteral("El modelo %1 del periodo %2 de %3 de este contribuyente ya se grabó el "
                          "%4 (%5, SHA-256 %6)")
        .arg(anterior.modelo, anterior.periodo)
        .arg(anterior.ejercicio)
        .arg(anterior.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
             QDir::toNativeSeparators(anterior.fichero), anterior.sha256.left(12));
}

// Empty for a row without a result box; otherwise "[71] " followed by the formatted amount.
QString resultado(const Entrada& entrada) {
    return entrada.casilla.isEmpty()
               ? QString()
               : QStringLiteral("[%1] %2").arg(entrada.casilla, util::formatAmount(entrada.importe));
}

QString resumen(const std::optional<Entrada>& entrada) {
    if (!entrada)
        return QStringLiteral("Ningún fichero grabado para esta declaración");
    QStringList partes{entrada->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                       nombreClase(entrada->clase)};
    if (!entrada->casilla.isEmpty())
        partes << resultado(*entrada);
    partes << QStringLiteral("SHA-256 ") + entrada->sha256.left(12) + QChar(0x2026);
    return QStringLiteral("Último fichero grabado: ") + partes.join(QStringLiteral(", "));
}

QChar claseDeTipo(int tipo) {
    // Any other tipo, 0 included, is ordinary.
    return tipo == 1 ? u'C' : tipo == 2 ? u'S' : u'O';
}

QString nombreClase(QChar clase) {
    switch (clase.unicode()) {
    case u'C': return QStringLiteral("complementaria");
    case u'S': return QStringLiteral("sustitutiva");
    // Any class other than C or S, including an unset one, is named ordinary.
    default: return QStringLiteral("ordinaria");
    }
}

QString clase(const Entrada& entrada) {
    return nombreClase(entrada.clase) +
           (entrada.reemplaza ? QStringLiteral(", reemplaza") : QString());
}

Entrada anota(db::Database& database, Entrada entrada, const QByteArray& contenido) {
    // A replaced file found in the database overrides the caller's reemplaza; when none is found,
    // the caller's value stays.
    if (const auto anterior = reemplazaria(database, entrada, contenido))
        entrada.reemplaza = anterior->id;
    entrada.momento = QDateTime::currentDateTime();
    entrada.bytes = contenido.size();
    entrada.sha256 = huella(contenido);
    db::Transaction t(database);
    db::Statement q(database, t);
    // The id is taken from the GEN_HISTORIAL generator inside the same transaction as the insert,
    // so the returned Entrada carries the id the row was stored with.
    q.setSql(QStringLiteral("select gen_id(GEN_HISTORIAL, 1) from RDB$DATABASE"));
    q.execute();
    entrada.id = q.field(0).asInteger();
    q.close();
    q.setSql(QStringLiteral("insert into T_HISTORIAL (%1) values (:id, :contribuyente, :modelo, "
                            ":ejercicio, :periodo, :clase, :fichero, :momento, :bytes, :sha256, "
                            ":casilla, :importe, :reemplaza, :errores, :avisos, :comprobacion, "
                            ":caratula, :sha256_caratula)")
                 .arg(kColumnas));
    q.setParam(QStringLiteral("ID"), entrada.id);
    q.setParam(QStringLiteral("CONTRIBUYENTE"), entrada.contribuyente);
    q.setParam(QStringLiteral("MODELO"), entrada.modelo);
    q.setParam(QStringLiteral("EJERCICIO"), entrada.ejercicio);
    q.setParam(QStringLiteral("PERIODO"), entrada.periodo);
    q.setParam(QStringLiteral("CLASE"), QString(entrada.clase));
    // The file path is cut to 255 characters, as is the cover path below.
    q.setParam(QStringLiteral("FICHERO"), entrada.fichero.left(255));
    q.setParam(QStringLiteral("MOMENTO"), entrada.momento);
    q.setParam(QStringLiteral("BYTES"), entrada.bytes);
    q.setParam(QStringLiteral("SHA256"), entrada.sha256);
    q.setParam(QStringLiteral("CASILLA"), entrada.casilla.isEmpty() ? QVariant() : entrada.casilla);
    q.setParam(QStringLiteral("IMPORTE"), entrada.importe);
    // Zero, meaning nothing replaced, is stored as NULL and not as an id.
    q.setParam(QStringLiteral("REEMPLAZA"), entrada.reemplaza ? QVariant(entrada.reemplaza) : QVariant());
    const auto nulo = [](const QString& texto) {
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    };
    q.setParam(QStringLiteral("ERRORES"), entrada.errores < 0 ? QVariant() : entrada.errores);
    q.setParam(QStringLiteral("AVISOS"), entrada.avisos < 0 ? QVariant() : entrada.avisos);
    q.setParam(QStringLiteral("COMPROBACION"), nulo(entrada.comprobacion));
    q.setParam(QStringLiteral("CARATULA"), nulo(entrada.caratula.left(255)));
    q.setParam(QStringLiteral("SHA256_CARATULA"), nulo(entrada.sha256Caratula));
    q.execute();
    t.commit();
    return entrada;
}

void anotaEscrito(framework::Prompts& prompts, db::Database& database, const Entrada& entrada,
                  const QByteArray& contenido) {
    try {
        // A failure to store the row is reported and swallowed, so the filing that called it still
        // counts as done.
        anota(database, entrada, contenido);
    } catch (const tributra::Error& e) {
        prompts.error(QStringLiteral("El fichero se ha grabado, pero no se ha podido anotar en "
                                     "el historial de presentaciones:\n") +
                      e.message());
    }
}

// An empty model or a year of 0 leaves that filter out, so lista(db, 5) lists every file of
// taxpayer 5.
std::vector<Entrada> lista(db::Database& database, int contribuyente, const QString& modelo,
                           int ejercicio) {
    QString donde = QStringLiteral("CONTRIBUYENTE = :c");
    std::vector<std::pair<QString, QVariant>> parametros{{QStringLiteral("C"), contribuyente}};
    if (!modelo.isEmpty()) {
        donde += QStringLiteral(" and MODELO = :m");
        parametros.emplace_back(QStringLiteral("M"), modelo);
    }
    if (ejercicio) {
        donde += QStringLiteral(" and EJERCICIO = :e");
        parametros.emplace_back(QStringLiteral("E"), ejercicio);
    }
    return consulta(database, donde, parametros);
}

// Every taxpayer's files of one model and year, newest first.
std::vector<Entrada> delModelo(db::Database& database, const QString& modelo, int ejercicio) {
    return consulta(database, QStringLiteral("MODELO = :m and EJERCICIO = :e"),
                    {{QStringLiteral("M"), modelo}, {QStringLiteral("E"), ejercicio}});
}

std::optional<Entrada> ultima(db::Database& database, int contribuyente, const QString& modelo,
                              int ejercicio, const QString& periodo) {
    // Any class counts here, unlike in reemplazaria. Also unlike it, an error from the query is
    // not caught and reaches the caller.
    auto filas = consulta(database,
                          QStringLiteral("CONTRIBUYENTE = :c and MODELO = :m and EJERCICIO = :e "
                                         "and PERIODO = :p"),
                          {{QStringLiteral("C"), contribuyente},
                           {QStringLiteral("M"), modelo},
                           {QStringLiteral("E"), ejercicio},
                           {QStringLiteral("P"), periodo}});
    if (filas.empty())
        return std::nullopt;
    return filas.front();
}

} // namespace history
