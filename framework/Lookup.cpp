/*
 * Builds the lookup's select from its columns, table and extra condition. It reads a code's
 * description by adding a parameter comparison on the returned column to that select, inside a
 * short read.
 */
#include "framework/Lookup.h"

#include "db/ShortRead.h"
#include "db/Statement.h"

QString Lookup::ConsultaBusqueda() const {
    QStringList columns;
    for (const QString& c : Campos)
        columns << c.trimmed();
    // Each column and the table are trimmed, so Campos {" CODIGO", "NOMBRE "} over "T" gives
    // "SELECT CODIGO,NOMBRE FROM T ", whose trailing space keeps appended text apart.
    QString sql = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                  Tabla_busqueda.trimmed() + u' ';
    // A blank condition leaves the select as built; otherwise it is joined with AND when the table
    // text already holds a WHERE, or starts one.
    if (!Condicion_add.trimmed().isEmpty())
        sql += (sql.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND ")
                                                      : QStringLiteral(" WHERE ")) +
               Condicion_add;
    return sql;
}

QString Lookup::describe(db::Database& database, db::Transaction& transaction,
                         const QString& code) const {
    if (code.isEmpty())
        return {};
    const QString select = ConsultaBusqueda();
    // The code's comparison goes on its own line, ANDed when the select already filters, otherwise
    // as its WHERE.
    const QString connector = select.contains(QStringLiteral("WHERE ")) ? QStringLiteral(" And ")
                                                                        : QStringLiteral("WHERE ");
    QString description;
    db::shortRead(transaction, [&] {
        db::Statement q(database, transaction);
        q.setSql(select + u'\n' + connector + CampoRetorno + QStringLiteral(" = :CODIGO_BUSCADO"));
        q.setParam(QStringLiteral("CODIGO_BUSCADO"), code);
        q.execute();
        // No matching row gives an empty description.
        description = q.eof() ? QString() : q.field(LookUpFieldText).asString();
    });
    return description;
}
