#pragma once

#include "returns/Historial.h"

#include <QLabel>

#include <optional>

// The last file written for the key of the return on screen, in one line; its path and
// SHA-256 whole in the tool tip.
class UltimoFichero : public QLabel {
    Q_OBJECT
public:
    explicit UltimoFichero(QWidget* parent = nullptr);

    // `clave`: the return on screen as a row of the history; nothing when no record is.
    void muestra(db::Database& database, const std::optional<historial::Entrada>& clave);
};
