/*
 * Registers the form of each return model: its code, the name of the action that opens it, and a
 * function that shows it through FormManager's MuestraFormulario. findForm looks a form up by
 * model code. Code, action and class do not always match: 303 opens TFMM300 under "AMod300", and
 * 349 uses "AComunitarias".
 */
#include "returns/ReturnForms.h"

#include "framework/FormManager.h"
#include "returns/informative/TFMM180.h"
#include "returns/informative/TFMM190.h"
#include "returns/informative/TFMM340.h"
#include "returns/informative/TFMM347.h"
#include "returns/informative/TFMM349.h"
#include "returns/periodic/TFMM111.h"
#include "returns/periodic/TFMM115.h"
#include "returns/periodic/TFMM123.h"
#include "returns/periodic/TFMM130.h"
#include "returns/periodic/TFMM131.h"
#include "returns/periodic/TFMM202.h"
#include "returns/periodic/TFMM300.h"
#include "returns/periodic/TFMM310.h"
#include "returns/periodic/TFMM311.h"
#include "returns/periodic/TFMM390.h"

namespace returns {

std::span<const ReturnForm> forms() {
    // The function-local static array is built on the first call and lives for the rest of the
    // program, so the span returned and findForm's pointers stay valid. Each lambda returns the
    // form shown as a QWidget*.
    static const ReturnForm all[] = {
        {"111", "AMod111",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM111>(a); }},
        {"115", "AMod115",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM115>(a); }},
        {"123", "AMod123",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM123>(a); }},
        {"130", "AMod130",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM130>(a); }},
        {"131", "AMod131",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM131>(a); }},
        {"202", "AMod202",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM202>(a); }},
        {"303", "AMod300",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM300>(a); }},
        {"310", "AMod310",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM310>(a); }},
        {"311", "AMod311",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM311>(a); }},
        {"390", "AMod390",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM390>(a); }},
        {"347", "AMod347",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM347>(a); }},
        {"349", "AComunitarias",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM349>(a); }},
        {"340", "AMod340",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM340>(a); }},
        {"190", "AMod190",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM190>(a); }},
        {"180", "AMod180",
         [](FormManager& f, QAction* a) -> QWidget* { return &f.MuestraFormulario<TFMM180>(a); }},
    };
    // The array converts to a span of its 15 entries.
    return all;
}

const ReturnForm* findForm(const QString& modelo) {
    // The search is linear and the first matching code wins. An unknown model gives nullptr, which
    // callers must check.
    for (const ReturnForm& f : forms())
        if (modelo == QLatin1String(f.modelo))
            return &f;
    return nullptr;
}

} // namespace returns
