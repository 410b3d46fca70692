#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;
class TDMMain;

// "Historial de presentaciones" of one taxpayer: every file written for the agency, the
// newest first, of one model or year when chosen.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(TDMMain& main, int contribuyente, const QString& nombre,
                  QWidget* parent = nullptr);

    QComboBox* CBModelo;
    QComboBox* CBEjercicio;
    QTableWidget* TFicheros;

    void Actualiza();

private:
    TDMMain& main_;
    int contribuyente_;
};
