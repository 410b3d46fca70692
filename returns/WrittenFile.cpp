/*
 * Checks the file named by a history row against what was recorded. It reads the bytes again,
 * compares their fingerprint with the stored SHA-256, and does the same for the cover when the row
 * names one. problemaEn is the shared core: each public method reads the file once and passes the
 * bytes in. lee then uses the counts stored in the row, or runs the check again for rows that
 * never stored them.
 */
#include "returns/WrittenFile.h"

#include "returns/CrossCheck.h"
#include "returns/FileCheck.h"
#include "returns/History.h"
#include "util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The bytes of a file written, when it is still there; none when it is gone.
std::optional<QByteArray> contenido(const QString& ruta) {
    QFile fichero(ruta);
    // A file that cannot be opened counts as gone, whether it is missing or just unreadable.
    if (!fichero.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fichero.readAll();
}

} // namespace

QString WrittenFile::problemaDe(const history::Entrada& entrada) {
    return problemaEn(entrada, contenido(entrada.fichero));
}

QString WrittenFile::problemaEn(const history::Entrada& entrada,
                                const std::optional<QByteArray>& bytes) {
    // The first problem found is returned, in this order: the file is missing, the file has
    // changed, then the cover.
    if (!bytes)
        return QStringLiteral("No se encuentra el fichero grabado");
    if (history::huella(*bytes) != entrada.sha256)
        return QStringLiteral("El fichero ha cambiado desde que se grabó");
    // An empty cover path means that no cover was recorded, so nothing about a cover is checked.
    if (!entrada.caratula.isEmpty()) {
        const std::optional<QByteArray> caratula = contenido(entrada.caratula);
        if (!caratula)
            return QStringLiteral("No se encuentra la carátula grabada con el fichero");
        if (history::huella(*caratula) != entrada.sha256Caratula)
            return QStringLiteral("La carátula ha cambiado desde que se grabó");
    }
    return {};
}

WrittenFile::Copia WrittenFile::copia(const std::optional<history::Entrada>& entrada) {
    if (!entrada)
        throw tributra::Error(QStringLiteral("Esta declaración no tiene ningún fichero grabado"));
    // Here a missing file is an error, since there is nothing to show. A file that has changed is
    // still returned, with its problem.
    const std::optional<QByteArray> bytes = contenido(entrada->fichero);
    if (!bytes)
        throw tributra::Error(
            QStringLiteral("No se encuentra el fichero grabado para esta "
                           "declaración el %1: %2")
                .arg(entrada->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                     QDir::toNativeSeparators(entrada->fichero)));
    return {entrada->fichero, *bytes, problemaEn(*entrada, bytes)};
}

WrittenFile WrittenFile::lee(TDMMain& main, const history::Entrada& entrada) {
    const std::optional<QByteArray> bytes = contenido(entrada.fichero);
    // When there is a problem, the counts stay at zero and errores() reports 1.
    if (const QString p = problemaEn(entrada, bytes); !p.isEmpty())
        return {p};
    // A negative errores marks a row whose check was not stored; 0 or more is taken as stored.
    if (entrada.errores >= 0)
        return {{}, entrada.errores, entrada.avisos, entrada.comprobacion};
    // bytes is set here, because an empty problem means the file was read.
    const FileCheck check = checkFile(
        *bytes, contrastesDe(main, entrada.modelo, entrada.contribuyente, entrada.ejercicio));
    return {
        {}, check.errores(), check.avisos(), check.informe(QFileInfo(entrada.fichero).fileName())};
}

QString WrittenFile::resumen() const {
    // A problem takes precedence over the counts.
    return problema.isEmpty() ? cuentaHallazgos(erroresHallados, avisosHallados) : problema;
}
