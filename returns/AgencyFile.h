#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

struct Contraste;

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

// What the user is told of a file written and copied to `destino`: where it went, and how
// many errors and warnings the check finds in its bytes (`contrastes` those of a return of
// the year against its quarters).
QString grabada(const QString& destino, const QByteArray& bytes,
                std::span<const Contraste> contrastes = {});

// A return's records written over the print file `ruta` and copied into the agency's folder
// of `modelo` and `ejercicio` as `nombre`; the user told where the copy went and what the
// check finds in it, or that the print file could not be written (nothing returned).
std::optional<QString> archiva(framework::Prompts& prompts, const QString& ruta,
                               const QByteArray& bytes, const QString& modelo, int ejercicio,
                               const QString& nombre, std::span<const Contraste> contrastes = {});

} // namespace agency
