#pragma once

#include <span>

class FormManager;
class QAction;
class QWidget;

// The form of each model of the list of models, and the menu command that opens it.
namespace returns {

struct ReturnForm {
    const char* modelo; // the model's code in the list of models
    const char* accion; // the object name of its menu command
    // The form shown, opened or brought to the front.
    QWidget* (*muestra)(FormManager& forms, QAction* accion);
};

std::span<const ReturnForm> forms();
// Null for a code no form has.
const ReturnForm* findForm(const QString& modelo);

} // namespace returns
