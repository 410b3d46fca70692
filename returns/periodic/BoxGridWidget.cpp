/*
 * Lays out a group of a model's boxes on a grid. Row 0 holds the column headings, each spanning
 * two columns. Every later row holds a caption in column 0, followed by pairs of a number label
 * and an editor. Each box's field and kind come from its number's row in the module's design.
 * Whether it gets a shaded or a typed editor comes from the computed boxes. Editors are kept by
 * field name so that `box` can return them.
 */
#include "returns/periodic/BoxGridWidget.h"

#include "framework/DBEdit.h"
#include "framework/DBShadedBox.h"
#include "util/Error.h"

#include <QGridLayout>
#include <QLabel>

BoxGridWidget::BoxGridWidget(const BoxGroup& group, PeriodicReturn& module, framework::Prompts& prompts,
                 QWidget* parent)
    : BoxGridWidget(group, module, module.QMaestro, module.calculadas(), prompts, parent) {}

BoxGridWidget::BoxGridWidget(const BoxGroup& group, const PeriodicReturn& module, db::DataSet& record,
                 const ComputedBoxes& computed, framework::Prompts& prompts, QWidget* parent)
    : QGroupBox(QString::fromUtf8(group.title), parent), module_(module), record_(record),
      computed_(computed), prompts_(prompts), grid_(new QGridLayout(this)) {
    grid_->setVerticalSpacing(3);
    grid_->setColumnStretch(0, 1);
    for (int i = 0; i < int(group.headings.size()); ++i) {
        auto* heading = new QLabel(QString::fromUtf8(group.headings[size_t(i)]));
        heading->setAlignment(Qt::AlignCenter);
        // Heading i spans columns 1+2i and 2+2i, the number and editor pair of the i-th box in
        // each row; heading 1, for example, covers columns 3 and 4.
        grid_->addWidget(heading, 0, 1 + 2 * i, 1, 2);
    }
    for (const BoxGroup::Row& row : group.rows)
        addRow(row);
}

void BoxGridWidget::addRow(const BoxGroup::Row& row) {
    // Each row goes below whatever the grid already holds.
    const int at = grid_->rowCount();
    auto* label = new QLabel(QString::fromUtf8(row.caption));
    label->setWordWrap(true);
    grid_->addWidget(label, at, 0);
    int column = 1;
    for (const char* numero : row.boxes) {
        // An empty number skips both its columns, keeping later boxes under their headings.
        if (!*numero) {
            column += 2;
            continue;
        }
        const layout::Row* casilla = module_.diseno().casilla(QLatin1String(numero));
        // A number absent from the design stops building the widget with an error naming the model
        // and the box.
        if (!casilla)
            throw tributra::Error(QStringLiteral("Modelo %1: no hay una casilla %2")
                                      .arg(module_.model().modelo, QLatin1String(numero)));
        const QString campo = QString::fromLatin1(casilla->source);
        auto* number = new QLabel(QLatin1String(numero));
        number->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid_->addWidget(number, at, column++, Qt::AlignRight);
        const bool count = casilla->kind == layout::Kind::Count;
        QLineEdit* edit = nullptr;
        if (computed_.locked(campo)) {
            edit = new DBShadedBox(record_, campo, prompts_);
        } else {
            auto* typed = new DBEdit(record_, campo, prompts_);
            // Count boxes keep a typed dot; every other typed box turns it into the decimal comma.
            typed->setPuntoToComa(!count);
            edit = typed;
        }
        edit->setMinimumWidth(count ? 70 : 120);
        if (casilla->kind == layout::Kind::Percent)
            edit->setFixedWidth(70);
        grid_->addWidget(edit, at, column++);
        boxes_.insert(campo, edit);
    }
}
