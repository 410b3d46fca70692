#include "returns/UltimoFichero.h"

#include "returns/Periods.h"
#include "util/Error.h"

#include <QDir>

UltimoFichero::UltimoFichero(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("LUltimoFichero"));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
}

void UltimoFichero::muestra(db::Database& database,
                            const std::optional<historial::Entrada>& clave) {
    setToolTip(QString());
    // A key whose period is yet to be chosen (none, "00", "0") has no file.
    if (!clave || !clave->contribuyente || clave->periodo.isEmpty() ||
        periods::ninguno(clave->periodo)) {
        clear();
        return;
    }
    try {
        const auto ultimo = historial::ultima(database, clave->contribuyente, clave->modelo,
                                              clave->ejercicio, clave->periodo);
        setText(historial::resumen(ultimo));
        if (ultimo)
            setToolTip(QDir::toNativeSeparators(ultimo->fichero) + u'\n' + ultimo->sha256);
    } catch (const tributra::Error&) {
        // A database of an earlier version keeps no history; returns are filed all the same.
        setText(QStringLiteral("Sin historial de presentaciones"));
    }
}
