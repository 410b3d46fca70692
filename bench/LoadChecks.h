#pragma once

#include <QString>
#include <QStringList>

#include <map>

class TDMMain;
namespace db {
class Database;
}

// What must hold after the office's load run, each check adding what it finds wrong to
// `fallos` in a line of its own.
namespace loadcheck {

// Every file in the workstations' agency folders has its row in the history, and the last
// row naming a file has its bytes' SHA-256; no file is recorded twice, and no key has a
// second ordinary file that does not say it replaces the first.
void files(db::Database& database, const QStringList& drives, QStringList& fallos);

// Every return whose file was written holds the figures the file has: its file composed
// again from the stored record is the last one recorded for its key.
void records(TDMMain& main, QStringList& fallos);

// The taxpayers' `campo` holds what its editor last stored, as its output says
// ("grabado 17 T12"); an edit overwritten without telling anybody is lost.
void edits(db::Database& database, const QString& campo, const QString& editorOutput,
           QStringList& fallos);

// The user's words for a refusal or a conflict: one of the system's Spanish messages.
bool toldInWords(const QString& message);

// The transactions the server cannot collect behind: next transaction - oldest snapshot.
int snapshotGap(db::Database& database);

// The rows of a quarter close's table that are errors: "contribuyente modelo" -> message.
std::multimap<QString, QString> closeErrors(const QString& table);

} // namespace loadcheck
