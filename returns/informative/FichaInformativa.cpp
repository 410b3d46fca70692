/*
 * Builds the edit card for one row of a return's list. Each factory makes a box bound to a field
 * of the shared row data set, using the shared prompts. `fila` places a caption and its box into
 * the grid, two grid columns per pair. `terminada` is called last, once every row is placed.
 */
#include "returns/informative/FichaInformativa.h"

#include "framework/CharacterFilter.h"
#include "framework/DBEdit.h"
#include "framework/TDBEDITFIND.h"

#include <QGridLayout>
#include <QLabel>

FichaInformativa::FichaInformativa(db::DataSet& filas, framework::Prompts& prompts)
    : filas(filas), prompts(prompts), widget(new QWidget), grid(new QGridLayout(widget)) {}

DBEdit* FichaInformativa::edit(const char* campo) {
    return new DBEdit(filas, QLatin1String(campo), prompts);
}

DBEdit* FichaInformativa::importe(const char* campo) {
    DBEdit* e = edit(campo);
    e->setPuntoToComa(true);
    return e;
}

DBEdit* FichaInformativa::alfanumerico(const char* campo) {
    DBEdit* e = edit(campo);
    e->installEventFilter(new CharacterFilter(CharacterFilter::kAlphanumeric, e));
    return e;
}

TDBEDITFIND* FichaInformativa::provincia(const char* campo) {
    return new TDBEDITFIND(filas, QLatin1String(campo), prompts,
                           Lookup::named(QStringLiteral("T_PROVINCIAS"),
                                         QStringLiteral("PROVINCIA"), QStringLiteral("TITULO")));
}

// Pair `par` takes grid columns 2·par and 2·par+1. For example, par 1 puts the caption in column 2
// and the box in column 3. With par 0 and pares 2, the box spans 3 columns, columns 1 to 3.
void FichaInformativa::fila(int r, int par, const QString& titulo, QWidget* w, int pares) {
    grid->addWidget(new QLabel(titulo), r, 2 * par);
    grid->addWidget(w, r, 2 * par + 1, 1, 2 * pares - 1);
}

// The first row after the last one used takes the spare height, so the rows stay at the top.
// Columns 1 and 3 are the box columns and share the spare width; column 3 counts only when a
// second pair exists.
QWidget* FichaInformativa::terminada(int filas) {
    grid->setRowStretch(filas, 1);
    grid->setColumnStretch(1, 1);
    if (grid->columnCount() > 2)
        grid->setColumnStretch(3, 1);
    return widget;
}
