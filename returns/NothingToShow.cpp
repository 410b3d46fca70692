/*
 * Builds the error shown when a draft or letters are asked for a return that was never stored.
 * requireStored raises it when looking up the return left the dataset inserting a new record, and
 * it cancels that insert before throwing.
 */
#include "returns/NothingToShow.h"

#include "db/DataSet.h"

tributra::Error nothingToShow(const QString& modelo, int contribuyente, const QString& periodo) {
    return tributra::Error(
        QStringLiteral("No hay modelo %1 del contribuyente %2%3 que mostrar")
            .arg(modelo)
            .arg(contribuyente)
            .arg(periodo.isEmpty() ? QString()
                                   : QStringLiteral(" para el periodo %1").arg(periodo)));
}

void requireStored(db::DataSet& record, const QString& modelo, int contribuyente,
                   const QString& periodo) {
    // A state other than Insert means the lookup found a stored record, which is left as it is.
    if (record.state() != db::DataSet::State::Insert)
        return;
    record.cancel();
    throw nothingToShow(modelo, contribuyente, periodo);
}
