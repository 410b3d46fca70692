#include "db/ShortRead.h"

#include "db/Error.h"
#include "db/Transaction.h"

namespace db {

void shortRead(Transaction& transaction, const std::function<void()>& read) {
    const bool starts = !transaction.active();
    try {
        read();
    } catch (...) {
        if (starts && transaction.active()) {
            try {
                transaction.rollback();
            } catch (const Error&) {
                // The connection is gone, and so is the transaction; the read's error says why.
            }
        }
        throw;
    }
    if (starts && transaction.active())
        transaction.commit();
}

} // namespace db
