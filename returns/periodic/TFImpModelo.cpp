/*
 * A dialog that shows a listing's conditions, read only. It shows the model in large bold type,
 * then the taxpayer, period and year, and offers a check for an additional copy. OK accepts and
 * Cancel rejects.
 */
#include "returns/periodic/TFImpModelo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read-only and out of the focus chain, so tabbing skips these fields and focus stays on OK.
QLineEdit* soloLectura(const QString& texto) {
    auto* edit = new QLineEdit(texto);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TFImpModelo::TFImpModelo(const PeriodicReturn::CondicionesListado& condiciones, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FImpModelo"));
    setWindowTitle(QStringLiteral("Condiciones del listado"));
    lModelo = new QLabel(condiciones.modelo);
    QFont grande = lModelo->font();
    // Twice the label's default point size, for the model's name.
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    lModelo->setFont(grande);
    EPagador = soloLectura(condiciones.contribuyente);
    EPagador->setMinimumWidth(320);
    EPeriodo = soloLectura(condiciones.periodo);
    EEjercicio = soloLectura(QString::number(condiciones.ejercicio));
    CBCopia = new QCheckBox(QStringLiteral("Copia adicional para el interesado"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Contribuyente"), EPagador);
    form->addRow(QStringLiteral("Periodo"), EPeriodo);
    form->addRow(QStringLiteral("Ejercicio"), EEjercicio);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // As the default button, OK is what Enter triggers.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lModelo);
    layout->addLayout(form);
    layout->addWidget(CBCopia);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
}
