#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "returns/office/QuarterClose.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDMMain;

// "Cierre de periodo": the models, the period and the taxpayers chosen, the run shown in a
// progress dialog that can be stopped between taxpayers, and its table of results, which
// can be saved as CSV.
class QuarterCloseDialog : public QDialog {
    Q_OBJECT
public:
    QuarterCloseDialog(TDMMain& main, QWidget* parent = nullptr);

    std::vector<QCheckBox*> Modelos;
    QComboBox* CBPeriodo;
    QLineEdit* EContribuyentes;
    QCheckBox* CBCaptura;
    QCheckBox* CBReemplaza;
    QLineEdit* EBorradores; // where each filed return's draft goes; empty for none
    QToolButton* btBorradores; // chooses that folder
    QPushButton* btCierra;
    QPushButton* btGuardaCsv;
    QTableWidget* TResultados;
    QLabel* LResumen; // the run in one line

    // The run of the choices on screen; `sigue` is asked before each taxpayer (the progress
    // dialog's cancel button, or a test's).
    void cierra(const std::function<bool()>& sigue);
    void guardaCsv(const QString& ruta);
    const std::vector<QuarterClose::Resultado>& resultados() const { return resultados_; }

private:
    void muestra();

    TDMMain& main_;
    std::vector<QuarterClose::Resultado> resultados_;
};
