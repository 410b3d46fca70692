#pragma once

#include "util/Error.h"

#include <QString>

namespace db {
class DataSet;
}

// What a draft or the letters say of a return nobody prepared: they show a stored one and
// never make one.
tributra::Error nothingToShow(const QString& modelo, int contribuyente, const QString& periodo = {});

// The return `record` chose must be a stored one: a new one is dropped and nothingToShow
// thrown.
void requireStored(db::DataSet& record, const QString& modelo, int contribuyente,
                   const QString& periodo = {});
