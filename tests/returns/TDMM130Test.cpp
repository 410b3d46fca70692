// Model 130: its page field by field against the return's table, the chain of computed boxes
// with its floors, the type the result chooses, and the capture of cumulative figures scaled
// by the taxpayer's share.
#include "FileBytes.h"
#include "FixedFields.h"
#include "ReturnModuleTest.h"
#include "returns/FileViewer.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM130.h"
#include "util/Error.h"

#include <utility>

namespace {

// A procedure that tells what it was asked: the month and the company in the income, the
// account's length and the year in the expenses. Payments and withholdings carry cents a
// share would change. A second row that must be ignored.
const QString kBooks = QStringLiteral(R"(
CREATE TABLE T_PARAMETROS (EJERCICIO INTEGER, EMPRESA INTEGER);
INSERT INTO T_PARAMETROS VALUES (2017, 6);
INSERT INTO T_PARAMETROS VALUES (2018, 7);
SET TERM ^ ;
CREATE PROCEDURE pa_mod130 (EMPRESA INTEGER, EJERCICIO INTEGER, PERIODO INTEGER, CTA_PF VARCHAR(20))
RETURNS (INGRESOS DOUBLE PRECISION, GASTOS DOUBLE PRECISION, PAGOS DOUBLE PRECISION,
         RETENCIONES DOUBLE PRECISION)
AS
BEGIN
    INGRESOS = PERIODO * 10000 + EMPRESA;
    GASTOS = CHAR_LENGTH(COALESCE(CTA_PF, '')) * 1000 + EJERCICIO - 2000;
    PAGOS = 50.5; RETENCIONES = 30.25; SUSPEND;
    INGRESOS = 99; GASTOS = 99; PAGOS = 99; RETENCIONES = 99; SUSPEND;
END ^
SET TERM ; ^
)");

// The page is 600 characters wide. at(n) gives box n's 1-based start: box 1 at 109, box 19 at 109
// + 17·18 = 415. The 19 amounts therefore end just before the complementary mark at 432.
class TDMM130Test : public ReturnModuleTest<TDMM130> {
protected:
    QString page() { return ReturnModuleTest::page(0, 600); }
    // Where box 01..19 is written.
    static int at(int number) { return 109 + 17 * (number - 1); }
};

} // namespace

// Period "2" is written as "2T". Worked chain: 03 = 10000 − 4000.25 = 5999.75; 04 = 1199.95; 07 =
// 1199.95 − 150 − 200 = 849.95; 09 = 100; 11 = 70; 12 = 919.95; 14 = 899.95; 17 = 899.95 − 40 − 65
// = 794.95; 19 = 794.95 − 250 = 544.95.
TEST_F(TDMM130Test, TheLineHoldsTagsAndThePageFieldByField) {
    choose(12, "2");
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    EXPECT_EQ(box("IBAN").asString(), kIban);
    // Every box a different amount, so two swapped ones show.
    for (const auto& [name, value] : {std::pair{"C301", 10000.0},
                                      {"C302", 4000.25},
                                      {"C305", 150.0},
                                      {"C306", 200.0},
                                      {"C308", 5000.0},
                                      {"C310", 30.0},
                                      {"C313", 20.0},
                                      {"C315", 40.0},
                                      {"C316", 65.0},
                                      {"C318", 250.0}})
        box(name).setAsFloat(value);
    // EXPECT_NEAR because these decimals are not exact in binary floating point.
    EXPECT_NEAR(box("C319").asFloat(), 544.95, 1e-9);
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    box("ES_COMPLEMENTARIA").setAsInteger(1);
    box("C402").setAsString(QStringLiteral("1301234567890"));
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    const QByteArray bytes = readBytes(test.work.file(QStringLiteral("mod130.txt")));
    // This line is 946 characters plus CR LF, 100 more than models 115 and 123 because the page is
    // 600 wide.
    ASSERT_EQ(bytes.size(), 946 + 2);
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    const QString line = QString::fromLatin1(bytes.left(946));
    expectFields(line, {{1, 17, "<T130020182T0000>"},
                        {18, 5, "<AUX>"},
                        {23, 70, blanks(70)},
                        {93, 4, "1.1 "},
                        {101, 9, "B12312312"},
                        {323, 6, "</AUX>"},
                        {929, 18, "</T130020182T0000>"}});
    const QString p = line.mid(328, 600);
    expectFields(p, {
                        {1, 12, "<T13001000> "},
                        {13, 1, "U"},
                        {14, 9, "12345678Z"},
                        {23, 60, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
                        {83, 20, QStringLiteral("ANA MARIA").leftJustified(20)},
                        {103, 4, "2018"},
                        {107, 2, "2T"},
                        {432, 1, "X"},
                        {433, 13, "1301234567890"},
                        {446, 34, kIban.leftJustified(34)},
                        {480, 96, blanks(96)},
                        {576, 13, blanks(13)},
                        {589, 12, "</T13001000>"},
                    });
    // Boxes 01 to 19, computed ones included: 03 = 01 - 02, 04 = 20 % of 03, 07 = 04 - 05 - 06,
    // 09 = 2 % of 08, 11 = 09 - 10, 12 = 07 + 11, 14 = 12 - 13, 17 = 14 - 15 - 16, 19 = 17 - 18.
    const qint64 cents[] = {1000000, 400025, 599975, 119995, 15000, 20000, 84995,
                            500000,  10000,  3000,   7000,   91995, 2000,  89995,
                            4000,    6500,   79495,  25000,  54495};
    // SCOPED_TRACE(n) names the box when a field does not match.
    for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE(n);
        expectFields(p, {{at(n), 17, amount17(cents[n - 1])}});
    }

    const FileView view = viewFile(bytes);
    EXPECT_TRUE(view.recognized);
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    const QString copy = drive.file(QStringLiteral("aeat/130_2018/GARCIA  DE LA FUENTE_2T.130"));
    EXPECT_EQ(readBytes(copy), bytes) << copy.toStdString();
}

// A return is of a year: the same taxpayer and quarter of another year is another return,
// whose file and copy carry its year; its first quarter takes up what the last quarter of
// the year before left.
TEST_F(TDMM130Test, TheYearIsPartOfTheKeyAndTheFirstQuarterTakesUpTheYearBefore) {
    // The books hold companies for 2017 and 2018 only, so a 2019 capture has no company to read.
    TestDatabase books(test.work, kBooks, QStringLiteral("conta.fdb")); // of 2017 and 2018
    books.database().close();
    db::Statement s(test.main.Database, test.main.TLocal);
    s.setSql(QStringLiteral("update T_CONTRIBUYENTES set FICHERO_CTBLE = '%1' "
                            "where CONTRIBUYENTE = 12")
                 .arg(books.path()));
    s.execute();
    test.main.TLocal.commit();
    // A fourth quarter with only C316 = 120.5 ends with box 19 at −120.5. It is posted so the next
    // year can take it up.
    choose(12, "4");
    box("C316").setAsFloat(120.5);
    dm.QMaestro.post();

    // siguiente is built after the year changes, so it works in 2019. The fixture's own record
    // still opens 2018's fourth quarter, as checked at the end.
    test.main.setEjercicio(2019);
    TDMM130 siguiente(test.main);
    siguiente.DataModuleCreate();
    const auto caja = [&](const char* name) -> db::Field& {
        return siguiente.QMaestro.field(QLatin1String(name));
    };
    // 2019's fourth quarter is a new record, even though 2018 has one with the same taxpayer and
    // period.
    siguiente.AbreDeclaracion(12, "4");
    EXPECT_EQ(caja("EJERCICIO").asInteger(), 2019);
    EXPECT_DOUBLE_EQ(caja("C316").asFloat(), 0) << "2018's fourth quarter is another return";
    // 2019's first quarter proposes C315 = 120.5, the negative of 2018's fourth-quarter result.
    siguiente.AbreDeclaracion(12, "1");
    EXPECT_DOUBLE_EQ(caja("C315").asFloat(), 120.5);
    // The capture throws before changing anything, so the proposed C315 survives.
    try {
        siguiente.CapturaContabilidad();
        ADD_FAILURE() << "captured from books without 2019";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("La contabilidad del contribuyente 12 no tiene el "
                                           "ejercicio 2019: no hay nada que capturar"));
    }
    EXPECT_DOUBLE_EQ(caja("C315").asFloat(), 120.5) << "nothing captured";
    EXPECT_EQ(siguiente.arrastre().nota(),
              QStringLiteral("Casilla 15 propuesta del periodo 4T de 2018: su resultado "
                             "(casilla 19) fue -120,50 a compensar. Puede cambiarla."));
    // The tags, the page's year and period, and the drive folder 130_2019 all carry 2019.
    ASSERT_TRUE(PeriodicReturnFile(siguiente).GeneraFichero());

    const QByteArray bytes = readBytes(test.work.file(QStringLiteral("mod130.txt")));
    const QString line = QString::fromLatin1(bytes.left(946));
    expectFields(line, {{1, 17, "<T130020191T0000>"}, {929, 18, "</T130020191T0000>"}});
    expectFields(line.mid(328, 600), {{103, 4, "2019"}, {107, 2, "1T"}});
    EXPECT_EQ(viewFile(bytes).faults, 0);
    EXPECT_EQ(readBytes(drive.file(QStringLiteral("aeat/130_2019/GARCIA  DE LA FUENTE_1T.130"))),
              bytes);

    dm.AbreDeclaracion(12, "4");
    EXPECT_EQ(box("EJERCICIO").asInteger(), 2018);
    EXPECT_DOUBLE_EQ(box("C316").asFloat(), 120.5);
}

// The mark at 432 comes from ES_COMPLEMENTARIA alone. Flag 0 with a receipt writes a blank mark
// followed by the receipt. Flag 1 with no receipt writes "X" followed by 13 blanks.
TEST_F(TDMM130Test, TheComplementaryMarkFollowsTheFlagNotTheReceipt) {
    choose(12, "1");
    struct Case {
        int flag;
        const char* receipt;
        const char* written;
    };
    for (const Case& c :
         {Case{0, "1301234567890", " 1301234567890"}, {1, nullptr, "X             "}}) {
        SCOPED_TRACE(c.flag);
        box("ES_COMPLEMENTARIA").setAsInteger(c.flag);
        if (c.receipt)
            box("C402").setAsString(QString::fromLatin1(c.receipt));
        else
            box("C402").clear();
        expectFields(page(), {{432, 14, c.written}});
    }
}

// 03 = 0 − 1000 = −1000, but 04 stays 0. With 01 = 2000, 03 = 1000 and 04 = 200. Then 05 = 500
// gives 07 = 200 − 500 = −300, and 08 = 5000 gives 09 = 100 and 11 = 100. 12 = 07 + 11 = −200 is
// floored to 0, so 19 is 0 too.
TEST_F(TDMM130Test, ComputedBoxesKeepTheirFloors) {
    choose(12, "1");
    box("C302").setAsFloat(1000);
    EXPECT_DOUBLE_EQ(box("C303").asFloat(), -1000);
    EXPECT_DOUBLE_EQ(box("C304").asFloat(), 0) << "no 20 % of a loss";
    box("C301").setAsFloat(2000);
    EXPECT_DOUBLE_EQ(box("C304").asFloat(), 200);
    EXPECT_DOUBLE_EQ(box("C319").asFloat(), 200);

    box("C305").setAsFloat(500);
    box("C308").setAsFloat(5000);
    EXPECT_DOUBLE_EQ(box("C307").asFloat(), -300) << "box 07 may be negative";
    EXPECT_DOUBLE_EQ(box("C311").asFloat(), 100);
    EXPECT_DOUBLE_EQ(box("C312").asFloat(), 0) << "07 + 11 = -200 is floored";
    EXPECT_DOUBLE_EQ(box("C319").asFloat(), 0);
    // Box 07's −300.00 is written with the "N" sign, while box 12 is written as zero.
    expectFields(page(), {{at(7), 17, "N0000000000030000"}, {at(12), 17, amount17(0)}});
}

// The result in box 19 sets TIPO, whatever the user chose. With 17 = 5: box 18 = 10 gives −5 and
// type "B", written with "N" and the account kept. 18 = 5 gives 0 and type "N", with the account
// blanked. 18 = 0 gives 5 and type "U".
TEST_F(TDMM130Test, TheResultInCentsChoosesTheType) {
    choose(12, "1");
    box("C301").setAsFloat(25); // boxes 04 to 17 become 5
    EXPECT_DOUBLE_EQ(box("C317").asFloat(), 5);
    struct Case {
        double box18;
        const char* type;
        const char* box19;
    };
    // Each case starts from a type the user chose: the result decides, not the record.
    for (const Case& c : {Case{10, "B", "N0000000000000500"},
                          {5, "N", "00000000000000000"},
                          {0, "U", "00000000000000500"}}) {
        SCOPED_TRACE(c.box18);
        // TIPO is set to "I" first, so each case shows the result replacing a type the user chose.
        box("TIPO").setAsString(QStringLiteral("I"));
        box("C318").setAsFloat(c.box18);
        EXPECT_EQ(box("TIPO").asString(), QString::fromLatin1(c.type));
        const bool negative = *c.type == 'N';
        expectFields(page(), {{13, 1, c.type},
                              {at(19), 17, c.box19},
                              {446, 34, negative ? blanks(34) : kIban.leftJustified(34)}});
    }

    // 1 - 0.7 - 0.3 leaves 5.55e-17 in box 19: no cent to pay.
    choose(12, "3");
    // With 01 = 5, box 04 is 1. After C315 = 0.7 the 0.3 left is still to pay, so the type is "U".
    // Once C318 takes that 0.3, the residue rounds to no cent, giving type "N" rather than "U", a
    // zero amount and a blank account.
    box("C301").setAsFloat(5);
    box("C315").setAsFloat(0.7);
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    box("C318").setAsFloat(0.3);
    EXPECT_NEAR(box("C319").asFloat(), 0, 1e-9);
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("N"));
    expectFields(page(), {{at(19), 17, amount17(0)}, {446, 34, blanks(34)}});
}

// The procedure echoes its inputs: income is PERIODO·10000 + EMPRESA, and expenses are the
// account's length·1000 + year − 2000. Payments 50.5 and withholdings 30.25 are fixed. So PERIODO
// and the company can be read back from box 01, and the account and year from box 02.
TEST_F(TDMM130Test, TheCaptureAsksForTheQuartersLastMonthAndScalesByTheShare) {
    TestDatabase books(test.work, kBooks, QStringLiteral("conta.fdb"));
    books.database().close();
    // Sets any columns of taxpayer 12 and commits them, so the capture reads them.
    const auto update = [this](const QString& set) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(
            QStringLiteral("update T_CONTRIBUYENTES set %1 where CONTRIBUYENTE = 12").arg(set));
        s.execute();
        test.main.TLocal.commit();
    };
    update(QStringLiteral("FICHERO_CTBLE = '%1'").arg(books.path()));

    // No share and no account recorded: income and expenses come as 0, the rest whole.
    choose(12, "1");
    box("C301").setAsFloat(999);
    box("C302").setAsFloat(999);
    // The captured zeros replace the typed 999s. With 04 = 0, box 07 = 0 − 50.5 − 30.25 = −80.75.
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(box("C301").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C305").asFloat(), 50.5);
    EXPECT_DOUBLE_EQ(box("C306").asFloat(), 30.25);
    EXPECT_DOUBLE_EQ(box("C307").asFloat(), -80.75) << "box 07 follows";

    // The first capture is discarded before the taxpayer's share and account change.
    dm.QMaestro.cancel();
    update(QStringLiteral("PARTICIPACION = 50, CUENTA_PF = '4730001'"));
    struct Case {
        const char* quarter;
        int lastMonth;
    };
    // Quarters 1, 2 and 4 ask for months 3, 6 and 12. For quarter 1, income = (30000 + 7) / 2 =
    // 15003.5. Expenses = (7·1000 + 18) / 2 = 3509, so box 07 = (15003.5 − 3509)·0.2 − 80.75 =
    // 2218.15.
    for (const Case& c : {Case{"1", 3}, {"2", 6}, {"4", 12}}) {
        SCOPED_TRACE(c.quarter);
        choose(12, c.quarter);
        ASSERT_TRUE(dm.CapturaContabilidad());
        const double income = (c.lastMonth * 10000 + 7) / 2.0; // 2018's company, halved
        EXPECT_DOUBLE_EQ(box("C301").asFloat(), income);
        EXPECT_DOUBLE_EQ(box("C302").asFloat(), 7018 / 2.0) << "a 7-character account, halved";
        EXPECT_DOUBLE_EQ(box("C305").asFloat(), 50.5) << "payments are not shared";
        EXPECT_DOUBLE_EQ(box("C306").asFloat(), 30.25) << "withholdings are not shared";
        EXPECT_NEAR(box("C307").asFloat(), (income - 3509) * 0.2 - 80.75, 1e-6);
    }

    // Period "0" is no quarter, so the capture refuses it.
    choose(12, "0");
    try {
        dm.CapturaContabilidad();
        ADD_FAILURE() << "a capture without a period";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Debe Elegir un periodo"));
    }
}

// A quarter's negative result is box 15 of the next quarter's new return; a positive one
// carries nothing.
TEST_F(TDMM130Test, ANegativeQuarterIsProposedToTheNextOne) {
    // Only a deduction is typed, so box 19 = −120.5 and the type becomes "B". Posting stores it
    // for the next quarter to take up.
    choose(12, "1");
    box("C316").setAsFloat(120.5); // a deduction with nothing to deduct it from
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("B"));
    dm.QMaestro.post();
    // The new second-quarter record proposes C315 = 120.5 from the first quarter, and the totals
    // take it in at once.
    choose(12, "2");
    EXPECT_DOUBLE_EQ(box("C315").asFloat(), 120.5);
    EXPECT_DOUBLE_EQ(box("C319").asFloat(), -120.5) << "the totals follow";
    EXPECT_EQ(dm.arrastre().nota(),
              QStringLiteral("Casilla 15 propuesta del periodo 1T: su resultado (casilla 19) fue "
                             "-120,50 a compensar. Puede cambiarla."));
    // With 01 = 5000, box 17 = 1000 − 120.5 = 879.5, which is positive, so the type becomes "U".
    box("C301").setAsFloat(5000);
    dm.QMaestro.post();
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    // A positive second quarter proposes nothing, so the third quarter's C315 is 0 and there is no
    // note.
    choose(12, "3");
    EXPECT_DOUBLE_EQ(box("C315").asFloat(), 0);
    EXPECT_TRUE(dm.arrastre().nota().isEmpty());
}
