#pragma once

#include "framework/TDBNavigatorVC.h"
#include "framework/TFModelos.h"

#include <QStyle>

class BoxGridWidget;
class DBCheckBox;
struct Ficha;
class PeriodicReturn;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TDBComboBoxVC;
class TDBEDITFIND;
namespace db {
class DataSet;
}
class LastFileWidget;

// The form of a periodic return: on the tool bar, behind the navigator, the button that
// writes the telematic file and the one that shows the last file written field by field;
// in the head, the taxpayer with its name and the period from the model's list;
// below, the model's pages, of which the first shows whenever a record is added or
// edited.
class PeriodicReturnForm : public TFModelos {
    Q_OBJECT
public:
    PeriodicReturnForm(FormManager& manager, PeriodicReturn& module);

    PeriodicReturn& dm() const;
    // The return of a key chosen elsewhere, as if the user inserted a record and typed the
    // key; one being edited on screen is dropped only when the user says so. False when not.
    bool abre(int contribuyente, const QString& periodo);

    QToolButton* btImprime = nullptr; // the models of print files
    QToolButton* btTelematica;
    QToolButton* btBorrador = nullptr; // the models whose boxes a draft prints
    QToolButton* btVerFichero;
    QToolButton* sbCapturaConta = nullptr;
    TDBEDITFIND* EContribuyente;
    QLineEdit* ETitulo;
    TDBComboBoxVC* DBComboBoxVC3 = nullptr; // the period, where the model has one
    QLineEdit* EEjercicio;                  // the year, read only
    QTabWidget* PCModelo;
    QLabel* LArrastre;      // where a carried box of a new record came from
    LastFileWidget* LUltimoFichero; // the last file written for the key on screen

protected:
    // The head's row, for what a model adds beside the period.
    QHBoxLayout* cabecera() const { return cabecera_; }
    // Under the head, above the pages.
    QVBoxLayout* ficha() const { return ficha_; }
    // What the model states of its form: the caption, the pages of boxes, the kinds of
    // declaration.
    const Ficha& description() const;
    // The button that captures from the accounting database, under the head where no page
    // hides it and a stored return is captured too; it becomes sbCapturaConta.
    void botonCaptura();
    // The model's page `i` as most forms draw it: the grid of its group and room below, and
    // the capture's button when `captura`. Returns the grid.
    BoxGridWidget* paginaDeCasillas(size_t i, bool captura = false);
    // The page "&Otros datos de la declaración": the payment group (its title, the field of
    // the amount, the box it copies), the account, and the model's kinds of declaration.
    // Returns the page's layout, for what a model adds below.
    QVBoxLayout* paginaOtrosDatos(const char* grupo, const char* importe, const char* casilla);
    // The taxpayer's tax office, read-only.
    QGroupBox* grupoAgencia();
    // In the head, the check box "Autoliquidación complementaria " on `marca` ("1" or "0")
    // and the receipt number of the earlier declaration on `justificante`; ticked, it opens
    // the receipt and `abre` (the box of earlier results), unticked it closes them.
    DBCheckBox* cabeceraComplementaria(const QString& marca, const QString& justificante,
                                       QList<QWidget*> abre);
    // The same on the mark most models keep, ES_COMPLEMENTARIA.
    DBCheckBox* cabeceraComplementaria(const QString& justificante, QList<QWidget*> abre);
    QWidget* pagina(const QString& title);
    // The headings F2 searches: whole, or as four digits beside their key letter.
    enum class Epigrafes { Completos, SinClave };
    // An activity's heading in `campo` of `ds`, `ancho` wide at most.
    TDBEDITFIND* buscaEpigrafe(db::DataSet& ds, const QString& campo, Epigrafes busqueda,
                               int ancho = 70);

private:
    void NavMainBeforeAction(TDBNavigatorVC::Button button);
    void verFichero();
    // A stored return is captured as if the user pressed "Modificar" first.
    void captura();
    void imprime();
    void borrador();
    // The carried box's note, as the record on screen has it.
    void muestraArrastre();

    QHBoxLayout* cabecera_;
    QHBoxLayout* filaUltimo_; // the capture's button, if any, and the last file's line
    QVBoxLayout* ficha_;
};
