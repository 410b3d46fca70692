/*
 * Locks the taxpayer's row inside a transaction that is held as a member, so the lock lasts as
 * long as the object. Lock conflicts are retried; any other database error propagates unchanged.
 */
#include "returns/TaxpayerHold.h"

#include "db/Error.h"
#include "db/Statement.h"
#include "util/Error.h"

#include <QThread>

TaxpayerHold::TaxpayerHold(db::Database& database, int contribuyente)
    : transaction_(database) {
    constexpr int kIntentos = 40;
    constexpr int kPausaMs = 50;
    db::Statement q(database, transaction_);
    q.setSql(QStringLiteral("select CONTRIBUYENTE from T_CONTRIBUYENTES where CONTRIBUYENTE = :c "
                            "with lock"));
    q.setParam(QStringLiteral("C"), contribuyente);
    // With 40 tries and 50 ms pauses, there are at most 39 pauses, about two seconds, before the
    // message is thrown. The pause comes after each failed try that is not the last.
    for (int intento = 1;; ++intento) {
        try {
            q.execute();
            q.close();
            return;
        } catch (const db::Error& e) {
            if (e.kind() != db::Error::Kind::Conflict)
                throw;
            // The conflict can come with the cursor open: the next try opens it afresh.
            q.close();
            if (intento == kIntentos)
                throw tributra::Error(QStringLiteral(
                    "Otro puesto está presentando o modificando este contribuyente en este "
                    "momento; no se presenta ahora: vuelva a intentarlo cuando termine"));
        }
        QThread::msleep(kPausaMs);
    }
}
