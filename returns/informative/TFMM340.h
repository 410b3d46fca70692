#pragma once

#include "framework/TFMBase.h"

class LastFileWidget;
class QLabel;
class QToolButton;
class TDBNavigatorVC;
class TDMM340;
namespace db {
class DataSet;
}

// "Modelo 340 - Declaración informativa de operaciones incluidas en los libros registro": the
// list of declarations and the card of the current one above, its issued and received
// invoice lines below, each book with its own navigator, card and table.
class TFMM340 : public TFMBase {
    Q_OBJECT
public:
    explicit TFMM340(FormManager& manager);

    TDMM340& dm() const;

    QToolButton* btImprime;
    QToolButton* btVerFichero;
    QToolButton* btBorrador;
    LastFileWidget* LUltimoFichero; // the last file written for the month
    QToolButton* btConta;
    QLabel* edCaptura;
    TDBNavigatorVC* NavEmitidas;
    TDBNavigatorVC* NavRecibidas;

private:
    void ficha();
    QWidget* libros();
    QWidget* libro(db::DataSet& lineas, bool emitidas, TDBNavigatorVC*& navegador);
    void captura();
};
