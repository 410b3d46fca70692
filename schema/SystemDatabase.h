#pragma once

#include "schema/SchemaStep.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace schema {

// A new system database at path: every step of schema/system run in order and recorded,
// as an upgrade of an empty database. Fails when the file exists.
void createSystemDatabase(const QString& path, const QStringList& params);

// The steps of schema/system, in order.
std::vector<SchemaStep> systemSteps();

} // namespace schema
