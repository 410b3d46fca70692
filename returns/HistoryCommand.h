#pragma once

#include <QString>
#include <QStringList>

class TDMMain;
class QTextStream;

// What was filed for a taxpayer, without a window:
//   tributra historial --contribuyente N [--modelo 303] [--ejercicio 2018]
struct HistoryCommand {
    int contribuyente = 0;
    QString modelo;
    int ejercicio = 0;

    // The arguments after "historial". An argument it cannot take is a tributra::UsageError.
    static HistoryCommand parse(const QStringList& arguments);
    static QString usage();
    // The files written, the newest first, one line each; 0 unless the database failed.
    int run(TDMMain& main) const;
    int run(TDMMain& main, QTextStream& salida) const;
};
