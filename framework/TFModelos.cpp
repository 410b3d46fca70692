#include "framework/TFModelos.h"

#include "framework/TDBNavigatorVC.h"

#include <QToolBar>
#include <QToolButton>

TFModelos::TFModelos(FormManager& manager, TDMBase& module, QWidget* parent)
    : MaintenanceForm(manager, module, parent) {
    NavMain->setVisibleButtons(TDBNavigatorVC::returnButtons());
    PEMain->setEnabled(false);
}

QToolButton* TFModelos::botonBarra(const QString& name, const QString& text,
                                   QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(hint);
    TBMain->addWidget(button);
    return button;
}
