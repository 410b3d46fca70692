/*
 * Accepts a period code only when it equals one of the file's listed codes after the first, which
 * is the none-chosen entry.
 */
#include "returns/RecordFile.h"

namespace returns {

bool RecordFile::periodoValido(const QString& periodo) const {
    for (size_t i = 1; i < periodos.size(); ++i)
        if (periodo == QLatin1String(periodos[i].code))
            return true;
    return false;
}

} // namespace returns
