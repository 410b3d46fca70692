#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TDMMain;

// The letters of a taxpayer's stored model 347 to its declared parties, without a window:
//   tributra cartas347 --contribuyente 12 [--ejercicio 2026] [--pdf FICHERO]
// The PDF goes to FICHERO, else to the current folder ("GARCIA_cartas347.pdf").
struct LettersCommand {
    int contribuyente = 0;
    QString pdf;     // the PDF; empty: named after the taxpayer in `carpeta`
    QString carpeta = {}; // empty: the current folder
    std::optional<int> ejercicio = {}; // the return's year; none: the settings'

    // The arguments after "cartas347"; one it cannot take is a tributra::UsageError.
    static LettersCommand parse(const QStringList& arguments);
    static QString usage();
    // 0 when the letters were written; 1 when not (no return stored, nobody declared, a
    // template that names a field no letter has, a PDF that cannot be written), the user
    // told why.
    int run(TDMMain& main) const;
};
