#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace db {
class Database;
class Transaction;
}

namespace schema {

struct SchemaStep;

// The database's own list of the schema steps that ran on it (table T_ESQUEMA): number,
// name, moment and checksum of each. A database made before the list existed has no table.
class StepRecord {
public:
    struct Entry {
        int number;
        QString name;
        QByteArray checksum;
    };

    explicit StepRecord(db::Database& database) : database_(database) {}

    bool exists() const;
    void create() const;
    std::vector<Entry> entries() const;
    // Committed on its own: a step is recorded once it has ended whole.
    void add(const SchemaStep& step) const;
    // Taken by an upgrade until the transaction ends: a row nobody else can write meanwhile.
    // False when another connection holds it.
    bool lock(db::Transaction& transaction) const;

private:
    db::Database& database_;
};

} // namespace schema
