/*
 * Reads and writes T_ESQUEMA, the table that lists the schema steps run on a database. Each method
 * opens and ends its own transaction except lock(), which inserts into the caller's transaction
 * and leaves it open. exists() reuses CreatedObject on the table's own CREATE statement.
 */
#include "schema/StepRecord.h"

#include "db/Error.h"
#include "db/ExecuteImmediate.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/CreatedObject.h"
#include "schema/SchemaStep.h"

namespace schema {
namespace {

// The primary key on PASO is what makes a second row with the same number fail, which both lock()
// and add() depend on.
const QString kCreate = QStringLiteral(
    "CREATE TABLE T_ESQUEMA (PASO INTEGER NOT NULL, NOMBRE VARCHAR(64) NOT NULL, "
    "MOMENTO DATE NOT NULL, SUMA VARCHAR(64) NOT NULL, CONSTRAINT PK_ESQUEMA PRIMARY KEY (PASO))");

} // namespace

bool StepRecord::exists() const {
    db::Transaction t(database_);
    // of() matches this CREATE TABLE, so the optional holds a value.
    return CreatedObject::of(kCreate)->existsIn(t);
}

void StepRecord::create() const {
    db::Transaction t(database_);
    db::executeImmediate(t, kCreate);
    t.commit();
}

std::vector<StepRecord::Entry> StepRecord::entries() const {
    db::Transaction t(database_);
    db::Statement q(database_, t);
    q.setSql(QStringLiteral("select PASO, NOMBRE, SUMA from T_ESQUEMA order by PASO"));
    std::vector<Entry> entries;
    for (q.execute(); !q.eof(); q.next())
        entries.push_back({q.field(0).asInteger(), q.field(1).asString(),
                           q.field(2).asString().toLatin1()});
    return entries;
}

void StepRecord::add(const SchemaStep& step) const {
    db::Transaction t(database_);
    db::Statement q(database_, t);
    q.setSql(QStringLiteral("insert into T_ESQUEMA (PASO, NOMBRE, MOMENTO, SUMA) "
                            "values (:PASO, :NOMBRE, current_timestamp, :SUMA)"));
    q.setParam(QStringLiteral("PASO"), step.number);
    q.setParam(QStringLiteral("NOMBRE"), step.name);
    // The hexadecimal checksum is plain ASCII, so the Latin-1 conversion keeps it unchanged.
    q.setParam(QStringLiteral("SUMA"), QString::fromLatin1(step.checksum));
    q.execute();
    q.close();
    t.commit();
}

// An upgrade's row, never committed: its number is below every step's.
bool StepRecord::lock(db::Transaction& transaction) const {
    db::Statement q(database_, transaction);
    // Step numbers come from leading digits and so are never negative. A second connection
    // inserting this same key gets db::Error, and lock returns false.
    q.setSql(QStringLiteral("insert into T_ESQUEMA (PASO, NOMBRE, MOMENTO, SUMA) "
                            "values (-1, 'actualizando', current_timestamp, '')"));
    try {
        q.execute();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace schema
