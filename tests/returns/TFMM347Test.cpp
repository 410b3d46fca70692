// Model 347's form from the taxpayer to the file: the return chosen, a declared party typed
// with its quarters, the lists switched, the file written.
#include "returns/informative/TFMM347.h"
#include "PdfText.h"
#include "ReturnFormTest.h"
#include "framework/DBEdit.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/informative/TDMM347.h"

#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

// Fixture for the 347 form. The tests below also use `form`, `type`, `record`, `drive` and `test`,
// which are not declared here and so come from ReturnFormTest.
class TFMM347Test : public ReturnFormTest<TFMM347> {
protected:
    // A box of the declared parties' card (the premises' card has fields of the same names).
    QLineEdit* declarado(const char* field) {
        // Searches only page 0 of PDetalle, so it finds the declared party's box and not the
        // premises box of the same name. The object name is "DBE" followed by the field, so "NIF"
        // looks up "DBENIF"; findChild returns null when no such box exists.
        return form.PDetalle->widget(0)->findChild<QLineEdit*>(QStringLiteral("DBE") +
                                                               QLatin1String(field));
    }
};

TEST_F(TFMM347Test, FromTheTaxpayerToTheFile) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Declaración anual de operaciones - MODELO 347"));
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    form.NavMain->BtnClick(Button::Post);
    // Posting through the main navigator stores the typed declarant number in the master record.
    EXPECT_EQ(record().field(QStringLiteral("DECLARANTE")).asInteger(), 12);

    form.NavDetalle->button(Button::Insert)->click();
    type(declarado("NIF"), QStringLiteral("B30000061"));
    type(declarado("DECLARADO"), QStringLiteral("CLIENTE SL"));
    type(declarado("PRIMERO"), QStringLiteral("1000.5"));
    type(declarado("SEGUNDO"), QStringLiteral("2500"));
    // The annual amount is summed from the quarters: 1000.5 + 2500 = 3500.5, shown with Spanish
    // separators as 3.500,50. The two quarters left empty add nothing.
    EXPECT_EQ(declarado("IMPORTE")->text(), QStringLiteral("3.500,50"));
    // The quarters make the annual amount; a country only for a party abroad.
    EXPECT_TRUE(form.EImporte->isReadOnly());
    EXPECT_FALSE(form.EPais->isEnabled());
    // Focus and select-all make the typed "99" replace the province already in the box instead of
    // being appended to it.
    declarado("PROVINCIA")->setFocus();
    declarado("PROVINCIA")->selectAll(); // over the office's province
    type(declarado("PROVINCIA"), QStringLiteral("99"));
    // Province 99 enables the country box, as for a party abroad.
    EXPECT_TRUE(form.EPais->isEnabled());
    // CC is set on the dataset, not through a widget, and the amount box follows the field's
    // value.
    form.dm().QDeclarados.field(QStringLiteral("CC")).setAsInteger(1);
    EXPECT_FALSE(form.EImporte->isReadOnly()) << "a cash-basis party's amount is typed";
    // CC and the province are put back so that the party is posted with a computed amount and no
    // country.
    form.dm().QDeclarados.field(QStringLiteral("CC")).setAsInteger(0);
    form.dm().QDeclarados.field(QStringLiteral("PROVINCIA")).setAsString(QStringLiteral("30"));
    EXPECT_FALSE(form.EPais->isEnabled());
    form.NavDetalle->button(Button::Post)->click();
    // The first party posted under this return is numbered 1.
    EXPECT_EQ(form.dm().QDeclarados.field(QStringLiteral("ORDEN")).asInteger(), 1);

    // The premises button rebinds the detail navigator to QInmuebles and shows page 1 of PDetalle;
    // the parties button at 62 rebinds it to QDeclarados.
    form.btInmuebles->click();
    EXPECT_EQ(form.NavDetalle->dataSource(), &form.dm().QInmuebles);
    EXPECT_EQ(form.PDetalle->currentIndex(), 1);
    form.btDeclarados->click();
    EXPECT_EQ(form.NavDetalle->dataSource(), &form.dm().QDeclarados);

    // Two records of 500 characters, each followed by CR LF, make 2 × 502 = 1004 bytes.
    form.btImprime->click();
    EXPECT_EQ(
        QFileInfo(drive.file(QStringLiteral("aeat/347_2018/GARCIA  DE LA FUENTE_0A.347"))).size(),
        2 * 502)
        << "the declarant and the party, each 500 characters and CR LF";
    // The ASSERT stops the test on an empty log, before last() is called on it.
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("Declaración grabada")));
}

// A party abroad names its country by the agency's three-character code, in capitals.
TEST_F(TFMM347Test, TheCountryComesFromTheAgencysListInCapitals) {
    // The country box looks up T_PAISES and lists its PAIS and TITULO columns.
    EXPECT_EQ(form.EPais->lookup.Tabla_busqueda, QStringLiteral("T_PAISES"));
    EXPECT_EQ(form.EPais->lookup.Campos, (QStringList{"PAIS", "TITULO"}));
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    form.NavMain->BtnClick(Button::Post);
    form.NavDetalle->button(Button::Insert)->click();
    // The province is set straight on the dataset to 99 so that the country box accepts input.
    form.dm().QDeclarados.field(QStringLiteral("PROVINCIA")).setAsString(QStringLiteral("99"));
    type(form.EPais, QStringLiteral("fr"));
    // "fr" typed in lower case is stored as "FR".
    EXPECT_EQ(form.dm().QDeclarados.field(QStringLiteral("PAIS")).asString(), QStringLiteral("FR"));
}

// The window's draft and letters of the return on screen go where the user says.
TEST_F(TFMM347Test, TheDraftAndTheLettersOfTheReturnOnScreen) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    form.NavMain->BtnClick(Button::Post);
    form.NavDetalle->button(Button::Insert)->click();
    type(declarado("NIF"), QStringLiteral("B30000061"));
    type(declarado("DECLARADO"), QStringLiteral("CLIENTE SL"));
    // Only the third quarter is filled, so the draft and the letter below each show a single
    // non-zero quarter.
    type(declarado("TERCERO"), QStringLiteral("4000"));
    form.NavDetalle->button(Button::Post)->click();

    const QString borrador = test.work.file(QStringLiteral("borrador.pdf"));
    const QString cartas = test.work.file(QStringLiteral("cartas.pdf"));
    // The fake prompts answer the next file dialog with this path.
    test.prompts.answerFile(borrador);
    form.btBorrador->click();
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("Borrador grabado en")));
    // The draft's row holds NIF, name, key A, then the quarters 0,00 0,00 4.000,00 0,00 and the
    // total 4.000,00.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("B30000061\\s+CLIENTE SL\\s+.*\\sA\\s+0,00\\s+0,00\\s+"
                                                  "4\\.000,00\\s+0,00\\s+4\\.000,00"))
                    .match(pdfText(borrador))
                    .hasMatch());
    test.prompts.answerFile(cartas);
    form.btCartas->click();
    // The message ends with the letter count and the chosen path in the platform's separators.
    EXPECT_TRUE(test.prompts.log().last().endsWith(
        QStringLiteral("1 carta grabada en : %1").arg(QDir::toNativeSeparators(cartas))))
        << test.prompts.log().last().toStdString();
    const QString t = pdfText(cartas);
    // The one party gives exactly one form feed in the letters' text.
    EXPECT_EQ(t.count(u'\f'), 1) << "one party, one letter";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Tercer trimestre\\s+4\\.000,00 €")).match(t).hasMatch())
        << t.toStdString();
}

} // namespace
