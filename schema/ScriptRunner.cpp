/*
 * Runs a script's statements one by one on a single transaction object. Tool settings are skipped,
 * and COMMIT commits. Any other statement is executed and committed right away unless it changes
 * rows. A failure wraps the engine's error in ScriptError with the script name, the 1-based
 * statement number and a 60-character excerpt. Each statement that ran goes to the optional
 * callback.
 */
#include "schema/ScriptRunner.h"

#include "db/ExecuteImmediate.h"
#include "db/Transaction.h"
#include "schema/ScriptParser.h"

#include <QRegularExpression>

namespace schema {
namespace {

QString firstWords(const QString& statement, int count) {
    // For "  set   sql  dialect 3" with count 2 this gives "SET SQL": simplified() collapses the
    // blanks, and section keeps words 0 to count-1.
    return statement.simplified().section(u' ', 0, count - 1).toUpper();
}

bool isToolSetting(const QString& statement) {
    static const QStringList settings = {QStringLiteral("SET SQL"),     QStringLiteral("SET NAMES"),
                                         QStringLiteral("SET AUTODDL"), QStringLiteral("SET ECHO"),
                                         QStringLiteral("SET LIST"),    QStringLiteral("SET BAIL"),
                                         QStringLiteral("SET WARNINGS")};
    // Matched on the first two words only, so a SET that is not listed, such as SET GENERATOR, is
    // executed.
    return settings.contains(firstWords(statement, 2));
}

bool isCommit(const QString& statement) {
    const QString words = firstWords(statement, 2);
    // A bare "COMMIT" has one word, so its two-word form is "COMMIT" itself.
    return words == u"COMMIT" || words == u"COMMIT WORK";
}

bool changesRows(const QString& statement) {
    static const QStringList dml = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                    QStringLiteral("DELETE"), QStringLiteral("MERGE"),
                                    QStringLiteral("EXECUTE")};
    const QString word = firstWords(statement, 1);
    // EXECUTE PROCEDURE counts as a row change and waits for a later commit; EXECUTE BLOCK does
    // not, so it is committed at once.
    return dml.contains(word) && firstWords(statement, 2) != u"EXECUTE BLOCK";
}

} // namespace

ScriptError::ScriptError(const QString& scriptName, int statement, const QString& excerpt,
                         const db::Error& engine)
    : db::Error(QStringLiteral("%1, sentencia %2 (%3): %4")
                    .arg(scriptName)
                    .arg(statement)
                    .arg(excerpt, engine.text()),
                engine.sqlCode(), engine.kind()),
      statement_(statement), excerpt_(excerpt), engineText_(engine.text()) {}

void runScript(db::Database& database, const QString& script, const QString& scriptName,
               const std::function<void(const QString&)>& ran) {
    db::Transaction transaction(database);
    const QStringList statements = splitScript(script);
    for (qsizetype k = 0; k < statements.size(); ++k) {
        const QString& statement = statements[k];
        if (isToolSetting(statement))
            continue;
        if (isCommit(statement)) {
            // A COMMIT with nothing open is passed over.
            if (transaction.active())
                transaction.commit();
            continue;
        }
        try {
            db::executeImmediate(transaction, statement);
            // Definitions are committed immediately so later statements can use them; row changes
            // wait for the next commit.
            if (!changesRows(statement))
                transaction.commit();
        } catch (const db::Error& e) {
            throw ScriptError(scriptName, int(k + 1), statement.simplified().left(60), e);
        }
        // Called only after the statement succeeded, so a failing statement is never reported as
        // made.
        if (ran)
            ran(statement);
    }
    if (transaction.active())
        transaction.commit();
}

} // namespace schema
