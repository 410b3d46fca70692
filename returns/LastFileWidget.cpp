/*
 * A label that shows the last history row for the key of the return on screen, with the check's
 * summary of that file. It redraws when the record changes row or state, or when a key field is
 * edited. The key comes from the caller's Clave function: clave() drops a key without a taxpayer
 * or a chosen period, ultimo() looks it up, and muestra() renders it.
 */
#include "returns/LastFileWidget.h"

#include "config/TDMMain.h"
#include "db/DataSet.h"
#include "returns/WrittenFile.h"
#include "returns/Periods.h"
#include "util/Error.h"

#include <QDir>

LastFileWidget::LastFileWidget(TDMMain& main, db::DataSet& registro,
                             const QStringList& camposClave, Clave clave, QWidget* parent)
    : QLabel(parent), main_(main), clave_(std::move(clave)) {
    setObjectName(QStringLiteral("LUltimoFichero"));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::stateChanged})
        connect(&registro, signal, this, [this] { muestra(); });
    // Edits to fields not named in camposClave leave the label as it is.
    connect(&registro, &db::DataSet::fieldChanged, this, [this, camposClave](db::Field* f) {
        if (f && camposClave.contains(f->name()))
            muestra();
    });
    muestra();
}

std::optional<history::Entrada> LastFileWidget::clave() const {
    // A taxpayer of 0 counts as none.
    std::optional<history::Entrada> clave = clave_();
    // A key whose period is yet to be chosen (none, "00", "0") has no file.
    if (!clave || !clave->contribuyente || clave->periodo.isEmpty() ||
        periods::ninguno(clave->periodo))
        return std::nullopt;
    return clave;
}

std::optional<history::Entrada> LastFileWidget::ultimo() const {
    const std::optional<history::Entrada> c = clave();
    return c ? history::ultima(main_.Database, c->contribuyente, c->modelo, c->ejercicio,
                               c->periodo)
             : std::nullopt;
}

void LastFileWidget::muestra() {
    // The tool tip is cleared first, so an earlier file's path never stays under a key that has no
    // file.
    setToolTip(QString());
    if (!clave()) {
        clear();
        return;
    }
    try {
        const auto ultimo = this->ultimo();
        if (!ultimo) {
            // resumen is given the empty optional and writes the text for no file, and the tool
            // tip stays empty.
            setText(history::resumen(ultimo));
            return;
        }
        // The check's summary and its report both come from WrittenFile::lee on the row found.
        const WrittenFile grabado = WrittenFile::lee(main_, *ultimo);
        setText(history::resumen(ultimo) + QStringLiteral("; comprobación: ") + grabado.resumen());
        setToolTip(QDir::toNativeSeparators(ultimo->fichero) + u'\n' + ultimo->sha256 +
                   (grabado.informe.isEmpty() ? QString() : u'\n' + grabado.informe));
    } catch (const tributra::Error&) {
        // A database of an earlier version keeps no history; returns are filed all the same.
        setText(QStringLiteral("Sin historial de presentaciones"));
    }
}
