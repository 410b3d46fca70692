/*
 * Composes the cover record of an informative return. It fills one fixed 151-character line from
 * the taxpayer's row, the header and the date, lays it out through LayoutWriter, then encodes it
 * as Windows-1252 with CRLF appended. It uses the shared statement main.QGen, closing it before
 * the query and after the line is written, and commits main.TLocal when that is active.
 */
#include "returns/informative/Caratula.h"

#include "config/TDMMain.h"
#include "db/Value.h"
#include "returns/LayoutWriter.h"
#include "util/Win1252.h"

namespace caratula {

namespace {

using enum layout::Kind;

// The province (the code's first two digits) before the whole code; zeros for none.
QString codigoPostal(const LayoutWriter& record, const layout::Row& row) {
    const db::Value postal = record.value(QString::fromUtf8(row.source));
    // For example, a code of "28001" gives "28" + "28001" = "2828001", which fills the 7
    // positions. A null code gives "0000000".
    return postal.isNull() ? QString(row.length, u'0')
                           : postal.asString().left(2) + postal.asString();
}

// The widths add up to 8+9+5+2+20+5+12+7+8+30+25+20 = 151, which matches kTabla.
const layout::Row kFilas[] = {
    layout::Row{1, 8, Text, "CABECERA"}.required(),
    {9, 9, Nif, "NIF"},
    {18, 5, Text, "ADMINISTRACION"},
    {23, 2, Text, "SIGLAS"},
    {25, 20, Text, "DOMICILIO"},
    {45, 5, Count, "NUMERO"},
    {50, 12, Text, "MUNICIPIO"},
    {62, 7, Rule, "COD_POSTAL", codigoPostal},
    {69, 8, Date, "FECHA"},
    {77, 30, Text, "FIRMANTE"},
    {107, 25, Text, "CARGO"},
    {132, 20, Blanks},
};

} // namespace

const layout::Table kTabla = {"carátula", 151, kFilas};

QString linea(TDMMain& main, const QString& cabecera, int contribuyente, const QDate& fecha) {
    db::Statement& q = main.QGen;
    // QGen is shared, so it is closed before the SQL is replaced.
    q.close();
    q.setSql(QStringLiteral("SELECT NIF, ADMINISTRACION, SIGLAS, DOMICILIO, NUMERO, MUNICIPIO, "
                            "COD_POSTAL, FIRMANTE, CARGO FROM T_CONTRIBUYENTES \n"
                            "WHERE CONTRIBUYENTE = :RETENEDOR"));
    q.setParam(QStringLiteral("RETENEDOR"), contribuyente);
    q.execute();
    // The model named in errors is made of the header's second to fourth characters.
    const LayoutWriter escritor(cabecera.mid(1, 3), [&](const QString& nombre) -> db::Value {
        if (nombre == u"CABECERA")
            return db::Value(cabecera);
        if (nombre == u"FECHA")
            return fecha.isValid() ? db::Value(fecha.startOfDay()) : db::Value();
        // When no taxpayer row was found, every field that comes from the row reads as null.
        return q.eof() ? db::Value() : q.field(nombre);
    });
    const QString texto = escritor.write(kTabla);
    q.close();
    if (main.TLocal.active())
        main.TLocal.commit();
    // A line of any length other than the table's 151 is refused, naming the model and both
    // lengths.
    if (texto.size() != kTabla.length)
        throw LayoutError(QStringLiteral("Modelo %1, carátula: %2 posiciones en lugar de %3")
                              .arg(cabecera.mid(1, 3))
                              .arg(texto.size())
                              .arg(kTabla.length));
    return texto;
}

QByteArray compone(TDMMain& main, const QString& cabecera, int contribuyente, const QDate& fecha) {
    // The CRLF is added after the length check, so the line before encoding is 153 characters
    // long.
    return util::toWin1252(linea(main, cabecera, contribuyente, fecha) + QStringLiteral("\r\n"));
}

} // namespace caratula
