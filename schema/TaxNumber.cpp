/*
 * Formats identity numbers padded with zeros and followed by their control character.
 */
#include "schema/TaxNumber.h"

#include "util/TaxId.h"

namespace schema {

QString nifOf(int number) {
    // 7 gives "00000007" followed by the letter that letraDni computes for 7.
    return QStringLiteral("%1").arg(number, 8, 10, QChar(u'0')) + taxid::letraDni(number);
}

QString cifOf(QChar letter, int number) {
    const QString digits = QStringLiteral("%1").arg(number, 7, 10, QChar(u'0'));
    return letter + digits + taxid::controlCif(letter, digits);
}

} // namespace schema
