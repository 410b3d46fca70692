#pragma once

#include <functional>

namespace db {

class Transaction;

// Runs a read and ends the transaction when the read had to start it: what was read stays
// where the read put it, and no transaction is left open to hold the server's oldest
// snapshot back (and with it the garbage of every later change, on every workstation).
// A transaction that was already running is someone's work in progress and stays as it is.
void shortRead(Transaction& transaction, const std::function<void()>& read);

} // namespace db
