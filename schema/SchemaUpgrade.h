#pragma once

#include "schema/SchemaStep.h"
#include "schema/StepRecord.h"

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace schema {

// Carries a database forward to the program's schema: the steps it lacks run in order, each
// recorded as it ends. A database made before the record existed is recognised by what it
// has, and its record is written on its first upgrade. Made on an open database; what it
// reads there it keeps, so the database may be closed (for its copy) and opened again
// before run().
class SchemaUpgrade {
public:
    // Throws tributra::Error when a newer program made the database (it records steps this
    // one does not know), or when no state of the schema made it.
    SchemaUpgrade(db::Database& database, std::vector<SchemaStep> steps);

    const std::vector<SchemaStep>& pending() const { return pending_; }
    // Whether run() would change anything: steps to run, or a record to write.
    bool needed() const { return !pending_.empty() || !recorded_; }
    // The name of the last step the database has, empty for an empty one.
    const QString& lastStep() const { return lastStep_; }

    using Progress = std::function<void(const SchemaStep& step, int done, int total)>;
    // While another connection's upgrade runs: called before each new try with the tries made
    // so far, waits a while and says whether to try again.
    using Wait = std::function<bool(int tries)>;
    // A step that fails takes away what it made, and throws tributra::Error naming the step
    // and its statement, the engine's text as the detail; the steps before it stay. One
    // upgrade at a time: a run that finds another one running waits while `wait` says so and
    // then finds its steps done, or is refused.
    void run(const Progress& progress = {}, const Wait& wait = {});

private:
    void readState();
    void readRecord(const std::vector<StepRecord::Entry>& entries);
    void recognise();
    void createRecord();
    void runStep(const SchemaStep& step);

    db::Database& database_;
    StepRecord record_;
    std::vector<SchemaStep> steps_;
    std::vector<SchemaStep> recognised_; // had before the record existed
    std::vector<SchemaStep> pending_;
    QString lastStep_;
    bool recorded_ = false;
};

} // namespace schema
