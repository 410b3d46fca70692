#pragma once

#include <QString>

namespace db {
class Statement;
}

// Who an invoice of the accounting VAT register is with.
namespace contraparte {

// The counterpart's subaccount of a register row (TIPOREGISTRO, TIPOASIENTO,
// SUBCUENTA_DEBE, SUBCUENTA_HABER): a purchase names the supplier on the credit side unless
// it is a payment-type entry, a sale the customer on the debit side; "57000000" otherwise.
QString subcuenta(const db::Statement& factura);

} // namespace contraparte
