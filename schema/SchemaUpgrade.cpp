/*
 * Brings a database to the schema of a given list of steps. The constructor reads the state. With
 * T_ESQUEMA rows, it checks that every recorded step is known and marks the rest pending. Without
 * them, it recognises an older database by probing which objects each step creates. run() creates
 * and locks the record, reads the state again, writes rows for recognised steps, then runs each
 * pending step and records it once whole. A failing step has what it created dropped, newest
 * first, before the error is thrown.
 */
#include "schema/SchemaUpgrade.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/ExecuteImmediate.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/CreatedObject.h"
#include "schema/ScriptParser.h"
#include "schema/ScriptRunner.h"

#include <algorithm>

namespace schema {
namespace {

// Only statements that CreatedObject recognises count; a step of inserts and ALTERs alone yields
// an empty list.
std::vector<CreatedObject> objectsOf(const SchemaStep& step) {
    std::vector<CreatedObject> objects;
    for (const QString& statement : splitScript(step.text))
        if (auto object = CreatedObject::of(statement))
            objects.push_back(*object);
    return objects;
}

// Counts user relations other than the record table, so a database holding only an empty T_ESQUEMA
// still counts as empty.
bool hasOwnTables(db::Database& database) {
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                            "and RDB$RELATION_NAME <> 'T_ESQUEMA'"));
    q.execute();
    return q.field(0).asInteger() > 0;
}

// What a failed step made, taken away newest first (a procedure before its table).
QString undo(db::Database& database, const std::vector<CreatedObject>& made) {
    QStringList left;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        try {
            // Each drop has its own transaction, so one that fails does not stop the rest; the
            // names it could not drop are gathered for the message.
            db::Transaction t(database);
            db::executeImmediate(t, it->dropStatement());
            t.commit();
        } catch (const db::Error&) {
            left << it->name();
        }
    }
    return left.join(QStringLiteral(", "));
}

} // namespace

SchemaUpgrade::SchemaUpgrade(db::Database& database, std::vector<SchemaStep> steps)
    : database_(database), record_(database), steps_(std::move(steps)) {
    readState();
}

// A record without rows is one whose maker has not written it yet, or never did.
void SchemaUpgrade::readState() {
    // Cleared first because run() calls this again under the lock, and nothing from the
    // constructor's read may survive.
    pending_.clear();
    recognised_.clear();
    lastStep_.clear();
    // A record table that exists without rows counts as no record, so recognise() runs for it.
    const std::vector<StepRecord::Entry> entries =
        record_.exists() ? record_.entries() : std::vector<StepRecord::Entry>{};
    recorded_ = !entries.empty();
    if (recorded_)
        readRecord(entries);
    else
        recognise();
}

void SchemaUpgrade::readRecord(const std::vector<StepRecord::Entry>& entries) {
    QStringList unknown;
    for (const StepRecord::Entry& entry : entries) {
        // An entry is known only when both its number and its name match a step, so a renamed
        // script counts as unknown.
        const bool known = std::any_of(steps_.begin(), steps_.end(), [&](const SchemaStep& s) {
            return s.number == entry.number && s.name == entry.name;
        });
        if (!known)
            unknown << entry.name;
    }
    if (!unknown.isEmpty())
        throw tributra::Error(
            QStringLiteral("Esta base de datos la ha actualizado una versión de Tributra más "
                           "reciente que este programa: tiene pasos del esquema que este no "
                           "conoce (%1). Instale la versión más reciente de Tributra en este "
                           "puesto. La base de datos no se ha modificado.")
                .arg(unknown.join(QStringLiteral(", "))));
    // Steps are walked in number order, so lastStep_ ends as the highest recorded step, and a step
    // missing between recorded ones becomes pending.
    for (const SchemaStep& step : steps_) {
        const bool had = std::any_of(entries.begin(), entries.end(),
                                     [&](const StepRecord::Entry& e) { return e.number == step.number; });
        if (had)
            lastStep_ = step.name;
        else
            pending_.push_back(step);
    }
}

// Before the record, every step of the schema created something; a step is there when all
// it creates is, missing when none of it is.
void SchemaUpgrade::recognise() {
    // One transaction serves every existence probe and is committed once after the loop.
    db::Transaction t(database_);
    for (const SchemaStep& step : steps_) {
        const std::vector<CreatedObject> objects = objectsOf(step);
        QStringList present, missing;
        for (const CreatedObject& object : objects)
            (object.existsIn(t) ? present : missing) << object.name();
        // A step that is partly present was half done outside the record; running it could not
        // finish it, so the database is refused.
        if (!present.isEmpty() && !missing.isEmpty())
            throw tributra::Error(
                QStringLiteral("La base de datos no corresponde a ninguna versión de Tributra: "
                               "del paso %1 tiene %2, pero le falta %3. No se ha modificado.")
                    .arg(step.name, present.join(QStringLiteral(", ")),
                         missing.join(QStringLiteral(", "))));
        // A step that creates nothing is never recognised. For example, a step made only of
        // inserts becomes pending and runs on the first upgrade.
        if (!objects.empty() && missing.isEmpty()) {
            recognised_.push_back(step);
            lastStep_ = step.name;
        } else {
            pending_.push_back(step);
        }
    }
    t.commit();
    // No recognised step but user tables means a database of something else. An empty database
    // passes, and every step runs.
    if (recognised_.empty() && hasOwnTables(database_))
        throw tributra::Error(QStringLiteral(
            "La base de datos no es de Tributra: no tiene ninguna de sus tablas. No se ha modificado."));
}

void SchemaUpgrade::run(const Progress& progress, const Wait& wait) {
    // Created before locking, since the lock is a row in this table.
    if (!record_.exists())
        createRecord();
    db::Transaction lock(database_);
    // The lock row stays uncommitted in `lock` for the whole run. A second connection's insert of
    // the same key fails, and the run keeps trying only while `wait` returns true.
    for (int tries = 1; !record_.lock(lock); ++tries) {
        if (!wait || !wait(tries))
            throw tributra::Error(QStringLiteral(
                "Otro puesto está actualizando la base de datos en este momento. Espere a que "
                "termine y vuelva a abrirla."));
        // The failed insert may leave the transaction open; it is rolled back so the next try
        // starts from a fresh one.
        if (lock.active())
            lock.rollback();
    }
    // Read again under the lock. Steps that a finished upgrade recorded meanwhile leave pending_.
    readState(); // what an upgrade that ended meanwhile did
    // On the first upgrade of a database recognised without a record, its recognised steps are
    // written before any new step runs.
    if (!recorded_) {
        for (const SchemaStep& step : recognised_)
            record_.add(step);
        recorded_ = true;
    }
    const int total = int(pending_.size());
    // total is fixed beforehand. Each pass takes the front and erases it only after recording, so
    // if a step throws, pending_ still holds it and every step after it.
    for (int k = 0; k < total; ++k) {
        const SchemaStep& step = pending_.front();
        if (progress)
            progress(step, k, total);
        runStep(step);
        // Recorded only after runStep returns, in its own commit, so a failed step leaves no row.
        record_.add(step);
        lastStep_ = step.name;
        pending_.erase(pending_.begin());
    }
}

// Two upgrades starting at once both find no record; the one whose table came second goes on
// with the other's.
void SchemaUpgrade::createRecord() {
    try {
        record_.create();
    } catch (const db::Error&) {
        // If the table exists despite the failure, another connection made it first; any other
        // failure is rethrown.
        if (!record_.exists())
            throw;
    }
}

void SchemaUpgrade::runStep(const SchemaStep& step) {
    // Gathers, in order, each statement that runScript reports as run and that creates an object,
    // so undo can drop them newest first.
    std::vector<CreatedObject> made;
    try {
        runScript(database_, step.text, step.name, [&](const QString& statement) {
            if (auto object = CreatedObject::of(statement))
                made.push_back(*object);
        });
    } catch (const ScriptError& e) {
        const QString left = undo(database_, made);
        // lastStep_ is still the last step that ended whole; when it is empty, the message falls
        // back to a generic word.
        const QString state =
            left.isEmpty()
                ? QStringLiteral("La base de datos ha quedado como la dejó el paso %1.")
                      .arg(lastStep_.isEmpty() ? QStringLiteral("anterior") : lastStep_)
                : QStringLiteral("No se ha podido deshacer lo que el paso dejó a medias (%1): "
                                 "restaure la copia de antes de actualizar.")
                      .arg(left);
        // The statement number and excerpt come from ScriptError, and the engine's own text is
        // passed as the detail.
        throw tributra::Error(QStringLiteral("No se ha podido actualizar la base de datos: falló "
                                             "el paso %1 en su sentencia %2 (%3). %4")
                                  .arg(step.name)
                                  .arg(e.statement())
                                  .arg(e.excerpt(), state),
                              e.engineText());
    }
}

} // namespace schema
