/*
 * Turns a layout table into one fixed-width line of text by walking its rows in order and
 * appending each row's content. write checks where each row sits before building it and checks its
 * width after, and any mismatch throws LayoutError prefixed by where. content reads the record
 * through the fields_ function given at construction. A Rule row is handed the writer itself, so
 * its function can use value, model, module and the static helpers nif and rightAligned.
 */
#include "returns/LayoutWriter.h"

#include "db/Value.h"
#include "util/Cents.h"
#include "util/UUtiles.h"

namespace {

// The box is appended only when row.box is non-empty (its first character is not NUL), so a row
// without a box ends its location at the position.
QString where(const QString& model, const layout::Table& table, const layout::Row& row) {
    QString text = QStringLiteral("Modelo %1, %2, posición %3")
                       .arg(model, QString::fromUtf8(table.name))
                       .arg(row.position);
    if (*row.box)
        text += QStringLiteral(", casilla ") + QString::fromUtf8(row.box);
    return text;
}

} // namespace

LayoutWriter::LayoutWriter(QString model, Fields fields, TDMBase* module)
    : model_(std::move(model)), fields_(std::move(fields)), module_(module) {}

QString LayoutWriter::write(const layout::Table& table) const {
    QString text;
    // Reserving the table's length is only a capacity hint; the text can come out shorter when the
    // rows stop early.
    text.reserve(table.length);
    for (const layout::Row& row : table.rows) {
        // next is the 1-based position just after what has been written so far. After rows of
        // lengths 1 and 9 the text is 10 long, so the next row must start at 11; a gap or an
        // overlap throws.
        const int next = int(text.size()) + 1;
        if (row.position != next)
            throw LayoutError(where(model_, table, row) +
                                  QStringLiteral(": la fila debería empezar en la posición %1")
                                      .arg(next));
        // A row covers position through position + length - 1. In a 500-position table, a row at
        // 495 of length 6 ends at 500 and fits; one of length 7 ends at 501 and throws.
        if (row.position + row.length - 1 > table.length)
            throw LayoutError(where(model_, table, row) +
                                  QStringLiteral(": la fila pasa del final, posición %1")
                                      .arg(table.length));
        // This catches a Rule row with an empty function here, before content would call it.
        if (row.kind == layout::Kind::Rule && !row.rule)
            throw LayoutError(
                where(model_, table, row) +
                QStringLiteral(": no hay una regla %1").arg(QString::fromUtf8(row.source)));
        const QString c = content(row);
        // Any content of the wrong size throws instead of being cut or padded, because a single
        // wrong width would shift every later row.
        if (c.size() != row.length)
            throw LayoutError(where(model_, table, row) +
                                  QStringLiteral(": «%1» ocupa %2 posiciones y el campo %3")
                                      .arg(c)
                                      .arg(c.size())
                                      .arg(row.length));
        text += c;
    }
    return text;
}

db::Value LayoutWriter::value(const QString& name) const {
    return fields_(name);
}

// A blank or all-space value gives ancho spaces; any other value is trimmed first and then
// zero-filled on the left.
QString LayoutWriter::nif(const QString& nif, int ancho) {
    const QString trimmed = nif.trimmed();
    return trimmed.isEmpty() ? UUtiles::Espacios(ancho) : UUtiles::CerosIzquierda(trimmed, ancho);
}

// The value is trimmed before padding, so a source that already carries spaces is still placed
// flush right.
QString LayoutWriter::rightAligned(const LayoutWriter& record, const layout::Row& row) {
    return UUtiles::RellenaIzquierda(
        record.value(QString::fromUtf8(row.source)).asString().trimmed(), row.length,
        QStringLiteral(" "));
}

QString LayoutWriter::content(const layout::Row& row) const {
    using layout::Kind;
    const QString source = QString::fromUtf8(row.source);
    switch (row.kind) {
    case Kind::Const:
        return source;
    case Kind::Text: {
        // A record is one line: a line break typed in a note is a blank there.
        QString text = fields_(source).asString();
        // Tabs and line breaks fall under Other_Control. Each one is swapped one for one, so the
        // text keeps its length before it is padded.
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        return UUtiles::RellenaDerecha(text, row.length);
    }
    case Kind::Count:
        return UUtiles::CerosIzquierda(fields_(source).asString().trimmed(), row.length);
    case Kind::Amount:
        return UUtiles::ImporteN(row.length, fields_(source).asFloat());
    case Kind::Signed:
        return UUtiles::ImporteSigno(row.length, fields_(source).asFloat());
    case Kind::Unsigned:
        return UUtiles::ImporteSinSigno(row.length, fields_(source).asFloat());
    // row.base, when set, names the field the rate applies to; a base that util::cents gives as
    // zero cents turns the whole field into zeros.
    case Kind::Percent:
        // A rate applied to nothing is not declared.
        if (*row.base && util::cents(fields_(QString::fromUtf8(row.base)).asFloat()) == 0)
            return UUtiles::RepiteCaracter(row.length, u'0');
        return UUtiles::ImporteN(row.length, fields_(source).asFloat());
    case Kind::Date:
    case Kind::DateDMY: {
        // A null date becomes blanks of the row's width; a set date goes through its formatter,
        // and write's length check catches a row whose width does not match.
        const db::Value date = fields_(source);
        if (date.isNull())
            return UUtiles::Espacios(row.length);
        return row.kind == Kind::Date ? UUtiles::FechaAAAAMMDD(date.asDate())
                                      : UUtiles::FechaDDMMAAAA(date.asDate());
    }
    case Kind::Blanks:
        return UUtiles::Espacios(row.length);
    case Kind::Zeros:
        return UUtiles::RepiteCaracter(row.length, u'0');
    case Kind::Mark:
        // Only an integer value of 1 marks the box; any other value gives a blank, and either way
        // the result is one character.
        return fields_(source).asInteger() == 1 ? QStringLiteral("X") : QStringLiteral(" ");
    case Kind::Nif:
        return nif(fields_(source).asString(), row.length);
    case Kind::Rule:
        return row.rule(*this, row);
    }
    // Reached only for a kind value the switch does not name; the empty text then fails write's
    // length check for any row with a positive length.
    return {};
}
