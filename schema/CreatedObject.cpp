/*
 * Recognises the object a CREATE statement makes, checks whether an object of that kind and name
 * exists in the engine's system tables, and builds the DROP that removes it. of() parses the
 * statement. existsIn() looks the kind up in kCatalogs to pick the system table and name column,
 * then counts matching rows in the caller's transaction.
 */
#include "schema/CreatedObject.h"

#include "db/Statement.h"
#include "db/Transaction.h"

#include <QRegularExpression>

namespace schema {
namespace {

// Where the engine keeps each kind, and the column of the names.
struct Catalog {
    const char* kind;
    const char* table;
    const char* column;
};

// TABLE and VIEW share one system table, as do GENERATOR and SEQUENCE, so existsIn finds either
// kind by the name alone.
const Catalog kCatalogs[] = {
    {"TABLE", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {"VIEW", "RDB$RELATIONS", "RDB$RELATION_NAME"},
    {"DOMAIN", "RDB$FIELDS", "RDB$FIELD_NAME"},
    {"PROCEDURE", "RDB$PROCEDURES", "RDB$PROCEDURE_NAME"},
    {"TRIGGER", "RDB$TRIGGERS", "RDB$TRIGGER_NAME"},
    {"GENERATOR", "RDB$GENERATORS", "RDB$GENERATOR_NAME"},
    {"SEQUENCE", "RDB$GENERATORS", "RDB$GENERATOR_NAME"},
    {"INDEX", "RDB$INDICES", "RDB$INDEX_NAME"},
    {"EXCEPTION", "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME"},
};

const Catalog& catalogOf(const QString& kind) {
    for (const Catalog& c : kCatalogs)
        if (kind == QLatin1String(c.kind))
            return c;
    return kCatalogs[0]; // of() only makes the kinds above
}

} // namespace

std::optional<CreatedObject> CreatedObject::of(const QString& statement) {
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+(?:(?:UNIQUE|ASC|ASCENDING|DESC|DESCENDING)\\s+)*"
                       "(TABLE|VIEW|DOMAIN|PROCEDURE|TRIGGER|GENERATOR|SEQUENCE|INDEX|EXCEPTION)"
                       "\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // simplified() folds line breaks and runs of blanks into single spaces, so a CREATE split over
    // lines still matches. The optional modifier words let "create unique index ix_a on ..." give
    // kind INDEX and name IX_A.
    const auto m = create.match(statement.simplified());
    if (!m.hasMatch())
        return std::nullopt;
    // Both captures are upper-cased, so existsIn compares them with the catalog's upper-case names
    // of unquoted identifiers.
    return CreatedObject(m.captured(1).toUpper(), m.captured(2).toUpper());
}

bool CreatedObject::existsIn(db::Transaction& transaction) const {
    const Catalog& catalog = catalogOf(kind_);
    db::Statement q(transaction.database(), transaction);
    q.setSql(QStringLiteral("select count(*) from %1 where %2 = :NOMBRE")
                 .arg(QLatin1String(catalog.table), QLatin1String(catalog.column)));
    q.setParam(QStringLiteral("NOMBRE"), name_);
    q.execute();
    // Any count above zero means the object is present.
    return q.field(0).asInteger() > 0;
}

QString CreatedObject::dropStatement() const {
    // A SEQUENCE is dropped with DROP GENERATOR, the kind the catalog keeps it under.
    return QStringLiteral("DROP %1 %2").arg(kind_ == u"SEQUENCE" ? QStringLiteral("GENERATOR") : kind_, name_);
}

} // namespace schema
