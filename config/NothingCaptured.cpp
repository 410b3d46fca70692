/*
 * Builds the error a capture command raises when nothing came in; an empty `nadaQue` gives two
 * possible causes, and a non-empty one adds a third naming what the books lack.
 */
#include "config/NothingCaptured.h"

tributra::Error nothingCaptured(int contribuyente, const QString& nadaQue) {
    const QString porQue = nadaQue.isEmpty()
                               ? QStringLiteral(" o no se ha podido abrir")
                               : QStringLiteral(", no se ha podido abrir o no tiene ") + nadaQue;
    return tributra::Error(
        QStringLiteral("No se ha capturado nada: el contribuyente %1 no tiene fichero enlace "
                       "contable%2")
            .arg(contribuyente)
            .arg(porQue));
}
