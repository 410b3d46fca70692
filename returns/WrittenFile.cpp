#include "returns/WrittenFile.h"

#include "returns/CrossCheck.h"
#include "returns/History.h"

#include <QFile>

WrittenFile WrittenFile::lee(TDMMain& main, const history::Entrada& entrada) {
    QFile fichero(entrada.fichero);
    if (!fichero.open(QIODevice::ReadOnly))
        return {QStringLiteral("No se encuentra el fichero grabado"), {}};
    const QByteArray bytes = fichero.readAll();
    if (history::huella(bytes) != entrada.sha256)
        return {QStringLiteral("El fichero ha cambiado desde que se grabó"), {}};
    return {{}, checkFile(bytes, contrastesDe(main, entrada.modelo, entrada.contribuyente))};
}
