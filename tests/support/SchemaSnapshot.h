#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace db {
class Database;
}

// What a test compares between an upgraded database and a new one, read from the engine's
// own catalogue; names the engine makes up (RDB$...) are left out, as they depend on the order
// things were made.
namespace snapshot {

QStringList sorted(QStringList lines);
// Every row of a select, its values joined by "|", sorted.
QStringList rows(db::Database& database, const QString& sql);
// Domains, tables and views, their fields and types, constraints, indexes, procedures and
// their parameters, triggers, generators.
QStringList metadata(db::Database& database);
// Every row of every table but the record of the steps, as "TABLE: values".
QStringList contents(db::Database& database);
std::map<QString, qint64> generators(db::Database& database);
// The database an earlier build made: the steps of its day (by name) run as it ran them,
// unrecorded.
void buildEarlier(const QString& path, const QStringList& steps);
// A few rows in each table of the ones a working office fills that the database has: taxpayers,
// returns of several models, the history, a memoria with a chapter; generators moved on.
void fill(db::Database& database);

} // namespace snapshot
