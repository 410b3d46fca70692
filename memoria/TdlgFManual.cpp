/*
 * A modal dialog for the amount of a manual formula: the memoria, chapter and formula on their
 * current rows, read-only, over an amount field whose keys are filtered. pregunta wraps the dialog
 * as the PideImporte callback that calculations call: each call opens a new dialog seeded with the
 * stored amount and returns the typed amount, or nothing on Cancel.
 */
#include "memoria/TdlgFManual.h"

#include "memoria/TDMMemorias.h"
#include "util/NumberFormat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QLineEdit* soloLectura(const QString& texto) {
    auto* e = new QLineEdit(texto);
    e->setReadOnly(true);
    // Without focus the read-only lines are skipped by Tab, leaving the amount as the only stop.
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(320);
    return e;
}

// Digits, the decimal comma (a typed point becomes one), the minus and backspace.
class FiltroImporte : public QObject {
public:
    using QObject::QObject;

protected:
    // Non-key events, Backspace, keys with no text (arrows, Delete) and non-printable characters
    // pass to the edit. A point or comma inserts a comma and is consumed. Digits and "-" pass, and
    // any other printable key is swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        if (key->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint())
            return false;
        auto* edit = static_cast<QLineEdit*>(watched);
        if (t == u"." || t == u",") {
            edit->insert(QStringLiteral(","));
            return true;
        }
        return !(t.at(0).isDigit() || t == u"-");
    }
};

} // namespace

TdlgFManual::TdlgFManual(TDMMemorias& dm, double guardado, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgFManual"));
    setWindowTitle(QStringLiteral("Formula manual"));
    // When the formatted amount is empty, the field shows "0". The filter is parented to the edit,
    // so it is deleted with it.
    EImporte = new QLineEdit(util::formatFloat(QStringLiteral("0.##########"), guardado));
    if (EImporte->text().isEmpty())
        EImporte->setText(QStringLiteral("0"));
    EImporte->installEventFilter(new FiltroImporte(EImporte));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Memoría"),
                 soloLectura(TDMMemorias::NumeroYTitulo(dm.QMaestro, QStringLiteral("MEMORIA"))));
    form->addRow(QStringLiteral("Capítulo"), soloLectura(TDMMemorias::NumeroYTitulo(
                                                 dm.QCapitulos, QStringLiteral("CAPITULO"))));
    form->addRow(QStringLiteral("Formula"),
                 soloLectura(TDMMemorias::NumeroYTitulo(dm.QFormulas, QStringLiteral("FORMULA"))));
    form->addRow(QStringLiteral("Importe "), EImporte);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

double TdlgFManual::importe() const {
    QString t = EImporte->text().trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}

TDMMemorias::PideImporte TdlgFManual::pregunta(TDMMemorias& dm, QWidget* parent) {
    // Captures `dm` by reference and `parent` as a pointer, so the callback holds only while both
    // live.
    return [&dm, parent](double guardado) -> std::optional<double> {
        TdlgFManual manual(dm, guardado, parent);
        if (manual.exec() != QDialog::Accepted)
            return std::nullopt;
        return manual.importe();
    };
}
