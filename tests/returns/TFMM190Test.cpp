// Model 190's form from the withholder to the file: a recipient typed on its card, the
// personal data shown only for the keys that declare them, the subkeys offered only of
// the key.
#include "returns/informative/TFMM190.h"
#include "ReturnFormTest.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "framework/TEditControl.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/informative/TDMM190.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

using Button = TDBNavigatorVC::Button;

class TFMM190Test : public ReturnFormTest<TFMM190> {};

TEST_F(TFMM190Test, FromTheWithholderToTheFile) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("I.R.P.F. Resumen anual MODELO 190"));
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    form.NavMain->BtnClick(Button::Post);
    EXPECT_EQ(record().field(QStringLiteral("RETENEDOR")).asInteger(), 12);

    form.NavDetalle->button(Button::Insert)->click();
    type(edit("NIF"), QStringLiteral("12345678Z"));
    type(edit("PERCEPTOR"), QStringLiteral("GARCIA PEREZ LUIS"));
    type(edit("INTEGRA"), QStringLiteral("21000.5"));
    type(edit("RETENCIONES"), QStringLiteral("3150"));
    EXPECT_FALSE(form.PDatosAdicionales->isHidden()) << "key A, the new row's";
    EXPECT_EQ(form.ESubclave->lookup.Condicion_add, QStringLiteral(" CLAVE = 'A'"));
    auto* paginas = qobject_cast<QTabWidget*>(form.PDetalle->currentWidget());
    ASSERT_NE(paginas, nullptr);
    paginas->setCurrentIndex(1);
    type(edit("NACIMIENTO"), QStringLiteral("1980"));
    paginas->setCurrentIndex(0);
    form.NavDetalle->button(Button::Post)->click();
    db::DataSet& p = form.dm().QPerceptores;
    EXPECT_EQ(p.field(QStringLiteral("INTEGRA")).asFloat(), 21000.5);
    EXPECT_EQ(p.field(QStringLiteral("NACIMIENTO")).asInteger(), 1980);

    // Typed in lower case, the key is upper case; a professional's has no personal data.
    form.NavDetalle->button(Button::Edit)->click();
    form.EClave->setFocus();
    form.EClave->selectAll();
    type(form.EClave, QStringLiteral("g"));
    EXPECT_EQ(p.field(QStringLiteral("CLAVE_PER")).asString(), QStringLiteral("G"));
    EXPECT_TRUE(form.PDatosAdicionales->isHidden());
    EXPECT_EQ(form.ESubclave->lookup.Condicion_add, QStringLiteral(" CLAVE = 'G'"));
    form.NavDetalle->button(Button::Post)->click();

    form.btImprime->click();
    EXPECT_EQ(QFileInfo(test.work.file(QStringLiteral("mod190.txt"))).size(), 2 * 502);
    EXPECT_TRUE(QFileInfo::exists(test.work.file(QStringLiteral("caratula.txt"))));
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("_0A.190")));
}

// The capture saves the withholder first, as ✓ would: the window leaves its editing and the
// file can be written without another click.
TEST_F(TFMM190Test, TheCaptureSavesTheWithholderAndLeavesTheEditing) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    EXPECT_FALSE(form.btImprime->isEnabled());
    form.btConta->click(); // 12 keeps no books: nothing is captured, and the user is told
    EXPECT_FALSE(record().editing());
    EXPECT_TRUE(form.btImprime->isEnabled());
    EXPECT_TRUE(TEditControl::enSoloLectura(form.PEMain));
}

// Nothing is composed or written from a return still being edited, nor while one of its
// recipients is: "Fichero" waits, and the road asked directly writes nothing.
TEST_F(TFMM190Test, AReturnBeingEditedWritesNothing) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EDeclarante, QStringLiteral("12"));
    form.NavMain->BtnClick(Button::Post);
    form.NavDetalle->button(Button::Insert)->click();
    type(edit("NIF"), QStringLiteral("12345678Z"));
    type(edit("PERCEPTOR"), QStringLiteral("GARCIA PEREZ LUIS"));
    EXPECT_FALSE(form.btImprime->isEnabled());
    const Filing filing = fileReturn(test.main, form.dm(), FilingPolicy::asks());
    EXPECT_EQ(filing.outcome, Filing::Outcome::Declined);
    EXPECT_FALSE(QFileInfo::exists(test.work.file(QStringLiteral("mod190.txt"))));
    EXPECT_TRUE(form.dm().QPerceptores.editing()) << "the row is left as it was";

    form.NavDetalle->button(Button::Post)->click();
    EXPECT_TRUE(form.btImprime->isEnabled());
    form.btImprime->click();
    EXPECT_TRUE(QFileInfo::exists(test.work.file(QStringLiteral("mod190.txt"))));
}

} // namespace
