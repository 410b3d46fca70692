/*
 * Builds the window of model 349, the summary of operations with the European Union. A period
 * combo is added to the header, and two lists are built from the data module: the intra-community
 * operations and the corrections of earlier periods. Each list is a tab widget whose card is laid
 * out with FichaInformativa and whose table is tied to that card. Both cards open with the same
 * four counterpart rows from `contraparte`, and each caller continues at the row it returns.
 */
#include "returns/informative/TFMM349.h"

#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBGridOrder.h"
#include "returns/Periods.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/TDMM349.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

// The counterpart on an operation's or a correction's card: country, community VAT number,
// name and the key of `claves`; the row after them.
int contraparte(FichaInformativa& f, const QStringList& claves, const QStringList& valores) {
    // Rows 0 to 3 are always taken here, so the caller's own rows must start at the returned 4 or
    // they would overlap these.
    f.fila(0, 0, QStringLiteral("País"),
           new TDBEDITFIND(f.filas, QStringLiteral("PAIS"), f.prompts,
                           Lookup::named(QStringLiteral("T_INTRACOMUNITARIOS"),
                                         QStringLiteral("CODIGO"), QStringLiteral("TITULO"))));
    f.fila(1, 0, QStringLiteral("N.I.F. comunitario"), f.edit("NIF"));
    f.fila(2, 0, QStringLiteral("Apellidos y nombre o razón social"), f.alfanumerico("DECLARADO"));
    // Each caption in `claves` is paired by position with the code in `valores`, which is what
    // CLAVE stores, so both lists must have the same length and order.
    f.fila(3, 0, QStringLiteral("Clave"),
           new TDBComboBoxVC(f.filas, QStringLiteral("CLAVE"), f.prompts, claves, valores));
    return 4;
}

// A detail's pages, its card first.
QTabWidget* paginas(QWidget* ficha) {
    auto* p = new QTabWidget;
    p->addTab(ficha, QStringLiteral("&Ficha"));
    return p;
}

} // namespace

TFMM349::TFMM349(FormManager& manager)
    : InformativeReturnForm(
          manager, manager.modules().CreaModuloDatos<TDMM349>(),
          QStringLiteral("Imprime la declaración (ALT + I)"),
          {QStringLiteral("Papel - No disponible"), QStringLiteral("Telemática")}) {
    // The combo's captions and codes come from the same loop over kTrimestresMesesYAnual, so
    // caption i always stores code i in PERIODO.
    setObjectName(QStringLiteral("FMM349"));
    setWindowTitle(QStringLiteral("Resumen operaciones con la Unión Europea. Modelo 349"));
    QStringList periodos, codigos;
    for (const periods::Period& p : periods::kTrimestresMesesYAnual) {
        periodos << QString::fromUtf8(p.caption);
        codigos << QLatin1String(p.code);
    }
    // The period is a field of the master record, so it is saved with the return rather than kept
    // by the form.
    DBPeriodo =
        new TDBComboBoxVC(dm().QMaestro, QStringLiteral("PERIODO"), prompts(), periodos, codigos);
    // Placed on row 0 at columns 3 and 4 of the header, beside what the base form puts there.
    cabecera()->addWidget(new QLabel(QStringLiteral("Período")), 0, 3);
    cabecera()->addWidget(DBPeriodo, 0, 4);
    btOperaciones = lista(QStringLiteral("Operaciones"), dm().QOperaciones, operaciones(), false);
    // The corrections are read again each time they are shown.
    btRectificaciones =
        lista(QStringLiteral("Rectificaciones"), dm().QRectificaciones, rectificaciones(), true);
    resize(1000, 640);
}

// The cast holds because the constructor hands the base a module made as a TDMM349 by
// CreaModuloDatos.
TDMM349& TFMM349::dm() const {
    return static_cast<TDMM349&>(module());
}

QWidget* TFMM349::operaciones() {
    FichaInformativa ficha(dm().QOperaciones, prompts());
    // Operations take five keys (A, E, T, S, I) and the corrections below only three (A, E, T).
    const int r = contraparte(ficha,
                              {QStringLiteral("A-Aquisiciones intracomunitarias"),
                               QStringLiteral("E-Entregas intracomunitarias"),
                               QStringLiteral("T-Operaciones triangulares"),
                               QStringLiteral("S-Prestaciones intra. servicios"),
                               QStringLiteral("I-Aquisciones servicios")},
                              {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("T"),
                               QStringLiteral("S"), QStringLiteral("I")});
    // With r = 4 the amount lands on row 4, and terminada(r + 1) closes the card at 5 rows.
    ficha.fila(r, 0, QStringLiteral("Importe de las operaciones"), ficha.importe("IMPORTE"));
    QWidget* hoja = ficha.terminada(r + 1);
    QTabWidget* p = paginas(hoja);
    // The table lists the same fields as the card plus ORDEN, and may be sorted by ORDEN or
    // DECLARADO.
    DBGOperaciones = tabla(p, dm().QOperaciones, QStringLiteral("DBGOperaciones"),
                           {{QStringLiteral("ORDEN"), QStringLiteral("Orden")},
                            {QStringLiteral("PAIS"), QStringLiteral("País")},
                            {QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
                            {QStringLiteral("DECLARADO"), QStringLiteral("Declarado"), 300},
                            {QStringLiteral("CLAVE"), QStringLiteral("Clave")},
                            {QStringLiteral("IMPORTE"), QStringLiteral("Importe"), 120}},
                           {QStringLiteral("ORDEN"), QStringLiteral("DECLARADO")}, hoja);
    return p;
}

QWidget* TFMM349::rectificaciones() {
    FichaInformativa ficha(dm().QRectificaciones, prompts());
    const int r = contraparte(ficha,
                              {QStringLiteral("Aquisiciones intracomunitarias"),
                               QStringLiteral("Entregas intracomunitarias"),
                               QStringLiteral("Operaciones triangulares")},
                              {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("T")});
    // A correction names the year and period it amends (EJERCICIO, PER_ANT), so rows 4 to 7 follow
    // the counterpart and the card closes at 8 rows.
    ficha.fila(r, 0, QStringLiteral("Ejercicio"), ficha.edit("EJERCICIO"));
    ficha.fila(r + 1, 0, QStringLiteral("Período"), ficha.edit("PER_ANT"));
    ficha.fila(r + 2, 0, QStringLiteral("Base rectificada"), ficha.importe("IMPORTE"));
    ficha.fila(r + 3, 0, QStringLiteral("Base declarada anteriormente"),
               ficha.importe("IMPORTE_ANT"));
    QWidget* hoja = ficha.terminada(r + 4);
    QTabWidget* p = paginas(hoja);
    DBGRectificaciones =
        tabla(p, dm().QRectificaciones, QStringLiteral("DBGRectificaciones"),
              {{QStringLiteral("ORDEN"), QStringLiteral("Orden")},
               {QStringLiteral("PAIS"), QStringLiteral("País")},
               {QStringLiteral("NIF"), QStringLiteral("N.I.F.")},
               {QStringLiteral("DECLARADO"), QStringLiteral("Declarado"), 260},
               {QStringLiteral("EJERCICIO"), QStringLiteral("Ejercicio")},
               {QStringLiteral("PER_ANT"), QStringLiteral("Período")},
               {QStringLiteral("IMPORTE"), QStringLiteral("Base rectificada"), 120}},
              {QStringLiteral("ORDEN"), QStringLiteral("DECLARADO")}, hoja);
    return p;
}
