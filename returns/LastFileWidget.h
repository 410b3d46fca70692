#pragma once

#include "returns/History.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <optional>

class TDMMain;
namespace db {
class DataSet;
}

// The last file written for the key of the return on screen, in one line, with what the check
// finds in it ("0 errores, 3 avisos"); its path, SHA-256 and findings whole in the tool tip. It follows the record: another row, another state, or a
// key field typed.
class LastFileWidget : public QLabel {
    Q_OBJECT
public:
    // The return on screen as a row of the history; nothing when no record is.
    using Clave = std::function<std::optional<history::Entrada>()>;

    LastFileWidget(TDMMain& main, db::DataSet& registro, const QStringList& camposClave,
                  Clave clave, QWidget* parent = nullptr);

    // Read again, as after a file was written.
    void muestra();
    // The history's last row for the key on screen; none when the return has no file yet.
    std::optional<history::Entrada> ultimo() const;

private:
    std::optional<history::Entrada> clave() const;

    TDMMain& main_;
    Clave clave_;
};
