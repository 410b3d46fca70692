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
namespace historial {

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
};

// The kind of an informative return's TIPO: 1 complementary, 2 substitute, else ordinary.
QChar claseDeTipo(int tipo);

// "ordinaria", "complementaria", "sustitutiva".
QString nombreClase(QChar clase);

// The row of a file written now with `contenido`: its size and SHA-256 taken from it.
Entrada anota(db::Database& database, Entrada entrada, const QByteArray& contenido);
// The same after a file was written: a row that cannot be stored (a database of an earlier
// version without the history) does not undo the filing; the user is told.
void anotaEscrito(framework::Prompts& prompts, db::Database& database, const Entrada& entrada,
                  const QByteArray& contenido);

// A taxpayer's files, the newest first; of one model or year when given.
std::vector<Entrada> lista(db::Database& database, int contribuyente, const QString& modelo = {},
                           int ejercicio = 0);

// The last file written for the key, if any.
std::optional<Entrada> ultima(db::Database& database, int contribuyente, const QString& modelo,
                              int ejercicio, const QString& periodo);

} // namespace historial
