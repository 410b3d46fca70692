#pragma once

#include "returns/LayoutTable.h"
#include "util/Error.h"

#include <QString>

#include <functional>

class TDMBase;

namespace db {
class Value;
}

// A row that does not fit its table: the text names the model, the table, the position
// and the box.
class LayoutError : public tributra::Error {
public:
    using Error::Error;
};

// Fills a layout table. Every row is checked on its own: it starts where the previous one
// ended, lies inside the table, and its content is exactly its length. Texts are filled
// and cut to their width; a figure or a rule's content that does not fit is an error
// naming the model, the table, the position and the box: nothing is ever cut from a figure.
// A Rule row is what its function composes, given this writer as the record it reads.
class LayoutWriter {
public:
    using Fields = std::function<db::Value(const QString& name)>;

    // `module`: the data module writing the record, for the rules that read beyond its
    // fields; none where no table has such a rule.
    LayoutWriter(QString model, Fields fields, TDMBase* module = nullptr);

    // The table's text: as long as its rows reach, which the caller checks against the
    // table's length with its own message.
    QString write(const layout::Table& table) const;

    // What the record holds under `name`, as the table's rows read it.
    db::Value value(const QString& name) const;
    const QString& model() const { return model_; }
    // The module writing the record, as the model's own class.
    template <class Module> Module& module() const {
        if (!module_)
            throw LayoutError(QStringLiteral("Modelo %1: la regla necesita su módulo").arg(model_));
        return dynamic_cast<Module&>(*module_);
    }

    // A tax number in a field of `ancho`: a shorter one zero-filled on the left, as the agency
    // reads it, so no later field moves; blanks when there is none.
    static QString nif(const QString& nif, int ancho);
    // The rule of a text aligned on the right: the row's source trimmed and blank-filled on
    // the left.
    static QString rightAligned(const LayoutWriter& record, const layout::Row& row);

private:
    QString content(const layout::Row& row) const;

    QString model_;
    Fields fields_;
    TDMBase* module_;
};
