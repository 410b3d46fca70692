// The quarter close in the window: stopping it stops after the taxpayer in hand, its table
// is what the CSV saves, and the returns filed leave their drafts in the folder chosen.
#include "returns/office/QuarterCloseDialog.h"
#include "M111Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

class QuarterCloseDialogTest : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    TestMain test{kTaxpayers};
    void SetUp() override { QDir(drive.path()).mkdir(QStringLiteral("aeat")); }
};

TEST_F(QuarterCloseDialogTest, StoppingEndsAfterTheTaxpayerInHandAndTheTableGoesToCsv) {
    QuarterCloseDialog dialogo(test.main);
    EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("LEjercicio"))->text(), u"2018")
        << "the year closed";
    for (QCheckBox* caja : dialogo.Modelos)
        caja->setChecked(caja->objectName() == u"CB111" || caja->objectName() == u"CB115");
    dialogo.CBPeriodo->setCurrentIndex(dialogo.CBPeriodo->findData(QStringLiteral("1T")));
    dialogo.CBCaptura->setChecked(false);
    dialogo.EContribuyentes->setText(QStringLiteral("12-13"));
    const QString borradores = test.work.file(QStringLiteral("borradores"));
    dialogo.EBorradores->setText(borradores);
    EXPECT_FALSE(dialogo.btGuardaCsv->isEnabled());

    int preguntas = 0;
    dialogo.cierra([&] { return ++preguntas == 1; }); // cancelled while 12 is filed
    EXPECT_EQ(preguntas, 2);
    ASSERT_EQ(dialogo.resultados().size(), 2u) << "12's two models, none of 13's";
    for (const auto& r : dialogo.resultados()) {
        EXPECT_EQ(r.contribuyente, 12);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    }
    ASSERT_EQ(dialogo.TResultados->rowCount(), 2);
    EXPECT_EQ(dialogo.TResultados->item(1, 1)->text(), QStringLiteral("115"));
    EXPECT_TRUE(dialogo.btGuardaCsv->isEnabled());
    // A draft beside each return filed, named like its copy for the agency.
    EXPECT_EQ(QDir(borradores).entryList(QDir::Files),
              (QStringList{QStringLiteral("GARCIA  DE LA FUENTE_2018_1T.111.pdf"),
                           QStringLiteral("GARCIA  DE LA FUENTE_2018_1T.115.pdf")}));

    const QString csv = test.work.file(QStringLiteral("cierre.csv"));
    dialogo.guardaCsv(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0], "Contribuyente;Modelo;Casilla;Importe;Fichero;Error;Hallazgos\r");
    // Semicolons and a decimal comma, as a Spanish spreadsheet reads them.
    EXPECT_TRUE(lineas[1].startsWith("12;\"111\";\"30\";0,00;")) << lineas[1].toStdString();
}

// The window says how the run went in one line, names each taxpayer beside its number, keeps
// every cell whole in its tool tip, and says where the drafts went, a folder chosen with "…".
TEST_F(QuarterCloseDialogTest, TheRunIsSummedUpAndItsTaxpayersNamed) {
    QuarterCloseDialog dialogo(test.main);
    for (QCheckBox* caja : dialogo.Modelos)
        caja->setChecked(caja->objectName() == u"CB111");
    dialogo.CBPeriodo->setCurrentIndex(dialogo.CBPeriodo->findData(QStringLiteral("1T")));
    dialogo.CBCaptura->setChecked(false);
    dialogo.EContribuyentes->setText(QStringLiteral("12-13"));
    const QString borradores = test.work.file(QStringLiteral("borradores"));
    QDir().mkpath(borradores);
    test.prompts.answerFile(borradores);
    dialogo.btBorradores->click();
    EXPECT_EQ(dialogo.EBorradores->text(), QDir::toNativeSeparators(borradores));

    dialogo.cierra({});
    ASSERT_EQ(dialogo.TResultados->rowCount(), 2);
    EXPECT_EQ(dialogo.TResultados->item(0, 0)->text(),
              QStringLiteral("12 GARCIA  DE LA FUENTE ANA  MARIA"));
    EXPECT_EQ(dialogo.TResultados->item(1, 0)->text(), QStringLiteral("13 TALLERES DEL SEGURA SL"));
    const QTableWidgetItem* hallazgos = dialogo.TResultados->item(1, 5);
    EXPECT_TRUE(hallazgos->text().contains(QStringLiteral("NIF"))) << "13's control character";
    EXPECT_EQ(hallazgos->toolTip(), hallazgos->text());
    EXPECT_EQ(dialogo.LResumen->text(),
              QStringLiteral("2 presentadas, 0 ya presentadas, 0 no presentadas; 1 con hallazgos"));
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("information: Borradores de las declaraciones presentadas en : ") +
                  QDir::toNativeSeparators(borradores));

    dialogo.cierra({});
    EXPECT_EQ(dialogo.LResumen->text(),
              QStringLiteral("0 presentadas, 2 ya presentadas, 0 no presentadas; 0 con hallazgos"));
}

} // namespace
