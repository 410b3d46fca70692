// The annual accounts' windows before anything is stored: each names its company and says
// what to do first instead of doing nothing.
#include "../returns/M111Fixture.h"
#include "CloseWindows.h"
#include "QtPrinters.h"
#include "accounts/TFMBA.h"
#include "accounts/TFMIDP.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"

#include <QToolButton>

namespace {

// Member order matters: modules needs test.main, and manager needs both test.main and modules.
class AnnualStatementFormTest : public ::testing::Test {
protected:
    // TearDown runs before the members are destroyed, so the windows are closed while the forms'
    // manager and modules still exist.
    void TearDown() override { closeWindows(); }

    TestMain test{kTaxpayers};
    DataModules modules{test.main};
    FormManager manager{test.main, modules};
};

TEST_F(AnnualStatementFormTest, TheBalanceNamesItsCompanyAndSaysWhatToDoBeforeItsCapture) {
    TFMBA balance(manager);
    // Choosing company 12 is enough to set the title, although nothing has been saved for it yet.
    balance.FijaEmpresa(12);
    EXPECT_EQ(balance.windowTitle(),
              QStringLiteral("BALANCE PYMES - GARCIA  DE LA FUENTE ANA  MARIA"))
        << "named before its balance is first saved";
    // With no saved balance, the capture button must log this error rather than do nothing.
    balance.sbCapturaConta->click();
    EXPECT_EQ(test.prompts.log(),
              QStringList{"error: Esta empresa todavía no tiene balance: pulse Añadir (+) y "
                          "grábelo, y después capture de contabilidad"});
}

TEST_F(AnnualStatementFormTest, TheStatementsWaitForACompanyAndSaySo) {
    auto& identificacion = manager.MuestraFormulario<TFMIDP>();
    // Each button is pressed with no company chosen.
    for (QToolButton* boton :
         {identificacion.btnBalance, identificacion.btnPyG, identificacion.btnPresenta}) {
        // Only the prompts added by this press are compared, so an earlier button's message cannot
        // satisfy a later one.
        const qsizetype antes = test.prompts.log().size();
        boton->click();
        EXPECT_EQ(test.prompts.log().mid(antes),
                  QStringList{"information: Elija primero la empresa: añada (+) sus datos de "
                              "identificación o búsquela"})
            << boton->text().toStdString();
    }
}

} // namespace
