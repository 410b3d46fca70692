#pragma once

#include <QString>

#include <optional>

namespace db {
class Transaction;
}

namespace schema {

// What a CREATE statement of a step makes: how to tell whether it is there, and how to
// take it away again when the step it belongs to fails half-way.
class CreatedObject {
public:
    // Empty when the statement creates nothing (rows, ALTER, SET TERM...).
    static std::optional<CreatedObject> of(const QString& statement);

    const QString& kind() const { return kind_; } // TABLE, VIEW, DOMAIN, PROCEDURE...
    const QString& name() const { return name_; }
    bool existsIn(db::Transaction& transaction) const;
    QString dropStatement() const;

private:
    CreatedObject(QString kind, QString name) : kind_(std::move(kind)), name_(std::move(name)) {}

    QString kind_;
    QString name_;
};

} // namespace schema
