#include "returns/informative/Contraparte.h"

#include "db/Statement.h"

namespace contraparte {

// The counterpart's subaccount by the register and the entry's type: a purchase names the
// supplier on the credit side unless it is a payment-type entry, a sale the customer on
// the debit side.
QString subcuenta(const db::Statement& f) {
    const QString tipo = f.field(QStringLiteral("TIPOASIENTO")).asString().trimmed();
    const QChar t = tipo.isEmpty() ? QChar() : tipo.at(0);
    const bool compra = f.field(QStringLiteral("TIPOREGISTRO")).asString() == u"S";
    const QString debe = f.field(QStringLiteral("SUBCUENTA_DEBE")).asString();
    const QString haber = f.field(QStringLiteral("SUBCUENTA_HABER")).asString();
    if (compra && QStringLiteral("46BMX").contains(t) && !t.isNull())
        return haber;
    if (compra && (t == u'1' || t == u'2'))
        return debe;
    if (!compra && QStringLiteral("9AM").contains(t) && !t.isNull())
        return debe;
    if (!compra && (t == u'7' || t == u'8'))
        return haber;
    return QStringLiteral("57000000");
}

} // namespace contraparte
