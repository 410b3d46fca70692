/*
 * A label that shows the history's last file for the key that clave_ gives. It reads the key and
 * the history again whenever the current row or the dataset's state changes, and whenever one of
 * the named key fields changes, so it follows edits before the record is saved.
 */
#include "returns/UltimoFichero.h"

#include "db/DataSet.h"
#include "returns/Periods.h"
#include "util/Error.h"

#include <QDir>

UltimoFichero::UltimoFichero(db::Database& database, db::DataSet& registro,
                             const QStringList& camposClave, Clave clave, QWidget* parent)
    : QLabel(parent), database_(database), clave_(std::move(clave)) {
    setObjectName(QStringLiteral("LUltimoFichero"));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::stateChanged})
        connect(&registro, signal, this, [this] { muestra(); });
    connect(&registro, &db::DataSet::fieldChanged, this, [this, camposClave](db::Field* f) {
        // A null field, or a field outside camposClave, leaves the label as it is.
        if (f && camposClave.contains(f->name()))
            muestra();
    });
    muestra();
}

void UltimoFichero::muestra() {
    // The tool tip is cleared first, so an old path does not remain after a key with no file or
    // after an error.
    setToolTip(QString());
    const std::optional<historial::Entrada> clave = clave_();
    // A key whose period is yet to be chosen (none, "00", "0") has no file.
    if (!clave || !clave->contribuyente || clave->periodo.isEmpty() ||
        periods::ninguno(clave->periodo)) {
        clear();
        return;
    }
    try {
        // resumen is given the entry even when it is empty, and the path and hash are added only
        // when there is one.
        const auto ultimo = historial::ultima(database_, clave->contribuyente, clave->modelo,
                                              clave->ejercicio, clave->periodo);
        setText(historial::resumen(ultimo));
        if (ultimo)
            setToolTip(QDir::toNativeSeparators(ultimo->fichero) + u'\n' + ultimo->sha256);
    } catch (const tributra::Error&) {
        // A database of an earlier version keeps no history; returns are filed all the same.
        setText(QStringLiteral("Sin historial de presentaciones"));
    }
}
