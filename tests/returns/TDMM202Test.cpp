// Model 202: both pages field by field against the return's tables, the rate code that
// chooses between one rate and two, the percentage of box 29, the amount to pay, and a
// new record's defaults.
#include "FileBytes.h"
#include "FixedFields.h"
#include "ReturnModuleTest.h"
#include "returns/FileCheck.h"
#include "returns/FileViewer.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM202.h"

#include <QDate>

#include <initializer_list>
#include <utility>

namespace {

// The ten marks that a new record starts at 0.
const char* const kIndicators[] = {
    "DA_3_LEY_49_2002", "DA_3_LEY_11_2009", "DA_3_POS_123", "DA_3_POS_124", "DA_3_POS_125",
    "DA_3_POS_126",     "DA_3_POS_132",     "DA_3_POS_133", "DC_6",         "IA_5_DATOS_ADICIONAL"};

// Runs each test against the TDMM202 module dm. box(name) reads a field of the return that choose
// loads for a taxpayer and period.
class TDMM202Test : public ReturnModuleTest<TDMM202> {
protected:
    // In the order given: each entry may move the boxes computed from it.
    void enter(std::initializer_list<std::pair<const char*, double>> values) {
        // Each value goes into its own field, which recomputes the boxes built on it, so boxes
        // read afterwards reflect every entry given.
        for (const auto& [name, value] : values)
            box(name).setAsFloat(value);
    }
    // The rate code in DA_3_POS_127 picks one rate or two, and its written form appears at 127 on
    // page 1.
    void setRate(const char* code) { box("DA_3_POS_127").setAsString(QString::fromLatin1(code)); }
    // page1 and page2 are the two 700-position pages of the composed line.
    QString page1() { return page(0, 700); }
    QString page2() { return page(700, 700); }
};

} // namespace

TEST_F(TDMM202Test, TheLineHoldsTagsAndBothPagesFieldByField) {
    choose(12, "2");
    // Written at 109 as day, month and year with no separators.
    box("D2_FECHA_INICIO").setAsDate(QDate(2018, 3, 5));
    // The activity code 111 is zero-filled to four positions at 117.
    box("D2_CNAE").setAsInteger(111);
    // Neighbouring marks differ, so that two swapped ones show.
    for (const auto& [name, value] : {std::pair{"DA_3_LEY_49_2002", 1},
                                      {"DA_3_POS_123", 1},
                                      {"DA_3_POS_125", 1},
                                      {"DA_3_POS_126", 1},
                                      {"DA_3_POS_132", 2},
                                      {"DA_3_POS_133", 1},
                                      {"IA_5_DATOS_ADICIONAL", 1},
                                      {"DC_6", 1}})
        box(name).setAsInteger(value);
    // Written left-justified at 318 on page 2 while IA_5_DATOS_ADICIONAL is 1; with 0, position
    // 317 is blank.
    box("IA_5_NRS").setAsString(QStringLiteral("NRS0000000001"));
    box("DC_6_JUSTIFICANTE").setAsString(QStringLiteral("2021234567890"));
    // Box 03 is 18% of box 01 less box 02: 1000 gives 180 now, and 150 once box 02 takes 30 below.
    box("LIQA01").setAsFloat(1000);
    EXPECT_DOUBLE_EQ(box("LIQA03").asFloat(), 180) << "18 % of box 01";
    // The new record's rate "00025": one rate, method B.1. Box 19 stays 0, so boxes 23 and
    // 25 come out negative.
    enter({{"LIQA02", 30},  {"LIQB04", 50000}, {"LIQB05", 2000}, {"LIQB06", 1100}, {"LIQB37", 300},
           {"LIQB07", 400}, {"LIQB08", 100},   {"LIQB44", 1200}, {"LIQB14", 2500}, {"LIQB45", 500},
           {"LIQB46", 200}, {"LIQB17", 18},    {"LIQB47", 10},   {"LIQB40", 20},   {"LIQB48", 35},
           {"LIQB49", 5},   {"LIQB20", 1000},  {"LIQB21", 15},   {"LIQB24", 25},   {"LIQB50", 1},
           {"LIQB42", 2},   {"LIQB51", 3},     {"LIQB52", 4},    {"LIQB27", 100},  {"LIQB28", 200},
           {"LIQB30", 300}, {"LIQB31", 9},     {"LIQB29", 100}});
    // The digits after "IA_5_P" give each amount's position on page 2.
    const char* const additional[] = {"IA_5_P340", "IA_5_P357", "IA_5_P374", "IA_5_P391",
                                      "IA_5_P408", "IA_5_P425", "IA_5_P442", "IA_5_P459",
                                      "IA_5_P476", "IA_5_P493", "IA_5_P510"};
    // The values 1001 to 1011 are all different, so a misplaced amount shows.
    for (int k = 0; k < 11; ++k)
        box(additional[k]).setAsFloat(1001 + k);
    EXPECT_DOUBLE_EQ(box("LIQA03").asFloat(), 150);
    // Under one rate, box 16 is the 50900 written at 321 less boxes 14 and 44, plus 45, less 46:
    // 50900 - 1200 - 2500 + 500 - 200 = 47500.
    EXPECT_DOUBLE_EQ(box("LIQB16").asFloat(), 47500);
    EXPECT_DOUBLE_EQ(box("LIQB18").asFloat(), 8570);
    EXPECT_DOUBLE_EQ(box("LIQB32").asFloat(), 7961) << "from box 18 under one rate";
    EXPECT_DOUBLE_EQ(dm.Importe(), 7961);
    // Writes mod202.txt and the copy on the drive.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    const QByteArray bytes = readBytes(test.work.file(QStringLiteral("mod202.txt")));
    // One line of 1746 positions plus CRLF.
    ASSERT_EQ(bytes.size(), 1746 + 2);
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    const QString line = QString::fromLatin1(bytes.left(1746));
    // The opening tag carries the chosen year and period, and the closing tag at 1729 repeats it.
    // The AUX block ends at position 328, so page 1 starts at offset 328 counted from 0.
    expectFields(line, {{1, 17, "<T202020182P0000>"},
                        {18, 5, "<AUX>"},
                        {93, 4, "1.0b"},
                        {101, 9, "B12312312"},
                        {323, 6, "</AUX>"},
                        {1729, 18, "</T202020182P0000>"}});
    // Amounts take 17 positions in cents through amount17. Box 17's 18 is written "01800" at 423,
    // and the marks set above show as X or their digit from 121 to 133.
    expectFields(line.mid(328, 700),
                 {
                     {1, 12, "<T20201000> "},
                     {13, 1, "U"},
                     {14, 9, "12345678Z"},
                     {23, 60, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
                     {83, 20, QStringLiteral("ANA MARIA").leftJustified(20)},
                     {103, 4, "2018"},
                     {107, 2, "2P"},
                     {109, 8, "05032018"},
                     {117, 4, "0111"},
                     {121, 1, "X"},
                     {122, 1, " "},
                     {123, 1, "X"},
                     {124, 1, " "},
                     {125, 1, "X"},
                     {126, 1, "1"},
                     {127, 5, "25   "},
                     {132, 1, "2"},
                     {133, 1, "X"},
                     {134, 17, amount17(100000)},
                     {151, 17, amount17(3000)},
                     {168, 17, amount17(15000)},
                     {185, 17, amount17(5000000)},
                     {202, 17, amount17(200000)},
                     {219, 17, amount17(110000)},
                     {236, 17, amount17(30000)},
                     {253, 17, amount17(40000)},
                     {270, 17, amount17(10000)},
                     {287, 17, amount17(240000)},
                     {304, 17, amount17(150000)},
                     {321, 17, amount17(5090000)},
                     {338, 17, amount17(120000)},
                     {355, 17, amount17(250000)},
                     {372, 17, amount17(50000)},
                     {389, 17, amount17(20000)},
                     {406, 17, amount17(4750000)},
                     {423, 5, "01800"},
                     {428, 17, amount17(1000)},
                     {445, 17, amount17(2000)},
                     {462, 17, amount17(3500)},
                     {479, 17, amount17(500)},
                     {496, 17, amount17(857000)},
                     {513, 176, blanks(176)},
                     {689, 12, "</T20201000>"},
                 });
    const QString second = line.mid(328 + 700, 700);
    // Page 2 starts right after page 1, at offset 1028. A negative box carries "N" in its first
    // position, as at 69.
    expectFields(second, {
                             {1, 12, "<T20202000> "},
                             {13, 17, amount17(0)},
                             {30, 17, amount17(100000)},
                             {47, 5, "01500"},
                             {52, 17, amount17(15000)},
                             {69, 17, "N0000000000100000"},
                             {86, 5, "02500"},
                             {91, 17, "N0000000000025000"},
                             {108, 17, amount17(100)},
                             {125, 17, amount17(200)},
                             {142, 17, amount17(300)},
                             {159, 17, amount17(400)},
                             {176, 17, "N0000000000010200"},
                             {193, 17, amount17(10000)},
                             {210, 17, amount17(20000)},
                             {227, 5, "10000"},
                             {232, 17, amount17(30000)},
                             {249, 17, amount17(900)},
                             {266, 17, amount17(796100)},
                             {283, 17, amount17(0)},
                             {300, 17, amount17(796100)},
                             {317, 1, "X"},
                             {318, 22, QStringLiteral("NRS0000000001").leftJustified(22)},
                             {527, 1, "X"},
                             {528, 13, "2021234567890"},
                             {541, 34, kIban.leftJustified(34)},
                             {575, 101, blanks(101)},
                             {676, 13, blanks(13)},
                             {689, 12, "</T20202000>"},
                         });
    // Each additional amount sits at the position its name carries.
    for (int k = 0; k < 11; ++k) {
        // For "IA_5_P340", the text from the seventh character on is "340", the amount's position.
        const int position = QString::fromLatin1(additional[k]).mid(6).toInt();
        expectFields(second, {{position, 17, amount17((1001 + k) * 100)}});
    }
    const FileView view = viewFile(bytes);
    EXPECT_TRUE(view.recognized);
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    // The AUX block's "1.0b" is the program's version, not a text of the taxpayer's.
    const FileCheck check = checkFile(bytes);
    // No findings are expected; any that appear are named in the report.
    EXPECT_TRUE(check.findings.empty()) << check.report(QStringLiteral("mod202.txt")).toStdString();
    // The copy goes into a folder for the model and year, named by surname and period, and matches
    // the work file.
    const QString copy = drive.file(QStringLiteral("aeat/202_2018/GARCIA  DE LA FUENTE_2P.202"));
    EXPECT_EQ(readBytes(copy), bytes) << copy.toStdString();

    // The other answers, and a two-rate code written as it is.
    for (const auto& [name, value] : {std::pair{"DA_3_LEY_49_2002", 0},
                                      {"DA_3_LEY_11_2009", 1},
                                      {"DA_3_POS_123", 0},
                                      {"DA_3_POS_124", 1},
                                      {"DA_3_POS_125", 0},
                                      {"DA_3_POS_126", 0},
                                      {"DA_3_POS_132", 3},
                                      {"DA_3_POS_133", 0},
                                      {"IA_5_DATOS_ADICIONAL", 0},
                                      {"DC_6", 0}})
        box(name).setAsInteger(value);
    // A code with a slash is written as typed and switches the return to two rates. The marks
    // flipped above change 121 to 133 to " X X 004/253 ".
    setRate("04/25");
    expectFields(page1(), {{121, 13, " X X 004/253 "}});
    // With DC_6 and IA_5_DATOS_ADICIONAL at 0, both marks on page 2 are blank.
    expectFields(page2(), {{317, 1, " "}, {527, 1, " "}});
}

TEST_F(TDMM202Test, TheRateCodeChoosesTheBaseAndTheResult) {
    choose(12, "1");
    // 13 = 10000; one rate takes 14, 44, 45 and 46 into box 16, two rates only 14 and 44
    // into box 19. Box 23 is 19 - 20, so it too tells the method.
    enter({{"LIQB04", 10000},
           {"LIQB44", 1000},
           {"LIQB14", 2000},
           {"LIQB45", 500},
           {"LIQB46", 200},
           {"LIQB17", 10},
           {"LIQB20", 4000},
           {"LIQB21", 25},
           {"LIQB24", 30},
           {"LIQB27", 100}});
    // A code with a slash is written as typed and means two rates. Otherwise its last two digits
    // are written left-justified, or blanks when the code is all zeros.
    struct Case {
        const char* code;
        const char* written;
        bool twoRates;
    };
    for (const Case& c : {Case{"00025", "25   ", false},
                          {"04/25", "04/25", true},
                          {"00000", "     ", false},
                          {"20/25", "20/25", true},
                          {"00001", "01   ", false},
                          {"25/30", "25/30", true},
                          {"00030", "30   ", false}}) {
        SCOPED_TRACE(c.code);
        setRate(c.code);
        expectFields(page1(), {{127, 5, QString::fromLatin1(c.written)}});
        // Under one rate, box 16 is 10000 - 1000 - 2000 + 500 - 200 = 7300 and box 18 is 10% of
        // it, 730. Under two rates both are 0, and box 19 is 10000 - 1000 - 2000 = 7000.
        EXPECT_DOUBLE_EQ(box("LIQB16").asFloat(), c.twoRates ? 0 : 7300);
        EXPECT_DOUBLE_EQ(box("LIQB18").asFloat(), c.twoRates ? 0 : 730);
        EXPECT_DOUBLE_EQ(box("LIQB19").asFloat(), c.twoRates ? 7000 : 0);
        EXPECT_DOUBLE_EQ(box("LIQB22").asFloat(), 1000);
        // Box 23 is 19 - 20: 7000 - 4000 = 3000 under two rates, 0 - 4000 = -4000 under one.
        EXPECT_DOUBLE_EQ(box("LIQB23").asFloat(), c.twoRates ? 3000 : -4000);
        EXPECT_DOUBLE_EQ(box("LIQB26").asFloat(), c.twoRates ? 1900 : -200);
        // Box 32 is box 26 or box 18 less box 27: 1900 - 100 = 1800 and 730 - 100 = 630.
        EXPECT_DOUBLE_EQ(box("LIQB32").asFloat(), c.twoRates ? 1800 : 630)
            << "from box 26 or box 18";
        EXPECT_DOUBLE_EQ(box("LIQB34").asFloat(), box("LIQB32").asFloat());
    }
    // Under two rates a change of the base reaches box 23 as 19 - 20; 45 does not count.
    setRate("20/25");
    // Box 19 becomes 10000 - 1000 - 3000 = 6000 and box 23 becomes 6000 - 4000 = 2000; box 45's
    // 900 plays no part.
    box("LIQB14").setAsFloat(3000);
    box("LIQB45").setAsFloat(900);
    EXPECT_DOUBLE_EQ(box("LIQB16").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("LIQB19").asFloat(), 6000);
    EXPECT_DOUBLE_EQ(box("LIQB23").asFloat(), 2000);
    EXPECT_DOUBLE_EQ(box("LIQB32").asFloat(), 1500);
    EXPECT_DOUBLE_EQ(box("LIQB34").asFloat(), 1500);
}

// Box 32 is the result less box 27, times box 29 as a percentage; when box 29 is 0, it is simply
// the result less box 27.
TEST_F(TDMM202Test, Box29IsAPercentageOfTheResultThatStaysApplied) {
    choose(12, "1");
    // 2000 at 10% gives 200 in box 18, and box 32 equals it while boxes 27 and 29 stay empty.
    enter({{"LIQB04", 2000}, {"LIQB17", 10}});
    ASSERT_DOUBLE_EQ(box("LIQB32").asFloat(), 200);
    struct Step {
        const char* name;
        double value;
        double result;
    };
    // 50% of 200 is 100 and 80% is 160. Entering 50 again gives 100 again, so the percentage
    // applies to the base, not to the last result. With box 27 at 20, (200 - 20) × 50% = 90, and
    // box 29 at 0 gives 180.
    for (const Step& s : {Step{"LIQB29", 50, 100},
                          {"LIQB29", 80, 160},
                          {"LIQB29", 50, 100},
                          {"LIQB29", 50, 100},
                          {"LIQB27", 20, 90},
                          {"LIQB29", 0, 180},
                          {"LIQB29", 50, 90}}) {
        box(s.name).setAsFloat(s.value);
        EXPECT_DOUBLE_EQ(box("LIQB32").asFloat(), s.result) << s.name << " = " << s.value;
        EXPECT_DOUBLE_EQ(box("LIQB34").asFloat(), s.result) << s.name << " = " << s.value;
    }
    // Box 29 is written as five digits with two decimals, "05000", and boxes 32 and 34 as 9000
    // cents.
    expectFields(page2(),
                 {{227, 5, "05000"}, {266, 17, amount17(9000)}, {300, 17, amount17(9000)}});
}

// What is paid is what every listing shows: the history, the campaign, the quarter close and
// the draft name the box it comes from.
TEST_F(TDMM202Test, TheAmountIsTheLargerOfBoxes34And03) {
    choose(12, "1");
    // Box 03 is 18% of 250 less 40, which is 5. With no base, box 34 is 0 - 10 = -10, so the
    // amount is 5, taken from box 03.
    enter({{"LIQA01", 250}, {"LIQA02", 40}, {"LIQB27", 10}});
    ASSERT_DOUBLE_EQ(box("LIQA03").asFloat(), 5);
    ASSERT_DOUBLE_EQ(box("LIQB34").asFloat(), -10);
    EXPECT_DOUBLE_EQ(dm.Importe(), 5);
    EXPECT_EQ(PeriodicReturnFile(dm).entradaHistorial().casilla, QStringLiteral("03"));
    EXPECT_DOUBLE_EQ(PeriodicReturnFile(dm).entradaHistorial().importe, 5);
    // 900 at 2% is 18; less box 27's 10 gives 8, now above box 03's 5.
    enter({{"LIQB04", 900}, {"LIQB17", 2}}); // 18 = 18, so 34 = 8
    ASSERT_DOUBLE_EQ(box("LIQB34").asFloat(), 8);
    EXPECT_DOUBLE_EQ(dm.Importe(), 8);
    EXPECT_EQ(PeriodicReturnFile(dm).entradaHistorial().casilla, QStringLiteral("34"));
    EXPECT_DOUBLE_EQ(PeriodicReturnFile(dm).entradaHistorial().importe, 8);
}

TEST_F(TDMM202Test, ANewRecordsDefaultsAndTheAccountOfEveryType) {
    choose(13, "1");
    // The start date defaults to the first day of the exercise.
    EXPECT_EQ(box("D2_FECHA_INICIO").asDate(), QDate(2018, 1, 1));
    EXPECT_EQ(box("DA_3_POS_127").asString(), QStringLiteral("00025"));
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"))
        << "whatever the taxpayer's way of paying";
    for (const char* indicator : kIndicators)
        EXPECT_EQ(box(indicator).asInteger(), 0) << indicator;
    // Taxpayer 13 has no account, so IBAN stays null and 541 to 574 are blank on page 2.
    EXPECT_TRUE(box("IBAN").isNull());
    // The period in the tag follows the choice: "1P" here, "3P" below.
    expectFields(dm.ComponeFichero(), {{1, 17, "<T202020181P0000>"}});
    // A company's name fills 23 to 82 alone, and 83 to 102 stay blank.
    expectFields(page1(), {{13, 1, "U"},
                           {14, 9, "B30000001"},
                           {23, 60, QStringLiteral("TALLERES DEL SEGURA SL").leftJustified(60)},
                           {83, 20, blanks(20)},
                           {107, 2, "1P"},
                           {109, 8, "01012018"},
                           {121, 13, "     025   0 "}});
    expectFields(page2(), {{317, 1, " "}, {527, 1, " "}, {541, 34, blanks(34)}});

    // A negative declaration still carries the account.
    choose(12, "3");
    // Taxpayer 12's account is loaded into IBAN.
    EXPECT_EQ(box("IBAN").asString(), kIban);
    // Type N writes "N" at 13 and still writes the account at 541.
    box("TIPO").setAsString(QStringLiteral("N"));
    expectFields(dm.ComponeFichero(), {{1, 17, "<T202020183P0000>"}});
    expectFields(page1(), {{13, 1, "N"}, {107, 2, "3P"}});
    expectFields(page2(), {{541, 34, kIban.leftJustified(34)}});
    // A type-N return files, and the viewer reads it without faults.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    const FileView view = viewFile(readBytes(test.work.file(QStringLiteral("mod202.txt"))));
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
}
