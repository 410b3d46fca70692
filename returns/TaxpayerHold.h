#pragma once

#include "db/Transaction.h"

namespace db {
class Database;
}

// While a workstation files a taxpayer's returns it holds the taxpayer's row, so that another
// workstation filing the same taxpayer (a quarter close, `tributra fichero`) waits its turn (a
// taxpayer's returns take a fraction of a second) and then finds them filed, instead of
// filing them too. The row is let go with the object.
class TaxpayerHold {
public:
    // A tributra::Error in words when another workstation keeps holding it.
    TaxpayerHold(db::Database& database, int contribuyente);

private:
    db::Transaction transaction_;
};
