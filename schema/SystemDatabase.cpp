/*
 * A new system database is built as an upgrade of an empty one, so each step of :/schema/system
 * runs and is recorded.
 */
#include "schema/SystemDatabase.h"

#include "schema/SchemaUpgrade.h"
#include "schema/ScriptDatabase.h"

namespace schema {

std::vector<SchemaStep> systemSteps() {
    return stepsIn(QStringLiteral(":/schema/system"));
}

void createSystemDatabase(const QString& path, const QStringList& params) {
    createDatabase(path, params,
                   [](db::Database& database) { SchemaUpgrade(database, systemSteps()).run(); });
}

} // namespace schema
