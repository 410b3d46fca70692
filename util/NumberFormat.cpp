/*
 * Formats doubles with a pattern of up to three sections split by semicolons (positive, negative,
 * zero), with comma as decimal separator and point as thousands separator, and parses text written
 * the same way. sectionsOf splits the pattern into Symbols while honouring quotes. shapeOf counts
 * a section's placeholders into a Shape. digitsFor rounds the value once through roundedDigits to
 * that many decimals, and render lays the digits onto the placeholders. An empty pattern or a
 * non-finite value falls back to formatGeneral. parseFloat accepts plain numbers with either
 * separator, or fully grouped ones with a comma.
 */
#include "util/NumberFormat.h"

#include "util/Cents.h"
#include "util/Error.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>

namespace util {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandsSeparator = u'.';

// A pattern character; quoted ones are plain text whatever they are.
struct Symbol {
    QChar c;
    bool quoted;

    bool is(char16_t special) const { return !quoted && c == special; }
    bool isPlaceholder() const { return is(u'0') || is(u'#'); }
};
using Section = QList<Symbol>;

// A quote opens quoted text, only the same character closes it, and the quotes themselves are not
// kept; a ';' outside quotes starts a new section. There is always at least one section, even for
// an empty pattern.
QList<Section> sectionsOf(const QString& pattern) {
    QList<Section> sections(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (quote.isNull() && (c == u'"' || c == u'\''))
            quote = c;
        else if (c == quote)
            quote = QChar();
        else if (quote.isNull() && c == u';')
            sections.append(Section());
        else
            sections.last().append({c, !quote.isNull()});
    }
    return sections;
}

// What the placeholders of a section ask for.
struct Shape {
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool grouping = false;
};

// For "#,##0.00": integerPlaces 4, with the first zero at index 3, so minIntegerDigits 1; decimals
// 2, minDecimals 2; grouping on. For "0.0#", decimals is 2 and minDecimals 1, since only a
// trailing '#' may drop its digit.
Shape shapeOf(const Section& section) {
    Shape shape;
    bool afterPoint = false;
    int firstZero = -1;
    for (const Symbol& s : section) {
        if (s.isPlaceholder() && !afterPoint) {
            if (s.is(u'0') && firstZero < 0)
                firstZero = shape.integerPlaces;
            ++shape.integerPlaces;
        } else if (s.isPlaceholder()) {
            ++shape.decimals;
            if (s.is(u'0'))
                shape.minDecimals = shape.decimals;
        } else if (s.is(u'.')) {
            afterPoint = true;
        } else if (s.is(u',')) {
            shape.grouping = true;
        }
    }
    shape.minIntegerDigits = firstZero < 0 ? 0 : shape.integerPlaces - firstZero;
    return shape;
}

// The integer and fraction digits a section shows of |value|.
struct Digits {
    QString integer;
    QString fraction;
};

// 4.515 with 2 decimals gives "452", so integer "4" and fraction "52". 0.05 gives "5", padded to
// "005", so integer "0"; the zero is stripped and put back only up to minIntegerDigits. Trailing
// fraction zeros go down to minDecimals, so "#.##" shows 1.50 as "1,5".
Digits digitsFor(const Shape& shape, double value) {
    const QString all =
        roundedDigits(value, shape.decimals).rightJustified(shape.decimals + 1, u'0');
    Digits digits{all.left(all.size() - shape.decimals), all.right(shape.decimals)};
    while (digits.integer.startsWith(u'0'))
        digits.integer.remove(0, 1);
    digits.integer = digits.integer.rightJustified(shape.minIntegerDigits, u'0');
    while (digits.fraction.size() > shape.minDecimals && digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    return digits;
}

// Appends integer digits [from, to), with a thousands separator wherever a multiple of
// three digits is left to the right.
void appendInteger(QString& out, const QString& integer, qsizetype from, qsizetype to,
                   bool grouping) {
    // For "1234567": after '1' six digits are left, and after '4' three, giving "1.234.567". A
    // negative from is clamped to 0.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < to; ++i) {
        out += integer[i];
        const qsizetype left = integer.size() - 1 - i;
        if (grouping && left > 0 && left % 3 == 0)
            out += kThousandsSeparator;
    }
}

QString render(const Section& section, double value, bool minus) {
    const Shape shape = shapeOf(section);
    const Digits digits = digitsFor(shape, value);
    // Digits beyond the placeholders go in front of the first one.
    const qsizetype extra = digits.integer.size() - shape.integerPlaces;
    QString out = minus ? QStringLiteral("-") : QString();
    int place = 0;
    int decimal = 0;
    bool afterPoint = false;
    for (const Symbol& s : section) {
        if (s.isPlaceholder() && !afterPoint) {
            // The first placeholder emits every surplus digit: "12345" on "00" gives extra 3, so
            // it writes "1234" and the second writes "5". For "5" on "#,##0", only the fourth
            // placeholder writes anything.
            appendInteger(out, digits.integer, place == 0 ? 0 : extra + place, extra + place + 1,
                          shape.grouping);
            ++place;
        } else if (s.isPlaceholder()) {
            if (decimal < digits.fraction.size())
                out += digits.fraction[decimal];
            ++decimal;
        } else if (s.is(u'.')) {
            // A second point is ignored, and its placeholders are already counted as decimals.
            if (afterPoint)
                continue;
            afterPoint = true;
            // A pattern with no integer placeholders still shows the integer digits, in front of
            // the point.
            if (shape.integerPlaces == 0)
                appendInteger(out, digits.integer, 0, digits.integer.size(), shape.grouping);
            if (!digits.fraction.isEmpty())
                out += kDecimalSeparator;
        } else if (!s.is(u',')) {
            out += s.c;
        }
    }
    return out;
}

tributra::ConversionError notANumber(const QString& text) {
    return tributra::ConversionError(
        QStringLiteral("'%1' no es un valor numérico válido").arg(text));
}

bool showsAsZero(const Section& section, double value) {
    return roundedDigits(value, shapeOf(section).decimals) == u"0";
}

} // namespace

QString formatFloat(const QString& pattern, double value) {
    if (pattern.isEmpty() || !std::isfinite(value))
        return formatGeneral(value);
    const QList<Section> sections = sectionsOf(pattern);
    const Section& positive = sections[0];
    // Zero is judged after rounding to the positive section's decimals, so -0.001 under "0.00"
    // takes the zero section and shows no minus sign.
    if (showsAsZero(positive, value)) {
        const bool zeroSection = sections.size() > 2 && !sections[2].isEmpty();
        return render(zeroSection ? sections[2] : positive, 0.0, false);
    }
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return render(sections[1], value, false);
    return render(positive, value, value < 0);
}

QString formatAmount(double value) {
    return formatFloat(QStringLiteral("#,###,###,##0.00"), value);
}

QString formatGeneral(double value) {
    // Adding zero turns -0 into 0, which must not show a sign.
    return QString::number(value + 0.0, 'g', 15).replace(u'.', kDecimalSeparator);
}

double parseFloat(const QString& text) {
    // plain takes "12", "12,5", "12." and ",5"; grouped needs a comma, as in "1.234,5". "1.234"
    // matches only plain and reads as 1.234, the point taken as the decimal separator.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    static const QRegularExpression grouped(
        QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*$"));
    QString number = text.trimmed();
    if (grouped.match(number).hasMatch())
        number.remove(kThousandsSeparator);
    else if (!plain.match(number).hasMatch())
        throw notANumber(text);
    bool ok = false;
    const double value = number.replace(kDecimalSeparator, u'.').toDouble(&ok);
    // The patterns allow no exponent, but a long enough run of digits can still read as infinity;
    // that is refused too.
    if (!ok || !std::isfinite(value))
        throw notANumber(text);
    return value;
}

} // namespace util
