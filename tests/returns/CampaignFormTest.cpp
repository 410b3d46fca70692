// The campaign's window: the list of a model and period, sorted by a column as numbers, its
// totals, and a double click that opens the return in its model's window.
#include "returns/office/CampaignForm.h"
#include "ReturnFormTest.h"
#include "returns/periodic/TFMM111.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

using CampaignFormTest = ReturnFormTest<CampaignForm>;

TEST_F(CampaignFormTest, TheListSortsByAmountAndADoubleClickOpensTheReturn) {
    db::Statement s(test.main.Database, test.main.TLocal);
    for (const char* valores : {"12, '2T', 'I', 1, 1000, 150, 150, 150, 150",
                                "13, '2T', 'I', 1, 1000, 80.25, 80.25, 80.25, 80.25"}) {
        s.setSql(QStringLiteral("insert into T_MOD111 (CONTRIBUYENTE, PERIODO, TIPO, C3I01, "
                                "C3I02, C3I03, C3T01, C3T03, C401) values (%1)")
                     .arg(QLatin1String(valores)));
        s.execute();
    }
    test.main.TLocal.commit();

    form.CBModelo->setCurrentIndex(form.CBModelo->findData(QStringLiteral("111")));
    form.CBPeriodo->setCurrentIndex(form.CBPeriodo->findData(QStringLiteral("2T")));
    QAbstractItemModel* lista = form.DBGMain->model();
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(form.LTotales->text(),
              QStringLiteral("2 contribuyentes: 0 sin empezar, 2 capturadas, 0 grabadas, "
                             "0 reemplazadas. Total del resultado: 230,25"));
    form.DBGMain->sortByColumn(4, Qt::AscendingOrder);
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("13"));
    EXPECT_EQ(lista->index(0, 4).data().toString(), QStringLiteral("80,25"));
    EXPECT_EQ(lista->index(0, 3).data().toString(), QStringLiteral("capturada"));

    const QModelIndex celda = lista->index(1, 2);
    form.DBGMain->scrollTo(celda);
    const QPoint punto = form.DBGMain->visualRect(celda).center();
    QTest::mouseClick(form.DBGMain->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(form.DBGMain->viewport(), Qt::LeftButton, {}, punto);
    auto* m111 = qobject_cast<TFMM111*>(manager.openForm(typeid(TFMM111)));
    ASSERT_TRUE(m111);
    db::DataSet& registro = m111->dm().QMaestro;
    EXPECT_EQ(registro.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 12);
    EXPECT_EQ(registro.field(QStringLiteral("PERIODO")).asString(), QStringLiteral("2T"));
    EXPECT_DOUBLE_EQ(registro.field(QStringLiteral("C401")).asFloat(), 150);
    EXPECT_TRUE(registro.editing());
    EXPECT_TRUE(m111->PEMain->isEnabled()) << "the card opens for the user to work on";

    // The return on screen is being edited: dropped only when the user says so.
    test.prompts.answer(false);
    form.Abre(1);
    EXPECT_EQ(registro.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 12);
    test.prompts.answer(true);
    form.Abre(1);
    EXPECT_EQ(registro.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 13);
    EXPECT_DOUBLE_EQ(registro.field(QStringLiteral("C401")).asFloat(), 80.25);
}

} // namespace
