#pragma once

#include "returns/ComputedBoxes.h"
#include "returns/LayoutTable.h"

#include <QDate>
#include <QString>

#include <span>

struct Ficha;

// One of the agency's designs of a model's file, as plain data: its pages in the file's
// order, the boxes they hold and how those compute, the form and draft that show them, and
// the dates of the periods it serves. A model states one per design the agency published
// for it; a return takes the one of its period's date unless the user names another.
// The refusal of a return of a model and year no design serves, naming the first year the
// model has a design for (`antes`: the year is before it) or the last one.
QString sinDiseno(const QString& modelo, int ejercicio, bool antes, int limite);

struct Design {
    QString nombre;  // "2018": what the viewer names and `--diseno` takes
    QDate desde;     // the first day of the periods it serves; null: every earlier one
    QDate hasta;     // the last; null: every later one
    QString version; // of the program, in the AUX block
    std::span<const layout::Table> paginas;
    std::span<const ComputedBox> calculadas;
    const Ficha* ficha;

    bool sirve(const QDate& dia) const;
    // Where a box is: its page's row; null for a number no page has.
    const layout::Row* casilla(const QString& numero) const;
    // The number of the box a field is written as ("67" for "C367"); empty for none.
    QString numeroCasilla(const QString& campo) const;
};
