#pragma once

#include <QString>

class TDMMain;

namespace history {
struct Entrada;
}

// The file a row of the history names, read back only to say whether it is still the one
// written: why it is not (it is gone, or its bytes or its cover's changed), else what the check
// found in it when it was written, as the row keeps it. A row of before the history kept that
// is checked now, the taxpayer's stored quarters included for a return of the year.
struct WrittenFile {
    QString problema;
    int erroresHallados = 0;
    int avisosHallados = 0;
    QString informe; // the check's report; empty when it found nothing

    static WrittenFile lee(TDMMain& main, const history::Entrada& entrada);

    int errores() const { return problema.isEmpty() ? erroresHallados : 1; }
    // "0 errores, 3 avisos", or the problem.
    QString resumen() const;
};
