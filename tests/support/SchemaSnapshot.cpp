/*
 * Builds text snapshots of a Firebird database from catalogue queries, table dumps and generator
 * values. Every query result comes back as sorted lines of trimmed values joined by "|", so the
 * same schema and data give equal lists whatever order the engine returns rows in. buildEarlier
 * makes a database from a chosen subset of the system steps. fill then puts sample rows into
 * whichever of its tables exist, giving something to compare after an upgrade.
 */
#include "SchemaSnapshot.h"

#include "config/AdminAccount.h"
#include "db/Database.h"
#include "db/ExecuteImmediate.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "schema/ScriptRunner.h"
#include "schema/SystemDatabase.h"

#include <algorithm>

namespace snapshot {
namespace {

// Each query puts its kind in the first column, so its lines stay grouped and distinguishable
// after sorting. Where a query selects a name the engine generates (starting RDB$ or INTEG_), that
// name becomes an empty string, and rows with a system flag are skipped, so databases built in a
// different order still give identical lines.
const char* const kMetadata[] = {
    "select 'DOMAIN', RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$FIELD_SCALE, "
    "RDB$FIELD_SUB_TYPE, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$CHARACTER_SET_ID from RDB$FIELDS "
    "where RDB$FIELD_NAME not starting with 'RDB$' and coalesce(RDB$SYSTEM_FLAG, 0) = 0",
    "select 'RELATION', RDB$RELATION_NAME, RDB$VIEW_SOURCE from RDB$RELATIONS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
    "select 'FIELD', rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, rf.RDB$FIELD_POSITION, "
    "iif(rf.RDB$FIELD_SOURCE starting with 'RDB$', '', rf.RDB$FIELD_SOURCE), f.RDB$FIELD_TYPE, "
    "f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_SUB_TYPE, f.RDB$CHARACTER_SET_ID, "
    "rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, rf.RDB$DEFAULT_SOURCE from RDB$RELATION_FIELDS rf "
    "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
    "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0",
    "select 'CONSTRAINT', iif(RDB$CONSTRAINT_NAME starting with 'INTEG_', '', RDB$CONSTRAINT_NAME), "
    "RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, iif(RDB$INDEX_NAME starting with 'RDB$', '', "
    "RDB$INDEX_NAME) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME not starting with 'RDB$' "
    "and RDB$RELATION_NAME not starting with 'MON$' and RDB$RELATION_NAME not starting with 'SEC$'",
    "select 'INDEX', iif(i.RDB$INDEX_NAME starting with 'RDB$', '', i.RDB$INDEX_NAME), "
    "i.RDB$RELATION_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, i.RDB$INDEX_INACTIVE, "
    "s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION from RDB$INDICES i "
    "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
    "where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0",
    "select 'PROCEDURE', RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
    "select 'PARAMETER', p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_NAME, p.RDB$PARAMETER_TYPE, "
    "p.RDB$PARAMETER_NUMBER, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE "
    "from RDB$PROCEDURE_PARAMETERS p join RDB$FIELDS f on f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE "
    "where coalesce(p.RDB$SYSTEM_FLAG, 0) = 0",
    "select 'TRIGGER', RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
    "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
    "select 'GENERATOR', RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
};

// Rows an office keeps, each put in when its table is there.
const std::pair<const char*, const char*> kRows[] = {
    {"T_CONTRIBUYENTES", "insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE) "
                         "values (7, '12345678Z', 'GARCIA LOPEZ', 'ANA')"},
    {"T_CONTRIBUYENTES", "insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE, "
                         "FICHERO_CTBLE) values (8, 'B12345674', 'TALLERES DEL SUR SL', '', 'conta.fdb')"},
    {"T_MOD111", "insert into T_MOD111 (CONTRIBUYENTE, PERIODO, TIPO, C3I01, C3I02, C3I03) "
                 "values (7, '1T', 'I', 2, 3000.5, 450.08)"},
    {"T_MOD115", "insert into T_MOD115 (CONTRIBUYENTE, PERIODO, TIPO) values (8, '2T', 'I')"},
    {"T_MOD303", "insert into T_MOD303 (CONTRIBUYENTE, PERIODO, TIPO) values (8, '1T', 'I')"},
    {"T_MOD390", "insert into T_MOD390 (CONTRIBUYENTE) values (8)"},
    {"T_MEMORIAS", "insert into T_MEMORIAS (MEMORIA, TITULO) values (3, 'PYMES')"},
    {"T_CAPITULOS", "insert into T_CAPITULOS (MEMORIA, CAPITULO, TITULO, TEXTO) "
                    "values (3, 1, 'ACTIVIDAD', '{\\rtf1 La sociedad se dedica al comercio.}')"},
    {"T_HISTORIAL", "insert into T_HISTORIAL (ID, CONTRIBUYENTE, MODELO, EJERCICIO, PERIODO, CLASE, "
                    "FICHERO, MOMENTO, BYTES, SHA256) values (gen_id(GEN_HISTORIAL, 1), 7, '111', "
                    "2018, '1T', 'O', 'c:\\aeat\\111.txt', '2018-04-20 10:00:00', 1000, "
                    "'0000000000000000000000000000000000000000000000000000000000000000')"},
};

// Runs in the caller's transaction rather than opening one, as rows does. The name goes in as a
// parameter, and since RDB$RELATIONS holds views too, a view of that name also counts.
bool hasTable(db::Transaction& t, const QString& table) {
    db::Statement q(t.database(), t);
    q.setSql(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), table);
    q.execute();
    return q.field(0).asInteger() > 0;
}

// rows already trims each value and sorts the list, so callers get catalogue names without
// padding, in a stable order.
QStringList names(db::Database& database, const QString& sql) {
    QStringList list;
    for (const QString& row : rows(database, sql))
        list << row.trimmed();
    return list;
}

} // namespace

// Takes the list by value, so the caller's list stays as it was and the sorted copy is returned.
QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

// Each call reads in a transaction of its own that lives only for this call. For example, a
// catalogue row 'GENERATOR', 'GEN_HISTORIAL   ' becomes "GENERATOR|GEN_HISTORIAL".
QStringList rows(db::Database& database, const QString& sql) {
    db::Transaction t(database);
    db::Statement q(database, t);
    q.setSql(sql);
    QStringList lines;
    for (q.execute(); !q.eof(); q.next()) {
        QStringList values;
        for (const QVariant& value : q.row())
            values << value.toString().trimmed();
        lines << values.join(u'|');
    }
    return sorted(lines);
}

// Appends each query's separately sorted lines in kMetadata order, so the result is grouped by
// kind in that fixed order.
QStringList metadata(db::Database& database) {
    QStringList lines;
    for (const char* sql : kMetadata)
        lines << rows(database, QString::fromLatin1(sql));
    return lines;
}

// Views carry RDB$VIEW_BLR and are left out. Table names come sorted from names and each table's
// rows come sorted from rows, so the dump's order is stable.
QStringList contents(db::Database& database) {
    QStringList lines;
    const QStringList tables =
        names(database, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where "
                                       "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                                       "and RDB$RELATION_NAME <> 'T_ESQUEMA'"));
    for (const QString& table : tables)
        for (const QString& row : rows(database, QStringLiteral("select * from %1").arg(table)))
            lines << table + QStringLiteral(": ") + row;
    return lines;
}

// gen_id with an increment of 0 reads a generator's current value without moving it. Each select
// yields a single one-column line, taken by value(0).
std::map<QString, qint64> generators(db::Database& database) {
    std::map<QString, qint64> values;
    const QStringList list = names(database, QStringLiteral(
        "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const QString& name : list)
        values[name] = rows(database, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(name))
                           .value(0)
                           .toLongLong();
    return values;
}

// Steps run in the order systemSteps lists them, not the order of steps. Names in steps that match
// no system step are ignored, and duplicates change nothing.
void buildEarlier(const QString& path, const QStringList& steps) {
    db::Database::create(path, config::adminParams());
    db::Database database;
    database.setDatabaseName(path);
    database.setParams(config::adminParams());
    database.open();
    for (const schema::SchemaStep& step : schema::systemSteps())
        if (steps.contains(step.name))
            schema::runScript(database, step.text, step.name);
    database.close();
}

// All inserts and generator settings share one transaction, committed at the end. Each row goes in
// only when its table exists, so one list serves databases built from any subset of steps. Rows
// naming taxpayer 7 or 8, or memoria 3, come after the rows that create them. The T_HISTORIAL
// insert takes its ID from GEN_HISTORIAL, moving that generator on by one.
void fill(db::Database& database) {
    db::Transaction t(database);
    for (const auto& [table, sql] : kRows)
        if (hasTable(t, QString::fromLatin1(table)))
            db::executeImmediate(t, QString::fromLatin1(sql));
    // Existence is checked through rows, in its own transaction, while the set generator statement
    // runs in t. Only generators that exist are set to 41.
    for (const QString& generator : {QStringLiteral("GEN_MOD340"), QStringLiteral("GEN_MOD340_OP")})
        if (!rows(database, QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'")
                                .arg(generator)).isEmpty())
            db::executeImmediate(t, QStringLiteral("set generator %1 to 41").arg(generator));
    t.commit();
}

} // namespace snapshot
