/*
 * A line edit bound to one dataset field through a DataLink it owns. The link calls showField to
 * refresh the box and writeField to copy the text into the field. Every user edit marks the link
 * modified. Typing first puts the record in edit through the link, and leaving the box writes the
 * text back. Escape drops what was typed and shows the field again.
 */
#include "framework/DBEdit.h"

#include "db/DataSet.h"
#include "framework/DataLink.h"

#include <QKeyEvent>

DBEdit::DBEdit(db::DataSet& dataSet, const QString& fieldName, framework::Prompts& prompts,
               QWidget* parent)
    : QLineEdit(parent), link_(new DataLink(dataSet, fieldName, prompts, this)) {
    // The name is "DBE" followed by the field name as passed, e.g. "DBENOMBRE" for field NOMBRE.
    setObjectName(QStringLiteral("DBE") + fieldName);
    link_->showField = [this] { showField(); };
    // In an upper-case box the text is stored upper-cased, so the field holds what the box shows;
    // with no field, nothing is written.
    link_->writeField = [this] {
        if (db::Field* f = link_->field())
            f->setAsString(upperCase_ ? text().toUpper() : text());
    };
    // textEdited fires only for the user's edits, not for setText, so showField's own updates
    // never mark the link modified.
    connect(this, &QLineEdit::textEdited, this, [this] {
        link_->setModified();
        typedTextChanged();
    });
    showField();
}

void DBEdit::showField() {
    const db::Field* f = link_->field();
    // While the box has focus and may be changed it shows the field's edit text; otherwise it
    // shows its display text.
    const bool editing = hasFocus() && link_->canModify();
    QString shown = !f ? QString() : editing ? f->editText() : f->text();
    if (upperCase_)
        shown = shown.toUpper();
    if (shown != text()) // the same text again would lose the user's selection
        setText(shown);
    const bool number =
        f && (f->type() == db::FieldType::Float || f->type() == db::FieldType::Integer ||
              f->type() == db::FieldType::SmallInt || f->type() == db::FieldType::BigInt);
    setAlignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // A text field with a size limits the box to that size; any other field, or a size of 0, gets
    // 32767.
    const int longest = f && f->type() == db::FieldType::Text && f->size() > 0 ? f->size() : 32767;
    if (longest != maxLength()) // setting it sets the text again
        setMaxLength(longest);
    setReadOnly(locked_ || !link_->canModify());
}

void DBEdit::setLocked(bool on) {
    locked_ = on;
    showField();
}

// Puts value in the box as if typed and writes it to the record at once; false when the record
// cannot go into edit or the write fails.
bool DBEdit::enterText(const QString& value) {
    if (!link_->edit())
        return false;
    setText(value);
    link_->setModified();
    return link_->updateRecord();
}

void DBEdit::setUpperCase(bool on) {
    upperCase_ = on;
    showField();
}

// Keys that would change the text: they first need the record in edit.
bool DBEdit::changesText(const QKeyEvent* event) const {
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    // Escape only undoes when something was typed; otherwise it reaches the base class.
    if (event->key() == Qt::Key_Escape && link_->modified()) {
        link_->reset();
        selectAll();
        return;
    }
    if (changesText(event) && (locked_ || !link_->edit())) {
        event->accept(); // a record that cannot be edited takes no typing
        return;
    }
    // An upper-case box stores what it shows, whatever the keyboard's case.
    if (upperCase_ && event->text() != event->text().toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->text().toUpper(),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    // With puntoToComa_ a typed period is sent as a comma key, so "3.5" is entered as "3,5".
    if (puntoToComa_ && event->text() == u".") {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed input from an input method is refused the same way as keys when the record cannot
    // be edited.
    if (locked_ || !link_->edit())
        return;
    QLineEdit::inputMethodEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // On entering, an untouched box is redrawn: hasFocus is now true, so it switches to the edit
    // text.
    if (!link_->modified())
        showField();
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // updateRecord is true when nothing was typed; on failure the typed text stays in the box and
    // is not redrawn.
    if (link_->updateRecord() && !link_->modified())
        showField();
}
