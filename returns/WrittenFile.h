#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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
    // Why the row's file (or its cover) is no longer what was written; empty when it is.
    static QString problemaDe(const history::Entrada& entrada);

    // A return's file as the history names it, to be shown: its bytes, and why they are no
    // longer the ones written when they are not. A return with no file, or whose file is
    // gone, is a tributra::Error that says so.
    struct Copia {
        QString ruta;
        QByteArray bytes;
        QString problema;
    };
    static Copia copia(const std::optional<history::Entrada>& entrada);

    int errores() const { return problema.isEmpty() ? erroresHallados : 1; }
    // "0 errores, 3 avisos", or the problem.
    QString resumen() const;

private:
    static QString problemaEn(const history::Entrada& entrada,
                              const std::optional<QByteArray>& bytes);
};
