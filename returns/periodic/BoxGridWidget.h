#pragma once

#include <QGroupBox>
#include <QHash>

#include "returns/periodic/BoxGroup.h"
#include "returns/periodic/PeriodicReturn.h"

class QGridLayout;
class QLineEdit;
namespace framework {
class Prompts;
}

// A group laid out, each box with its number printed before it. What a box is comes from
// the module's design: its field and kind from the page row of its number, its shade from
// the computed boxes. Amount boxes turn a typed "." into the decimal comma; computed boxes
// are shaded and never typed in.
class BoxGridWidget : public QGroupBox {
    Q_OBJECT
public:
    BoxGridWidget(const BoxGroup& group, PeriodicReturn& module, framework::Prompts& prompts,
            QWidget* parent = nullptr);
    // Boxes of a record beside the return (a detail), with its own computed boxes.
    BoxGridWidget(const BoxGroup& group, const PeriodicReturn& module, db::DataSet& record,
            const ComputedBoxes& computed, framework::Prompts& prompts, QWidget* parent = nullptr);

    QLineEdit* box(const QString& campo) const { return boxes_.value(campo); }

private:
    void addRow(const BoxGroup::Row& row);

    const PeriodicReturn& module_;
    db::DataSet& record_;
    const ComputedBoxes& computed_;
    framework::Prompts& prompts_;
    QGridLayout* grid_;
    QHash<QString, QLineEdit*> boxes_;
};
