/*
 * Ties one dataset field, named upper-case, to an editing control through two callbacks the
 * control sets: showField to display and writeField to store. Any change of rows, current record,
 * state, or of this field from elsewhere clears the modified flag and redraws. What was typed is
 * written when the control asks, or just before the dataset posts.
 */
#include "framework/DataLink.h"

#include "db/DataSet.h"
#include "framework/TEditControl.h"
#include "framework/UserCommand.h"
#include "util/Error.h"

DataLink::DataLink(db::DataSet& dataSet, const QString& fieldName, framework::Prompts& prompts,
                   QObject* parent)
    : QObject(parent), dataSet_(&dataSet), fieldName_(fieldName.toUpper()), prompts_(&prompts) {
    connect(&dataSet, &db::DataSet::rowsChanged, this, &DataLink::reset);
    connect(&dataSet, &db::DataSet::currentChanged, this, &DataLink::reset);
    connect(&dataSet, &db::DataSet::stateChanged, this, &DataLink::reset);
    // writing_ keeps the field change made by writeField itself from resetting the control.
    connect(&dataSet, &db::DataSet::fieldChanged, this, [this](db::Field* f) {
        if (!writing_ && f->name() == fieldName_)
            reset();
    });
    connect(&dataSet, &db::DataSet::aboutToPost, this, [this] {
        if (!modified_ || !writeField)
            return;
        writing_ = true;
        try {
            writeField();
            modified_ = false;
        } catch (const tributra::Error& e) {
            dataSet_->refusePost(e.text()); // the record stays in edit with what was typed
        }
        writing_ = false;
    });
}

db::Field* DataLink::field() const {
    return dataSet_ && dataSet_->active() ? dataSet_->findField(fieldName_) : nullptr;
}

bool DataLink::canModify() const {
    const db::Field* f = field();
    // With the dataset not yet in edit, a control that TEditControl marks read-only cannot start
    // an edit.
    return f && dataSet_->canModify() && !f->readOnly() &&
           (dataSet_->editing() || !TEditControl::enSoloLectura(qobject_cast<QWidget*>(parent())));
}

bool DataLink::edit() {
    if (!canModify())
        return false;
    // The edit runs through runCommand; if it reports failure, edit returns false.
    if (!dataSet_->editing() && !framework::runCommand(*prompts_, [this] { dataSet_->edit(); }))
        return false;
    return dataSet_->editing();
}

bool DataLink::updateRecord() {
    if (!modified_ || !writeField)
        return true;
    writing_ = true;
    // A write that fails keeps modified_ set and the typed text, so the user can correct it.
    const bool ok = framework::runCommand(*prompts_, writeField);
    writing_ = false;
    if (ok) {
        modified_ = false;
        reset();
    }
    return ok;
}

void DataLink::reset() {
    modified_ = false;
    if (showField)
        showField();
}
