#pragma once

#include "returns/ComputedBoxes.h"
#include "returns/Design.h"
#include "returns/LayoutTable.h"
#include "returns/Periods.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

// A field of a return of the year that the taxpayer's stored quarterly returns add up to:
// the year's field, the quarterly model and its columns ("C301", "C3I02+C3II02").
struct QuarterSum {
    const char* campo;
    const char* trimestral;
    const char* columnas;
};

class PeriodicReturn;
class TDMMain;

// The factory a model's statement names for its module, in the design given (null: the one
// of the year's returns); a model whose module takes no design is made in its year's.
template <class Module>
std::unique_ptr<PeriodicReturn> creaModulo(TDMMain& main, const Design* diseno) {
    if constexpr (std::is_constructible_v<Module, TDMMain&, const Design*>)
        return std::make_unique<Module>(main, diseno);
    else
        return std::make_unique<Module>(main);
}

// What a return of boxes states once, as plain data, and everything else reads: the module,
// its form, the command line, the viewer, the check, the listings.
struct ReturnModel {
    QString modelo;                             // "111"
    QString tabla;                              // "T_MOD111"; its SQL states the columns
    std::span<const periods::Period> periodos;  // none chosen ("00", "0") first, if any
    QString sufijoPeriodo;                      // after the period in the tags and the copy's name
    QString errorFichero;                       // when the print file cannot be made
    // Its designs, each with the dates it serves; the viewer and the check know them all.
    std::span<const Design> disenos;
    // The box of its result, "71"; a model that pays the larger of two boxes names both, the
    // first taken on a tie.
    std::array<const char*, 2> resultado;
    std::unique_ptr<PeriodicReturn> (*crea)(TDMMain&, const Design*);
    // What a text field counts as in the computed boxes, for the models that need it.
    ComputedBoxes::TextValue valorTexto = nullptr;
    // A telematic file (tags, AUX block, pages) copied into the agency's folder, or a
    // print file of one record that the agency's printing tool reads.
    enum class Presentacion { Telematica, Impresion };
    Presentacion presentacion = Presentacion::Telematica;
    // A telematic return of the year: the period its file's tags carry, and the name of
    // its copy after the surname and "_" ("0A_390.txt"; else the period, "." and model).
    QString periodoAnual = {};
    QString copiaAnual = {};
    // A negative result that the next period takes up: the previous period's result, when
    // below zero and declared as `tipo`, proposed as a positive amount in `destino` of the
    // next period's new record.
    struct Arrastre {
        const char* tipo;    // "C", "A compensar"
        const char* destino; // "C367"
    };
    std::optional<Arrastre> arrastre = {};
    // What the file must declare because the quarters' returns did.
    std::span<const QuarterSum> sumasTrimestrales = {};

    // A return of the year has no period: one record per taxpayer.
    bool conPeriodo() const { return !periodos.empty(); }

    // A period the return can be filed for: any listed but the one of none chosen.
    bool periodoValido(const QString& periodo) const;
    // The design a return of the year and period takes: the one that serves its first day (a
    // return of the year or no period: the year's first day); null when none does.
    const Design* disenoDe(int ejercicio, const QString& periodo = {}) const;
    // The same, or the refusal (faltaDiseno) as a tributra::Error.
    const Design& diseno(int ejercicio, const QString& periodo = {}) const;
    // The refusal of a return of a year no design serves, in words that name the model, the
    // year and the last (or first) year it has a design for.
    QString faltaDiseno(int ejercicio) const;
    // The design of that name; null when the model has none.
    const Design* disenoLlamado(const QString& nombre) const;
    // The names of its designs, for a message that lists them.
    QStringList nombresDisenos() const;

    // What the listings show as a return's result: its box and the amount it holds.
    struct Resultado {
        QString casilla; // "71"
        double importe = 0;
    };
    // The result of a return whose fields `valor` reads by name. A box's field is the same
    // column in every design, so any of them names it.
    Resultado resultadoDe(const std::function<double(const QString& campo)>& valor) const;
    // The fields of the result's boxes, for a statement that selects them; the first is the
    // one a carried result is read from.
    QStringList camposResultado() const;
};
