#pragma once

#include "schema/SchemaUpgrade.h"

#include <QString>


namespace db {
class Database;
}

namespace config {

// The system's database brought to this program's schema before anybody works on it, with
// a copy it can be restored from made first. A local file is copied closed, beside itself;
// a server's database is upgraded only by `tributra --actualiza-db`, after the backup the
// refusal names, so that no workstation starts a long change while others work on it.
class DatabaseUpgrade {
public:
    enum class Where { Local, Server, ServerBackedUp };

    // The database is open. Throws tributra::Error for a database newer than the program or
    // of no known state; it is left untouched.
    DatabaseUpgrade(db::Database& database, Where where);

    // Whether there are steps to run (a record still to write is done silently by run()).
    bool needsSteps() const { return !upgrade_.pending().empty(); }

    // Runs what is missing; the text for the user, empty when no step ran. Throws
    // tributra::Error when it refuses or a step fails, saying where the copy is.
    QString run(const schema::SchemaUpgrade::Progress& progress = {});

private:
    void copy();
    QString refusal() const;

    db::Database& database_;
    Where where_;
    schema::SchemaUpgrade upgrade_;
    QString copy_;
};

} // namespace config
