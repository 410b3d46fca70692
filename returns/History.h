#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace framework {
class Prompts;
}

// What was filed: a row for every file of a return written for the agency, so that the one
// presented can be told among copies (its SHA-256) and a second ordinary file for the same
// key is noticed.
namespace history {

struct Entrada {
    int id = 0;
    int contribuyente = 0;
    QString modelo;
    int ejercicio = 0;
    QString periodo; // "1T", "03", "0A" for a return of the year
    QChar clase;     // 'O' ordinary, 'C' complementary, 'S' substitute
    QString fichero; // where the agency's copy went
    QDateTime momento;
    qint64 bytes = 0;
    QString sha256;  // hexadecimal, lower case
    QString casilla; // the result's box, "71"; empty for a return without one
    double importe = 0;
    int reemplaza = 0; // the earlier ordinary file it replaces, when the user said so
    // What the check found in the bytes as they were written: how many errors and warnings
    // (-1 for a row of before the history kept them) and its report, empty when it found
    // nothing.
    int errores = -1;
    int avisos = -1;
    QString comprobacion;
    // The cover written before the records and its SHA-256; empty for a return without one.
    QString caratula;
    QString sha256Caratula;
};

// The SHA-256 of a file's bytes, as the history keeps it: hexadecimal, lower case.
QString huella(const QByteArray& contenido);

// The kind of an informative return's TIPO: 1 complementary, 2 substitute, else ordinary.
QChar claseDeTipo(int tipo);

// "ordinaria", "complementaria", "sustitutiva".
QString nombreClase(QChar clase);
// The kind of a file written, and whether it replaced an earlier one: "ordinaria, reemplaza".
QString clase(const Entrada& entrada);

// The result a file declared, "[71] -1.234,56"; empty for a return without one.
QString resultado(const Entrada& entrada);
// A file of the history in one line, as a return's window shows the last one of its key:
// "Último fichero grabado: 13/12/2026 11:02, ordinaria, [71] 1.234,56, SHA-256 3f2a9c0b1d4e…".
QString resumen(const std::optional<Entrada>& entrada);

// The earlier ordinary file that writing `contenido` for the key of `nueva` would replace:
// the last ordinary one of the key, when `nueva` is ordinary too and its bytes differ (the same
// file written again replaces nothing).
std::optional<Entrada> reemplazaria(db::Database& database, const Entrada& nueva,
                                    const QByteArray& contenido);
// The question or refusal about it: "El modelo 303 del periodo 1T de 2018 ya se grabó el ...".
QString yaGrabado(const Entrada& anterior);
// The row of a file written now with `contenido`: its size and SHA-256 taken from it (its
// cover's SHA-256 the caller gives, with what the check found); an ordinary file that
// replaces an earlier one of its key names it in `reemplaza`.
Entrada anota(db::Database& database, Entrada entrada, const QByteArray& contenido);
// The same after a file was written: a row that cannot be stored (a database of an earlier
// version without the history) does not undo the filing; the user is told.
void anotaEscrito(framework::Prompts& prompts, db::Database& database, const Entrada& entrada,
                  const QByteArray& contenido);

// A taxpayer's files, the newest first; of one model or year when given.
std::vector<Entrada> lista(db::Database& database, int contribuyente, const QString& modelo = {},
                           int ejercicio = 0);

// Every file of a model and year, of every taxpayer, the newest first.
std::vector<Entrada> delModelo(db::Database& database, const QString& modelo, int ejercicio);

// The last file written for the key, if any.
std::optional<Entrada> ultima(db::Database& database, int contribuyente, const QString& modelo,
                              int ejercicio, const QString& periodo);

} // namespace history
