/*
 * Builds the return form, whose navigator shows only the return buttons. Dropping an edit goes
 * through the navigator's Cancel button, the same path as a click. When the form shows with no
 * edit under way, the card's panel is made read-only.
 */
#include "framework/TFModelos.h"

#include "framework/Prompts.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TDMBase.h"
#include "framework/TEditControl.h"

#include <QToolBar>
#include <QToolButton>

TFModelos::TFModelos(FormManager& manager, TDMBase& module, QWidget* parent)
    : MaintenanceForm(manager, module, parent) {
    NavMain->setVisibleButtons(TDBNavigatorVC::returnButtons());
}

bool TFModelos::descartaEdicion() {
    // With nothing being edited there is nothing to lose.
    if (!module().QMaestro.editing())
        return true;
    if (!prompts().question(QStringLiteral("Se está editando una declaración en esta ventana. "
                                           "¿Descarta lo que no ha guardado y abre la elegida?"),
                            QStringLiteral("Confirmación...")))
        return false;
    // The edit is dropped as the Cancel button would drop it.
    NavMain->BtnClick(TDBNavigatorVC::Button::Cancel);
    return true;
}

void TFModelos::soloConsulta() {
    // Only a stored record in edit is cancelled; a record in Insert stays to be filled in.
    if (module().QMaestro.state() == db::DataSet::State::Edit)
        NavMain->BtnClick(TDBNavigatorVC::Button::Cancel);
}

// The card's boxes and buttons are all there once the model's form is built.
void TFModelos::showEvent(QShowEvent* event) {
    MaintenanceForm::showEvent(event);
    if (!CEMain->editando())
        CEMain->soloLectura(true);
}

QToolButton* TFModelos::botonBarra(const QString& name, const QString& text,
                                   QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(hint);
    // Each button goes on the end of the main tool bar, after the navigator.
    TBMain->addWidget(button);
    return button;
}
