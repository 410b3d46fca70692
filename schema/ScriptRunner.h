#pragma once

#include "db/Error.h"

#include <QString>

#include <functional>

namespace db {
class Database;
}

namespace schema {

// A statement of a script that the engine refused: which one, and what the engine said.
class ScriptError : public db::Error {
public:
    ScriptError(const QString& scriptName, int statement, const QString& excerpt,
                const db::Error& engine);
    int statement() const { return statement_; } // from 1
    const QString& excerpt() const { return excerpt_; }
    const QString& engineText() const { return engineText_; }

private:
    int statement_;
    QString excerpt_;
    QString engineText_;
};

// Runs a script on an open database. Definitions are committed one by one, as the
// interactive tool's autoddl does, so the next statement can use them; rows are
// committed together at the next definition, COMMIT or the end. Settings of the
// interactive tool (SET SQL DIALECT, SET NAMES, SET AUTODDL...) are skipped.
// A failing statement throws ScriptError naming the script and the statement. Each
// statement that ran is handed to `ran`, so a caller can undo what a failure left.
void runScript(db::Database& database, const QString& script, const QString& scriptName,
               const std::function<void(const QString& statement)>& ran = {});

} // namespace schema
