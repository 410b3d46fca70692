/*
 * Rereads a stored return's file and checks it. The check runs only when the file still opens and
 * its hash matches the one recorded at writing. Otherwise it returns just the reason and no check.
 */
#include "returns/FicheroGrabado.h"

#include "returns/CrossCheck.h"
#include "returns/Historial.h"

#include <QFile>

FicheroGrabado FicheroGrabado::lee(TDMMain& main, const historial::Entrada& entrada) {
    QFile fichero(entrada.fichero);
    if (!fichero.open(QIODevice::ReadOnly))
        return {QStringLiteral("No se encuentra el fichero grabado"), {}};
    const QByteArray bytes = fichero.readAll();
    if (historial::huella(bytes) != entrada.sha256)
        return {QStringLiteral("El fichero ha cambiado desde que se grabó"), {}};
    return {{}, checkFile(bytes, contrastesDe(main, entrada.modelo, entrada.contribuyente))};
}
