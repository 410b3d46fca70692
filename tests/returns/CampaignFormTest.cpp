// The campaign's window: the list of a model and period, sorted by a column as numbers, its
// totals, its rows with findings apart, and a double click that opens the return in its
// model's window as it is stored.
#include "returns/office/CampaignForm.h"
#include "ReturnFormTest.h"
#include "returns/informative/TDMM347.h"
#include "returns/informative/TFMM347.h"
#include "returns/periodic/TFMM111.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {

using CampaignFormTest = ReturnFormTest<CampaignForm>;

// The model combo carries model codes as item data. It includes the annual and informative models
// and leaves out 340, whose books are not a return by taxpayer. The year label shows 2018.
TEST_F(CampaignFormTest, TheAnnualAndInformativeReturnsAreListedToo) {
    QStringList modelos;
    for (int i = 0; i < form.CBModelo->count(); ++i)
        modelos << form.CBModelo->itemData(i).toString();
    for (const char* modelo : {"111", "303", "390", "347", "349", "190", "180"})
        EXPECT_TRUE(modelos.contains(QLatin1String(modelo))) << modelo;
    EXPECT_FALSE(modelos.contains(QStringLiteral("340"))) << "books, not a return by taxpayer";
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LEjercicio"))->text(),
              QStringLiteral("Ejercicio 2018"))
        << "the year listed";

    // The 347 row is inserted and committed on TLocal before the combo switches to 347, so the
    // list built for that model contains it.
    db::Statement s(test.main.Database, test.main.TLocal);
    s.setSql(
        QStringLiteral("insert into T_MOD347 (DECLARANTE, EJERCICIO, TIPO) values (12, 2018, 0)"));
    s.execute();
    test.main.TLocal.commit();
    form.CBModelo->setCurrentIndex(form.CBModelo->findData(QStringLiteral("347")));
    QAbstractItemModel* lista = form.DBGMain->model();
    ASSERT_EQ(lista->rowCount(), 1);
    // Column 3 is the return's state and column 4 its result. A 347 declares no result, so that
    // cell is empty and the totals end without a "Total del resultado" part.
    EXPECT_EQ(lista->index(0, 3).data().toString(), QStringLiteral("capturada"));
    EXPECT_EQ(lista->index(0, 4).data().toString(), QString()) << "records declare no result";
    EXPECT_EQ(form.LTotales->text(),
              QStringLiteral("1 contribuyentes: 0 sin empezar, 1 capturadas, "
                             "0 grabadas, 0 reemplazadas."));
    // Abre(0) opens row 0 in the TFMM347 window, which is found through the manager. Its QMaestro
    // stands on declarant 12 and is not in edit.
    form.Abre(0);
    auto* m347 = qobject_cast<TFMM347*>(manager.openForm(typeid(TFMM347)));
    ASSERT_TRUE(m347);
    EXPECT_EQ(m347->dm().QMaestro.field(QStringLiteral("DECLARANTE")).asInteger(), 12);
    EXPECT_FALSE(m347->dm().QMaestro.editing()) << "a stored return opens to be read";
}

// Two 111 returns for 2T, with C401 at 150 and 80.25. The totals line adds them: 150 + 80.25 =
// 230,25.
TEST_F(CampaignFormTest, TheListSortsByAmountAndADoubleClickOpensTheReturn) {
    db::Statement s(test.main.Database, test.main.TLocal);
    for (const char* valores : {"12, 2018, '2T', 'I', 1, 1000, 150, 150, 150, 150",
                                "13, 2018, '2T', 'I', 1, 1000, 80.25, 80.25, 80.25, 80.25"}) {
        s.setSql(
            QStringLiteral("insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C3I01, "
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
    // Sorted as numbers, 80,25 comes before 150. Sorted as text, "150" would come first, because
    // "1" < "8".
    form.DBGMain->sortByColumn(4, Qt::AscendingOrder);
    EXPECT_EQ(lista->index(0, 0).data().toString(), QStringLiteral("13"));
    EXPECT_EQ(lista->index(0, 4).data().toString(), QStringLiteral("80,25"));
    EXPECT_EQ(lista->index(0, 3).data().toString(), QStringLiteral("capturada"));

    // A click and then a double click on a cell in column 2 open the return in TFMM111: taxpayer
    // 12, 2T, C401 150, not in edit, with filing enabled.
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
    EXPECT_FALSE(registro.editing()) << "a stored return opens to be read";
    EXPECT_TRUE(m111->btTelematica->isEnabled()) << "and filed";

    // The return on screen is being edited: dropped only when the user says so.
    m111->NavMain->BtnClick(TDBNavigatorVC::Button::Edit);
    test.prompts.answer(false);
    form.Abre(1);
    EXPECT_EQ(registro.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 12);
    test.prompts.answer(true);
    form.Abre(1);
    EXPECT_EQ(registro.field(QStringLiteral("CONTRIBUYENTE")).asInteger(), 13);
    EXPECT_DOUBLE_EQ(registro.field(QStringLiteral("C401")).asFloat(), 80.25);

    // 13's number has a wrong control character: its file's row stands apart from 12's.
    test.prompts.answer(true);
    m111->btTelematica->click();
    form.Actualiza();
    form.DBGMain->sortByColumn(0, Qt::AscendingOrder);
    const QColor limpia = lista->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor conError = lista->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_EQ(lista->index(1, 0).data().toString(), QStringLiteral("13"));
    EXPECT_EQ(lista->index(1, 3).data().toString(), QStringLiteral("grabada"));
    EXPECT_NE(conError, limpia);
    EXPECT_GT(conError.red(), conError.green()) << "red for an error";
}

} // namespace
