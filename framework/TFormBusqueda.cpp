/*
 * A search dialog over the DataFind dataset: each change to the typed value reopens the query with
 * a VALOR parameter, and the grid shows the rows found. The search column comes from query_ and is
 * changed by clicking a grid header or pressing Left or Right; each change rebuilds the select and
 * reopens it. Selecting a grid row moves DataFind's cursor, so chosen() and done() read the
 * selected row. The dialog closes as accepted only when that row has a value in the search column.
 */
#include "framework/TFormBusqueda.h"

#include "db/Error.h"
#include "db/ShortRead.h"
#include "framework/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A database error with this SQL code clears the typed value; any other error is shown to the
// user.
constexpr int kConversionError = -303;

// True only when the whole text parses as a non-zero integer: "12" is true, while "0", "12a" and
// "" are false.
bool isNonZeroInteger(const QString& text) {
    bool ok = false;
    return text.toLongLong(&ok) != 0 && ok;
}

} // namespace

// DataFind is a base class built on the given database and transaction. columnCount_ caps how many
// columns the arrow keys cycle through, and it must be at least 2 for valueChanged to switch
// columns by itself.
TFormBusqueda::TFormBusqueda(db::Database& database, db::Transaction& transaction,
                             framework::Prompts& prompts, const QString& baseSelect,
                             int columnCount, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), DataFind(database, transaction),
      prompts_(prompts), query_(baseSelect), columnCount_(columnCount) {
    setObjectName(QStringLiteral("FormBusqueda"));
    setWindowTitle(QStringLiteral("Diálogo de búsqueda"));

    Edt_valor = new QLineEdit;
    Edt_valor->setObjectName(QStringLiteral("Edt_valor"));
    auto* label = new QLabel(QStringLiteral("Valor de búsqueda"));
    label->setBuddy(Edt_valor);
    model_.setDataSet(&DataFind);
    DBGCampos = new QTableView;
    DBGCampos->setObjectName(QStringLiteral("DBGCampos"));
    DBGCampos->setModel(&model_);
    DBGCampos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGCampos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGCampos->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGCampos->verticalHeader()->hide();
    DBGCampos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGCampos->horizontalHeader()->setStretchLastSection(true);
    auto* BtOk = new QPushButton(QStringLiteral("Aceptar"));
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setDefault(true);
    auto* BtCancel = new QPushButton(QStringLiteral("Cancelar"));
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    // With no focus on the buttons, keys stay with the edit and the grid, where the event filters
    // see them.
    for (QPushButton* b : {BtOk, BtCancel})
        b->setFocusPolicy(Qt::NoFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(Edt_valor, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGCampos, 1);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts the dialog, but done() still rejects it when the row has no search
    // value.
    connect(DBGCampos, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(Edt_valor, &QLineEdit::textChanged, this, &TFormBusqueda::valueChanged);
    // Clearing the edit emits textChanged only when it held text, and so runs valueChanged and
    // reopens the query.
    connect(DBGCampos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        EstableceCampo(model_.fieldName(section));
        Edt_valor->clear();
    });
    // Keeps DataFind's current record on the highlighted row, since chosen() and done() read the
    // current record.
    connect(DBGCampos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && DataFind.active())
                    DataFind.moveTo(current.row());
            });
    Edt_valor->installEventFilter(this);
    DBGCampos->installEventFilter(this);
}

// When query_ refuses the column, the dataset keeps its current select. Otherwise the new select
// is installed before reopen runs.
void TFormBusqueda::EstableceCampo(const QString& column) {
    if (!query_.EstableceCampo(column))
        return;
    DataFind.close();
    DataFind.setSelectSql(query_.select());
    reopen();
}

void TFormBusqueda::setValue(const QString& text) {
    Edt_valor->setText(text);
    valueChanged(); // also when the text was already there
}

// VALOR is the typed prefix, or the text cut to the search column's size once it
// fills it; the size is known once the column's statement has run.
void TFormBusqueda::reopen() {
    // Runs the query at least once, and again whenever the column size just read would give a
    // different VALOR from the one used.
    for (;;) {
        const SearchQuery::Value v = SearchQuery::valueFor(Edt_valor->text(), columnSize_);
        if (v.text != Edt_valor->text()) {
            // Changing the text here emits textChanged, and cutting_ makes valueChanged ignore it
            // so it does not call reopen again.
            cutting_ = true;
            Edt_valor->setText(v.text);
            Edt_valor->end(false);
            cutting_ = false;
        }
        DataFind.close();
        DataFind.setParam(QStringLiteral("VALOR"), v.valor);
        db::shortRead(DataFind.transaction(), [this] { DataFind.open(); }); // its rows stay
        const db::Field* f = DataFind.findField(query_.column());
        // The size falls back to 20 when the field is missing or reports no positive size.
        const int size = f && f->size() > 0 ? f->size() : 20;
        const bool settled = SearchQuery::valueFor(Edt_valor->text(), size).valor == v.valor;
        columnSize_ = size;
        if (settled)
            break;
    }
    model_.setHighlight(query_.column(), Qt::darkGreen, QColor());
    // Selecting row 0 fires currentRowChanged, which moves DataFind to its first record.
    if (!DataFind.isEmpty())
        DBGCampos->selectRow(0);
}

void TFormBusqueda::valueChanged() {
    if (cutting_)
        return;
    try {
        // Text that is not a non-zero integer switches the search to the dataset's second field,
        // for example "abc" but not "123".
        if (!isNonZeroInteger(Edt_valor->text()) && columnCount_ >= 2 &&
            DataFind.fields().size() >= 2)
            EstableceCampo(DataFind.fields()[1]->name());
        reopen();
    } catch (const db::Error& e) {
        if (e.sqlCode() != kConversionError) {
            prompts_.error(e.text());
            return;
        }
        Edt_valor->clear();
    }
}

void TFormBusqueda::moveSearchColumn(int step) {
    // Only columns both within columnCount_ and present in the model can be reached.
    const int count = std::min<int>(columnCount_, model_.columnCount());
    if (count <= 0)
        return;
    const int at = model_.columnOf(query_.column());
    // Wraps around in both directions: with 3 columns, step +1 from column 2 gives (2+1+3)%3 = 0,
    // and step -1 from 0 gives 2. A search column not found in the model counts as column 0.
    EstableceCampo(model_.fieldName(((at < 0 ? 0 : at) + step + count) % count));
    Edt_valor->clear();
}

bool TFormBusqueda::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consumed, so the caret in the edit and the grid's current cell do not move.
        if (key == Qt::Key_Right || key == Qt::Key_Left) {
            moveSearchColumn(key == Qt::Key_Right ? 1 : -1);
            return true;
        }
        // Moves focus to the grid but does not consume the key, so the watched widget still
        // receives it.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && watched != DBGCampos) {
            DBGCampos->setFocus();
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormBusqueda::keyPressEvent(QKeyEvent* event) {
    // Up or Down reaching the dialog itself also sends focus to the grid.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        DBGCampos->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The caret after what was typed, nothing selected: the next key goes on with it. Queued,
// since the dialog's own first focus selects the text.
void TFormBusqueda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] {
        Edt_valor->setFocus(Qt::OtherFocusReason);
        Edt_valor->deselect();
        Edt_valor->end(false);
    });
}

QString TFormBusqueda::chosen(const QString& column) const {
    // Gives an empty string when the dataset is closed or has no such column.
    const db::Field* f = DataFind.active() ? DataFind.findField(column) : nullptr;
    return f ? f->asString() : QString();
}

// Nothing chosen, nothing returned, whatever button closed the dialog.
void TFormBusqueda::done(int result) {
    const db::Field* f = DataFind.active() ? DataFind.findField(query_.column()) : nullptr;
    QDialog::done(f && !f->isNull() ? result : QDialog::Rejected);
}
