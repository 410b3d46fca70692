#pragma once

#include "db/Transaction.h"

namespace db {
class Database;
}

// While a workstation closes a taxpayer's period it holds the taxpayer's row, so that another
// workstation's close of the same taxpayer waits its turn (a taxpayer's returns take a
// fraction of a second) and then finds them filed, instead of filing them too. The row is let
// go with the object.
class TaxpayerHold {
public:
    // A tributra::Error in words when another workstation keeps holding it.
    TaxpayerHold(db::Database& database, int contribuyente);

private:
    db::Transaction transaction_;
};
