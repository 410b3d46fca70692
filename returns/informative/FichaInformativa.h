#pragma once

#include <QString>

class DBEdit;
class QGridLayout;
class QWidget;
class TDBEDITFIND;
namespace db {
class DataSet;
}
namespace framework {
class Prompts;
}

// The card of a row of an informative return's list: captions and boxes in pairs of
// columns.
class FichaInformativa {
public:
    FichaInformativa(db::DataSet& filas, framework::Prompts& prompts);

    DBEdit* edit(const char* campo);
    // An amount's box: a point typed is the decimal comma.
    DBEdit* importe(const char* campo);
    // A box that takes letters and digits only.
    DBEdit* alfanumerico(const char* campo);
    // A province code with its look-up.
    TDBEDITFIND* provincia(const char* campo);
    // A caption and its box at row `r`, pair of columns `par` (0 or 1), spanning `pares`.
    void fila(int r, int par, const QString& titulo, QWidget* w, int pares = 1);
    // The card, its rows from `filas` on left to grow.
    QWidget* terminada(int filas);

    db::DataSet& filas;
    framework::Prompts& prompts;
    QWidget* const widget;
    QGridLayout* const grid;
};
