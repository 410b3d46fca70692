#include "returns/NothingToShow.h"

tributra::Error nothingToShow(const QString& modelo, int contribuyente, const QString& periodo) {
    return tributra::Error(
        QStringLiteral("No hay modelo %1 del contribuyente %2%3 que mostrar")
            .arg(modelo)
            .arg(contribuyente)
            .arg(periodo.isEmpty() ? QString()
                                   : QStringLiteral(" para el periodo %1").arg(periodo)));
}
