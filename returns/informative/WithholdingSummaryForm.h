#pragma once

#include "returns/informative/InformativeReturnForm.h"

#include <functional>
#include <vector>

class DBEdit;
class FichaInformativa;
class TDBGridOrder;
class WithholdingSummary;

// The form of a yearly withholding summary (models 190 and 180): the withholder's card, and
// its recipients, each on a card of two pages beside the table of them.
class WithholdingSummaryForm : public InformativeReturnForm {
    Q_OBJECT
public:
    TDBGridOrder* DBGPerceptores;

protected:
    WithholdingSummaryForm(FormManager& manager, WithholdingSummary& module);

    // The list of recipients: the card `ficha` on its first page, `otra` on the page
    // `titulo`, and the table of its columns sorted by `ordenables`.
    void perceptores(QWidget* ficha, QWidget* otra, const QString& titulo,
                     std::vector<framework::GridColumn> columnas, const QStringList& ordenables);
    // The first rows of a recipient's card: its tax number and whose it is, its name (both
    // boxes made by `edit`) and its province.
    void identificacion(FichaInformativa& f, const std::function<DBEdit*(const char*)>& edit);

private:
    WithholdingSummary& modulo_;
};
