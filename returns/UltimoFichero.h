#pragma once

#include "returns/Historial.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class DataSet;
}

// The last file written for the key of the return on screen, in one line; its path and
// SHA-256 whole in the tool tip. It follows the record: another row, another state, or a
// key field typed.
class UltimoFichero : public QLabel {
    Q_OBJECT
public:
    // The return on screen as a row of the history; nothing when no record is.
    using Clave = std::function<std::optional<historial::Entrada>()>;

    UltimoFichero(db::Database& database, db::DataSet& registro, const QStringList& camposClave,
                  Clave clave, QWidget* parent = nullptr);

    // Read again, as after a file was written.
    void muestra();

private:
    db::Database& database_;
    Clave clave_;
};
