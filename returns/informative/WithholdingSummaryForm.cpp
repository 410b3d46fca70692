/*
 * Base form of a yearly withholding summary, offering paper, media and online filing. A derived
 * form builds a recipient's card and a second page, then hands both to `perceptores`, which sets
 * up the table and list of recipients. The card's opening rows come from `identificacion`.
 */
#include "returns/informative/WithholdingSummaryForm.h"

#include "framework/DBEdit.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBGridOrder.h"
#include "returns/informative/FichaInformativa.h"
#include "returns/informative/WithholdingSummary.h"

#include <QTabWidget>

WithholdingSummaryForm::WithholdingSummaryForm(FormManager& manager, WithholdingSummary& module)
    : InformativeReturnForm(
          manager, module, QStringLiteral("Genera fichero para su presentación por Internet"),
          {QStringLiteral("Papel"), QStringLiteral("Soporte"), QStringLiteral("Telemática")}),
      modulo_(module) {}

void WithholdingSummaryForm::perceptores(QWidget* ficha, QWidget* otra, const QString& titulo,
                                         std::vector<framework::GridColumn> columnas,
                                         const QStringList& ordenables) {
    auto* paginas = new QTabWidget;
    // Both pages are made scrollable, and the table is tied to the first one, the card.
    QWidget* primera = desplazable(ficha);
    paginas->addTab(primera, QStringLiteral("&Perceptores"));
    paginas->addTab(desplazable(otra), titulo);
    DBGPerceptores = tabla(paginas, modulo_.QPerceptores, QStringLiteral("DBGPerceptores"),
                           std::move(columnas), ordenables, primera);
    // Passing false means, unlike the corrections in model 349, that the recipients are not read
    // again each time they are shown.
    lista(QStringLiteral("Perceptores"), modulo_.QPerceptores, paginas, false);
}

void WithholdingSummaryForm::identificacion(FichaInformativa& f,
                                            const std::function<DBEdit*(const char*)>& edit) {
    f.fila(0, 0, QStringLiteral("N.I.F."), edit("NIF"));
    // Stores "0" or "1"; new recipients are given 0 by the data module, so they start as the
    // recipient's own NIF.
    f.fila(0, 1, QStringLiteral("Es el"),
           new TDBComboBoxVC(
               f.filas, QStringLiteral("REPRESENTANTE"), prompts(),
               {QStringLiteral("Nif perceptor"), QStringLiteral("Nif Representante Legal")},
               {QStringLiteral("0"), QStringLiteral("1")}));
    f.fila(1, 0, QStringLiteral("Apellidos y nombre o denominación del perceptor"),
           edit("PERCEPTOR"), 2);
    f.fila(2, 0, QStringLiteral("Provincia"), f.provincia("PROVINCIA"));
}
