#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TDMMain;

// The telematic file of one return without a window, for the adviser who files a quarter
// for many taxpayers and for scripts:
//   tributra fichero 111 --contribuyente 12 --periodo 1T [--ejercicio 2026] [--captura]
//                        [--estricto] [--reemplaza]
// The file is checked as the agency's tools would check it and what is found is told; with
// --estricto a file with an error is not written. An ordinary file that would replace an
// earlier, different one of the same key is written only with --reemplaza. A return of boxes
// can be given them (--casillas FICHERO, one "casilla=importe" a line) instead of captured.
struct FileCommand {
    QString modelo;
    int contribuyente = 0;
    QString periodo;
    bool captura = false;
    bool estricto = false;
    bool reemplaza = false;
    QString diseno = {}; // one of the model's designs by name; empty: its period's
    std::optional<int> ejercicio = {}; // the return's year; none: the settings'
    QString casillas = {};             // a file of "casilla=importe" lines that gives the boxes

    // The arguments after "fichero". An argument it cannot take is a tributra::UsageError
    // that names it.
    static FileCommand parse(const QStringList& arguments);
    static QString usage();
    // 0 when the print file was written; 1 when not, the user told why. A signal (SIGINT,
    // SIGTERM) stops it between two steps with platform::TerminationSignals::Interrupted:
    // the record is posted whole or not at all, and no file is left half-written.
    int run(TDMMain& main) const;

private:
    // What the file of boxes says; empty when none is given.
    QString textoCasillas() const;
};
