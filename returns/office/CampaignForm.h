#pragma once

#include "returns/office/Campaign.h"

#include <QWidget>

class FormManager;
class QCheckBox;
class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

// "Campaña": a model and period, and every taxpayer who files it with the state of its
// return, coloured by state and sortable by any column, the totals below; a double click
// opens the return.
class CampaignForm : public QWidget {
    Q_OBJECT
public:
    explicit CampaignForm(FormManager& manager);

    QComboBox* CBModelo;
    QComboBox* CBPeriodo;
    QCheckBox* CBTodos;
    QTableView* DBGMain;
    QLabel* LTotales;

    // The list read again from the database.
    void Actualiza();
    // The return of the row's taxpayer opened in its model's window.
    void Abre(int fila);

private:
    void periodos();

    FormManager& manager_;
    QStandardItemModel* datos_;
    QSortFilterProxyModel* orden_;
    std::vector<Campaign::Fila> filas_;
};
