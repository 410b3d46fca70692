#include "returns/AgencyFile.h"

#include "framework/Prompts.h"
#include "platform/FileCopy.h"
#include "returns/FileCheck.h"
#include "platform/WindowsPaths.h"

#include <QDir>
#include <QSaveFile>

namespace agency {

bool escribe(const QString& ruta, const QByteArray& bytes) {
    QSaveFile file(ruta);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString directorio(const QString& modelo, int ejercicio) {
    return platform::nativePath(QStringLiteral("c:\\aeat\\%1_%2").arg(modelo).arg(ejercicio));
}

QString copia(framework::Prompts& prompts, const QString& ruta, const QString& destino,
              const QString& nombre) {
    QDir().mkdir(destino); // only the last level: the agency's own folder must be there
    const QString copia = QDir(destino).filePath(nombre);
    const QString fallo = platform::replaceFile(ruta, copia);
    if (!fallo.isEmpty())
        prompts.information(QStringLiteral("No se ha podido copiar el archivo en :") +
                            QDir::toNativeSeparators(destino) + u'\n' + fallo);
    return copia;
}

QString grabada(const QString& destino, const QByteArray& bytes,
                std::span<const Contraste> contrastes) {
    return QStringLiteral("Declaración grabada para su validación/presentacion\nEn : ") +
           QDir::toNativeSeparators(destino) + QStringLiteral("\nComprobación del fichero: ") +
           checkFile(bytes, contrastes).cuenta();
}

std::optional<QString> archiva(framework::Prompts& prompts, const QString& ruta,
                               const QByteArray& bytes, const QString& modelo, int ejercicio,
                               const QString& nombre, std::span<const Contraste> contrastes) {
    if (!escribe(ruta, bytes)) {
        prompts.information(
            QStringLiteral("No se puede crear el fichero de impresión MOD%1.TXT").arg(modelo));
        prompts.information(QStringLiteral("Error en la grabación de archivo"));
        return std::nullopt;
    }
    const QString destino = copia(prompts, ruta, directorio(modelo, ejercicio), nombre);
    prompts.information(grabada(destino, bytes, contrastes));
    return destino;
}

} // namespace agency
