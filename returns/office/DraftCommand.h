#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PeriodicReturn;
class TDMMain;

// The client's draft of a stored return without a window, of boxes or of records:
//   tributra borrador 303 --contribuyente 12 --periodo 1T [--ejercicio 2026] [--pdf FICHERO]
//   tributra borrador 347 --contribuyente 12 [--pdf FICHERO]
// The PDF goes to FICHERO, else to the current folder named like the agency's copy.
struct DraftCommand {
    QString modelo;
    int contribuyente = 0;
    QString periodo;
    QString pdf;
    std::optional<int> ejercicio = {}; // the return's year; none: the settings'

    // The arguments after "borrador". A model without boxes, or an argument it cannot take,
    // is a tributra::UsageError that names it.
    static DraftCommand parse(const QStringList& arguments);
    static QString usage();
    // 0 when the PDF was written; 1 when not (no such return stored, a PDF that cannot be
    // written), the user told why.
    int run(TDMMain& main) const;

    // What the quarter close calls for each return it files: its draft in `carpeta`, named
    // like the agency's copy.
    static std::function<void(PeriodicReturn&)> enCarpeta(const QString& carpeta);

private:
    // Where the draft went; none when there was nothing to draw (the user told).
    QString casillas(TDMMain& main) const;
    QString registros(TDMMain& main) const;
};
