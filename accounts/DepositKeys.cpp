/*
 * Text builders for the deposit document. clave appends one key element to text_, and the static
 * helpers format values for it. An invalid or null variant gives an empty string.
 */
#include "accounts/DepositKeys.h"

#include "util/Cents.h"

void DepositKeys::clave(const QString& codigo, const QString& valor) {
    text_ += QStringLiteral("<Clave><Codigo>") + codigo + QStringLiteral("</Codigo><Valor>") +
             escapa(valor) + QStringLiteral("</Valor></Clave>");
}

QString DepositKeys::importe(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    // In cents, as the accounts keep them: a sum's noise is no figure, and zero has no sign.
    const qint64 centimos = util::cents(valor.toDouble());
    return centimos == 0 ? QStringLiteral("0") : QString::number(centimos / 100.0, 'g', 15);
}

QString DepositKeys::cifra(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    const double d = valor.toDouble();
    // There is no rounding here. -0.0 compares equal to 0, so it gives "0".
    return d == 0 ? QStringLiteral("0") : QString::number(d, 'g', 15);
}

bool DepositKeys::cero(double valor) {
    // True when the value has zero cents under util::cents.
    return util::cents(valor) == 0;
}

QString DepositKeys::entero(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    return QString::number(valor.toLongLong());
}

QString DepositKeys::escapa(const QString& texto) {
    QString escaped = texto;
    // The ampersand is replaced first; otherwise the "&" of each "&lt;" would be escaped again.
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    return escaped;
}
