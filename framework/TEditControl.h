#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMenu;
class TKeys;

// Keeps a maintenance form's card in front while a record is edited: the other sheets'
// tabs go, the edit panel takes typing; afterwards the tabs come back and the card stays,
// its panel read-only: its pages still turn and its figures stay legible.
class TEditControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QPointer<QWidget> FichaEdicion;
    QPointer<QWidget> FichaExclusiva;
    QPointer<QWidget> PanelEdicion;
    QPointer<QWidget> Complementario;
    QPointer<QMenu> PopUpMenu;
    QPointer<TKeys> Teclas;

    void Editando(bool editing);
    void MuestraFicha();
    bool editando() const { return editing_; }
    // The edit panel read-only, or taking typing again: its bound boxes refuse to put their
    // record in edit, its buttons and grids take no command. What a button was before stays.
    void soloLectura(bool on);
    // A command of the panel that acts on a stored record too: the panel's lock leaves it.
    static void siempreActivo(QWidget* w);
    // Whether `w` lies in a read-only edit panel.
    static bool enSoloLectura(const QWidget* w);

private:
    static void showSheet(QWidget* sheet, bool visible);

    bool editing_ = false;
};
