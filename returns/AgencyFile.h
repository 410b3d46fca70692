#pragma once

#include <QByteArray>
#include <QString>

struct Filing;

namespace db {
class Database;
}
namespace framework {
class Prompts;
}

// How every return's file reaches the agency's folder.
namespace agency {

// `bytes` written to `ruta` aside and renamed into place: a failed write leaves no half file
// behind. False when it could not be written.
[[nodiscard]] bool escribe(const QString& ruta, const QByteArray& bytes);

// The agency's folder of a model and year, "c:\aeat\347_2018", as this machine names it.
QString directorio(const QString& modelo, int ejercicio);

// The file at `ruta` copied over `nombre` in `destino` (its last level made when missing).
// A failed copy is told ("No se ha podido copiar el archivo en :") and does not fail the
// filing: the file stays in the working folder. Returns the copy's path.
QString copia(framework::Prompts& prompts, const QString& ruta, const QString& destino,
              const QString& nombre);

// The name of a taxpayer's file in the agency's folder: its trimmed surname, "_" and
// `cola` ("1T.303", "0A.347"), made safe as a file name: a surname may hold a slash
// ("PEREZ S/A") or dots.
QString nombreCopia(const QString& apellidos, const QString& cola);
// The same for the taxpayer `contribuyente`, its surname read from the register.
QString nombreCopia(db::Database& database, int contribuyente, const QString& cola);

// What the user is told of a file written: where the agency's file went, then `ficheros`.
QString grabada(const Filing& filing);
// Below what a model says of its file written: every other file written beside it (the
// working folder's, the cover, the batch copies) and what the check found, each finding on
// a line.
QString ficheros(const Filing& filing);

} // namespace agency
