#pragma once

#include "framework/MaintenanceForm.h"

#include <QStyle>

class QToolButton;

// The form of a return: the record card alone, read-only until a record is edited, and
// the navigator's six editing buttons.
class TFModelos : public MaintenanceForm {
    Q_OBJECT
public:
    TFModelos(FormManager& manager, TDMBase& module, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // A command of the return on the tool bar: its icon with its text under it.
    QToolButton* botonBarra(const QString& name, const QString& text, QStyle::StandardPixmap icon,
                            const QString& hint);
};
