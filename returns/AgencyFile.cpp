/*
 * Copies a return's file into the agency's folder for its model and year and builds what the user
 * is told about it. `escribe` replaces a file in one step, `directorio` and `nombreCopia` give the
 * folder and the taxpayer's file name, and `copia` puts the file there. A failed copy is reported,
 * not raised. `grabada` and `ficheros` then list every file written and the check's count and
 * findings.
 */
#include "returns/AgencyFile.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "framework/Prompts.h"
#include "platform/FileCopy.h"
#include "platform/SafeFileName.h"
#include "platform/WindowsPaths.h"
#include "returns/Filing.h"

#include <QDir>
#include <QSaveFile>

namespace agency {

bool escribe(const QString& ruta, const QByteArray& bytes) {
    QSaveFile file(ruta);
    // QSaveFile writes to a temporary file, and only `commit` puts it at `ruta`. A short write
    // stops the chain before `commit`, so an earlier file at `ruta` stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString directorio(const QString& modelo, int ejercicio) {
    return platform::nativePath(QStringLiteral("c:\\aeat\\%1_%2").arg(modelo).arg(ejercicio));
}

QString copia(framework::Prompts& prompts, const QString& ruta, const QString& destino,
              const QString& nombre) {
    // The result of mkdir is not checked: a folder that already exists is fine, and `replaceFile`
    // below is what reports a failure.
    QDir().mkdir(destino); // only the last level: the agency's own folder must be there
    const QString copia = QDir(destino).filePath(nombre);
    const QString fallo = platform::replaceFile(ruta, copia);
    if (!fallo.isEmpty())
        prompts.information(QStringLiteral("No se ha podido copiar el archivo en :") +
                            QDir::toNativeSeparators(destino) + u'\n' + fallo);
    // The copy's path is returned even when the copy failed and the user was told so.
    return copia;
}

QString nombreCopia(db::Database& database, int contribuyente, const QString& cola) {
    db::Transaction lectura(database);
    db::Statement q(database, lectura);
    q.setSql(QStringLiteral("select APELLIDOS from T_CONTRIBUYENTES where CONTRIBUYENTE = :c"));
    q.setParam(QStringLiteral("C"), contribuyente);
    q.execute();
    // A taxpayer missing from the register gives an empty surname, so the name is "_" followed by
    // `cola` alone.
    const QString apellidos = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    lectura.commit();
    return nombreCopia(apellidos, cola);
}

QString nombreCopia(const QString& apellidos, const QString& cola) {
    return platform::safeFileName(apellidos.trimmed() + u'_' + cola);
}

QString grabada(const Filing& filing) {
    return QStringLiteral("Declaración grabada para su validación/presentacion\nEn : ") +
           QDir::toNativeSeparators(filing.fichero()) + ficheros(filing);
}

QString ficheros(const Filing& filing) {
    QString texto;
    const auto linea = [&texto](const char* que, const QString& ruta) {
        texto +=
            QStringLiteral("\n%1 : %2").arg(QString::fromUtf8(que), QDir::toNativeSeparators(ruta));
    };
    // The working file is listed only when it differs from the agency's file, so the same path is
    // not shown twice.
    if (filing.fichero() != filing.ruta)
        linea("Fichero de trabajo", filing.ruta);
    if (!filing.entrada.caratula.isEmpty())
        linea("Carátula", filing.entrada.caratula);
    for (const QString& lote : filing.lote)
        linea("Lote", lote);
    texto += QStringLiteral("\nComprobación del fichero: ") + filing.check.cuenta();
    for (const QString& hallazgo : filing.check.lineas())
        texto += QStringLiteral("\n  ") + hallazgo;
    return texto;
}

} // namespace agency
