#pragma once

#include "returns/FileCheck.h"

#include <QString>

class TDMMain;

namespace history {
struct Entrada;
}

// The file a row of the history names, read back: why it cannot be checked (it is gone, or
// its bytes are no longer the ones written), or what the check finds in it, the taxpayer's
// stored quarters included for a return of the year.
struct WrittenFile {
    QString problema;
    FileCheck check;

    static WrittenFile lee(TDMMain& main, const history::Entrada& entrada);

    int errores() const { return problema.isEmpty() ? check.errores() : 1; }
    // "0 errores, 3 avisos", or the problem.
    QString resumen() const { return problema.isEmpty() ? check.cuenta() : problema; }
};
