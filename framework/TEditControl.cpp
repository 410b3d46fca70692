#include "framework/TEditControl.h"

#include "framework/DataLink.h"
#include "framework/TDBNavigatorVC.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTabWidget>

namespace {

const char* const kSoloLectura = "tributraSoloLectura";
const char* const kBloqueado = "tributraBloqueado";
const char* const kEdicion = "tributraEdicion";
const char* const kSiempreActivo = "tributraSiempreActivo";

// The scroll buttons of a tab bar turn pages; a bound check box is its link's to refuse; a
// navigator's buttons follow their dataset, and the navigator is locked whole.
bool esOrden(const QAbstractButton* b) {
    for (const QWidget* w = b->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const TDBNavigatorVC*>(w))
            return false;
    return !b->property(kSiempreActivo).toBool() &&
           !qobject_cast<const QTabBar*>(b->parentWidget()) &&
           !b->findChild<DataLink*>(QString(), Qt::FindDirectChildrenOnly);
}

// A command out of reach while the panel is read-only; what it was before comes back.
void bloquea(QWidget* w, bool on) {
    if (on && w->isEnabled() && !w->property(kBloqueado).toBool()) {
        w->setProperty(kBloqueado, true);
        w->setEnabled(false);
    } else if (!on && w->property(kBloqueado).toBool()) {
        w->setProperty(kBloqueado, false);
        w->setEnabled(true);
    }
}

QTabWidget* pageControlOf(QWidget* sheet) {
    for (QWidget* w = sheet ? sheet->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

} // namespace

// With visible, the sheet's tab shows and the sheet comes to the front; either way the
// other sheets' tabs take the visibility given.
void TEditControl::showSheet(QWidget* sheet, bool visible) {
    QTabWidget* tabs = pageControlOf(sheet);
    if (!tabs)
        return;
    const int own = tabs->indexOf(sheet);
    if (visible) {
        tabs->setTabVisible(own, true);
        tabs->setCurrentIndex(own);
    }
    for (int i = 0; i < tabs->count(); ++i)
        if (i != own)
            tabs->setTabVisible(i, visible);
}

void TEditControl::Editando(bool editing) {
    if (editing == editing_)
        return;
    editing_ = editing;
    if (FichaExclusiva)
        showSheet(FichaExclusiva, !editing);
    if (FichaEdicion)
        showSheet(FichaEdicion, !editing);
    soloLectura(!editing);
    if (Complementario)
        Complementario->setEnabled(!editing);
}

void TEditControl::soloLectura(bool on) {
    if (!PanelEdicion)
        return;
    PanelEdicion->setProperty(kSoloLectura, on);
    for (QAbstractButton* b : PanelEdicion->findChildren<QAbstractButton*>())
        if (esOrden(b))
            bloquea(b, on);
    for (TDBNavigatorVC* navegador : PanelEdicion->findChildren<TDBNavigatorVC*>())
        bloquea(navegador, on);
    for (QAbstractItemView* v : PanelEdicion->findChildren<QAbstractItemView*>()) {
        if (on && !v->property(kEdicion).isValid()) {
            v->setProperty(kEdicion, int(v->editTriggers()));
            v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (!on && v->property(kEdicion).isValid()) {
            v->setEditTriggers(QAbstractItemView::EditTriggers(v->property(kEdicion).toInt()));
            v->setProperty(kEdicion, QVariant());
        }
    }
    for (DataLink* link : PanelEdicion->findChildren<DataLink*>())
        link->reset();
}

void TEditControl::siempreActivo(QWidget* w) {
    w->setProperty(kSiempreActivo, true);
}

bool TEditControl::enSoloLectura(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->property(kSoloLectura).toBool())
            return true;
    return false;
}

void TEditControl::MuestraFicha() {
    if (QTabWidget* tabs = pageControlOf(FichaEdicion))
        tabs->setCurrentWidget(FichaEdicion);
}
