#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PeriodicReturn;
class TDMMain;
class QTextStream;

// A period closed for every taxpayer chosen, without a window:
//   tributra cierre --modelo 111,115,303 --periodo 1T [--contribuyentes 1-500,612] [--captura]
//                   [--reemplaza] [--borradores CARPETA]
// With --borradores, each return filed also leaves its client's draft in CARPETA.
struct QuarterCloseCommand {
    QStringList modelos;
    QString periodo;
    QString contribuyentes;
    bool captura = false;
    bool reemplaza = false;
    QString borradores;
    std::optional<int> ejercicio = {}; // the returns' year; none: the settings'
    // What writes a filed return's draft into `borradores`; the program that paints sets it.
    std::function<void(PeriodicReturn&)> borrador;

    // The arguments after "cierre". An argument it cannot take is a tributra::UsageError.
    static QuarterCloseCommand parse(const QStringList& arguments);
    static QString usage();
    // 0 when every return was filed; 1 when any was not (the table at the end says which
    // and why). A progress line on `progreso` names the taxpayer in hand and how many remain:
    // one line rewritten on a terminal, a line each otherwise.
    int run(TDMMain& main) const;
    int run(TDMMain& main, QTextStream& salida, QTextStream& progreso, bool terminal) const;
};
