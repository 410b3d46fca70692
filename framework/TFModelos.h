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

    // Before another record is put on screen: one being edited is dropped only when the user
    // says so. False when it stays.
    bool descartaEdicion();
    // A stored record that choosing its key put in edit, back as it is stored: read, not
    // edited. A new one stays to be filled in.
    void soloConsulta();

protected:
    void showEvent(QShowEvent* event) override;
    // A command of the return on the tool bar: its icon with its text under it.
    QToolButton* botonBarra(const QString& name, const QString& text, QStyle::StandardPixmap icon,
                            const QString& hint);
};
