#pragma once

#include "returns/History.h"

#include <QString>

#include <optional>
#include <vector>

class TDMMain;
namespace returns {
struct Listed;
}

// A model's campaign for one period at a glance: every taxpayer who files the model and how
// far its return got, with the result it declares (a return of records declares none). Read in
// three statements (the register, the model's table, the history), whatever the number of
// taxpayers.
class Campaign {
public:
    enum class Estado { SinEmpezar, Capturada, Grabada, Reemplazada };

    struct Fila {
        int contribuyente = 0;
        QString nif;
        QString nombre;
        Estado estado = Estado::SinEmpezar;
        std::optional<double> importe;            // the result box as stored
        std::optional<history::Entrada> ultimo; // the last file written for the key
        QString hallazgos; // what the check finds in that file, or why it cannot be checked
        int errores = 0;   // of those findings
        int avisos = 0;
    };

    struct Totales {
        int porEstado[4] = {};
        double importe = 0; // of the stored results
    };

    // `periodo` as the model stores it ("1T", "1", "01"); ignored for a return of the year.
    // A model code the list lacks is a tributra::UsageError.
    Campaign(TDMMain& main, const QString& modelo, const QString& periodo);

    // The taxpayers with a return of the model in any period or a file of it in the
    // history; every taxpayer of the register with `todos`. By taxpayer number.
    std::vector<Fila> filas(bool todos = false);

    static Totales totales(const std::vector<Fila>& filas);
    // Whether the campaign lists a model: every return of boxes, and the informative returns
    // kept by taxpayer (the books of model 340 are not).
    static bool lista(const returns::Listed& modelo);
    // "sin empezar", "capturada", "grabada", "reemplazada".
    static QString nombre(Estado estado);

private:
    // The check of the file the history names: its findings in one line, or why not.
    void compruebaFichero(Fila& fila);

    TDMMain& main_;
    QString modelo_;
    QString periodo_;
};
