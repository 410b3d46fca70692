/*
 * Reads a written page or record back through its layout table. readLayout cuts each row's
 * characters out of the text by the row's 1-based position and length. read then turns those
 * characters into a shown value or a fault, according to the row's kind. Amounts go through
 * amountCents, which undoes the writer's sign forms, and are shown with a euro or percent unit.
 * Some content gets neither a value nor a fault: a matching constant, correct blanks or zeros, and
 * an all-blank date.
 */
#include "returns/LayoutReader.h"

#include "util/DateFormat.h"
#include "util/NumberFormat.h"

#include <QDate>

namespace {

// An empty view is not a number, so an amount with nothing after its sign is refused.
bool allDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Returns true for an empty view.
bool allOf(QStringView s, QChar c) {
    return std::all_of(s.begin(), s.end(), [c](QChar x) { return x == c; });
}

void readAmount(LayoutField& f, const QString& unit) {
    const std::optional<qint64> cents = amountCents(f.content);
    if (!cents) {
        f.fault = QStringLiteral("no es un importe");
        return;
    }
    // Cents become units: "N000012345" gives -12345 cents, shown as -123.45 with the unit after
    // it. A Percent row's hundredths are read the same way, so 1050 shows as 10.5 %.
    f.value = util::formatAmount(double(*cents) / 100.0) + unit;
}

void read(LayoutField& f) {
    using layout::Kind;
    // A Const row must match its source exactly, blanks included.
    const QString expected = QString::fromUtf8(f.row->source);
    switch (f.row->kind) {
    case Kind::Const:
        if (f.content != expected)
            f.fault = QStringLiteral("se esperaba «%1»").arg(expected);
        break;
    case Kind::Text:
    case Kind::Nif:
    case Kind::Rule:
        // Text, tax numbers and rule output are shown as written, only trimmed, and are never
        // faulted.
        f.value = f.content.trimmed();
        break;
    case Kind::Count:
        if (allDigits(f.content))
            f.value = QString::number(f.content.toLongLong());
        else
            f.fault = QStringLiteral("no es un número");
        break;
    case Kind::Amount:
    case Kind::Signed:
    case Kind::Unsigned:
        readAmount(f, QStringLiteral(" €"));
        break;
    case Kind::Percent:
        readAmount(f, QStringLiteral(" %"));
        break;
    case Kind::Date:
    case Kind::DateDMY:
        // An all-blank date is how the writer leaves a null date, so it is accepted with no value.
        if (allOf(f.content, u' '))
            break;
        if (const QDate d = QDate::fromString(f.content, f.row->kind == Kind::Date
                                                             ? QStringLiteral("yyyyMMdd")
                                                             : QStringLiteral("ddMMyyyy"));
            d.isValid())
            f.value = util::formatDate(d);
        else
            f.fault = QStringLiteral("no es una fecha");
        break;
    case Kind::Blanks:
        if (!allOf(f.content, u' '))
            f.fault = QStringLiteral("debería estar en blanco");
        break;
    case Kind::Zeros:
        if (!allOf(f.content, u'0'))
            f.fault = QStringLiteral("deberían ser ceros");
        break;
    case Kind::Mark:
        // Only a one-character content can pass, either "X" or a single blank.
        if (f.content == u"X")
            f.value = QStringLiteral("sí");
        else if (f.content == u" ")
            f.value = QStringLiteral("no");
        else
            f.fault = QStringLiteral("se esperaba «X» o un blanco");
        break;
    }
}

} // namespace

// What ImporteN writes: digits, after "N" below zero or a blank sign position.
std::optional<qint64> amountCents(QStringView content) {
    QStringView digits = content;
    const bool negative = digits.startsWith(u'N');
    // A leading blank is the positive sign of a Signed row. Content with no sign character,
    // "000...", is read whole.
    if (negative || digits.startsWith(u' '))
        digits = digits.mid(1);
    if (!allDigits(digits))
        return std::nullopt;
    const qint64 cents = digits.toLongLong();
    return negative ? -cents : cents;
}

std::vector<LayoutField> readLayout(const layout::Table& table, QStringView text) {
    std::vector<LayoutField> fields;
    for (const layout::Row& row : table.rows) {
        // Positions are 1-based, and the rows come in order. So the first row that starts past the
        // last character ends the list, along with every row after it.
        if (row.position > text.size())
            break;
        LayoutField f{&row, text.mid(row.position - 1, row.length).toString(), {}, {}};
        // A row that the text cuts short keeps the part that is there and gets a fault naming the
        // text's length, instead of being read.
        if (f.content.size() < row.length)
            f.fault = QStringLiteral("el texto acaba en la posición %1").arg(text.size());
        else
            read(f);
        fields.push_back(std::move(f));
    }
    return fields;
}
