#pragma once

#include "memoria/TDMMemorias.h"

#include <QDialog>

class QLineEdit;

// "Formula manual": the amount of a formula without syntax, typed each time its chapter is
// calculated.
class TdlgFManual : public QDialog {
    Q_OBJECT
public:
    TdlgFManual(TDMMemorias& dm, double guardado, QWidget* parent = nullptr);

    // The amount typed, the decimal comma read.
    double importe() const;
    // How a calculation run from `parent` asks for manual amounts: with this dialog over it.
    // Handed to that one calculation only, it never outlives the window.
    static TDMMemorias::PideImporte pregunta(TDMMemorias& dm, QWidget* parent);

    QLineEdit* EImporte;
};
