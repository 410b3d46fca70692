// Model 131: the page field by field against the return's table, the five activities and
// the boxes that follow them, and the account of a negative declaration.
#include "FileBytes.h"
#include "FixedFields.h"
#include "ReturnModuleTest.h"
#include "returns/FileViewer.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM131.h"

#include <utility>

namespace {

// An activity row nobody filled: no heading, and every figure 0.
QString emptyActivity() {
    // Each empty activity is 43 characters: a 4-character heading, a 17-digit yield, a 5-digit
    // percentage and a 17-digit result. That matches the 43-wide fields at page positions 195 and
    // 238.
    return blanks(4) + QString(17, u'0') + QStringLiteral("00000") + QString(17, u'0');
}

// Fixture for model 131; box, choose, dm and page come from ReturnModuleTest.
class TDMM131Test : public ReturnModuleTest<TDMM131> {
protected:
    // Reads 751 characters, the same width the first test cuts from the written line at offset
    // 328, so both tests check one page layout.
    QString page() { return ReturnModuleTest::page(0, 751); }
};

} // namespace

TEST_F(TDMM131Test, TheLineHoldsTagsAndThePageFieldByField) {
    // Picks taxpayer 12 and period "3", which reappears as "3T" at page position 107 and in the
    // opening tag.
    choose(12, "3");
    // Before any figure is typed, the declaration type already reads "U".
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    // Activities 1, 2 and 5 differ in every column; 3 and 4 stay empty. Yield and
    // percentage are typed in both orders.
    box("C3I01A1").setAsString(QStringLiteral("6591"));
    box("C3I02A1").setAsFloat(10000);
    box("C3I03A1").setAsFloat(4);
    box("C3I01A2").setAsString(QStringLiteral("7221"));
    box("C3I03A2").setAsFloat(12.5);
    box("C3I02A2").setAsFloat(2500.5);
    box("C3I01A5").setAsString(QStringLiteral("0472"));
    box("C3I02A5").setAsFloat(800);
    box("C3I03A5").setAsFloat(1);
    // Each result is the yield at its percentage: 10000 at 4 % gives 400.
    EXPECT_DOUBLE_EQ(box("C3I04A1").asFloat(), 400);
    EXPECT_DOUBLE_EQ(box("C3I04A2").asFloat(), 312.56) << "2500,50 at 12,5 %, in cents";
    // 800 at 1 % gives 8.
    EXPECT_DOUBLE_EQ(box("C3I04A5").asFloat(), 8);
    // Box 01 sums the yields: 10000 + 2500,50 + 800 = 13300,50.
    EXPECT_DOUBLE_EQ(box("C301").asFloat(), 13300.5);
    // Box 02 sums the results: 400 + 312,56 + 8 = 720,56.
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 720.56);
    // Traced: box 04 is 2 % of 5000 = 100 and box 06 is 2 % of 2000 = 40. Box 07 = 720,56 + 100 +
    // 40 = 860,56, box 10 = 860,56 − 1000 − 50 = −189,44, and box 13 = −189,44 − 10 − 20 =
    // −219,44.
    for (const auto& [name, value] : {std::pair{"C303", 5000.0},
                                      {"C305", 2000.0},
                                      {"C308", 1000.0},
                                      {"C309", 50.0},
                                      {"C311", 10.0},
                                      {"C312", 20.0},
                                      {"C314", 5.0}})
        box(name).setAsFloat(value);
    // Box 15 = −219,44 − 5 = −224,44.
    EXPECT_DOUBLE_EQ(box("C315").asFloat(), -224.44) << "withholdings above the instalments";
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U")) << "no type is chosen from the result";
    // Marking the return complementary writes "X" at page position 613, and the earlier
    // justificante fills the 13 characters after it.
    box("ES_COMPLEMENTARIA").setAsInteger(1);
    box("JUSTIFICANTE").setAsString(QStringLiteral("1311234567890"));
    // Writes mod131.txt in the work folder and a copy under the agency folder, which is read back
    // at the end.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    const QByteArray bytes = readBytes(test.work.file(QStringLiteral("mod131.txt")));
    // One line of 1097 characters, then CRLF.
    ASSERT_EQ(bytes.size(), 1097 + 2);
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    // Latin-1 maps each byte to one character, so string positions are byte positions.
    const QString line = QString::fromLatin1(bytes.left(1097));
    // Fields are given as a 1-based position and a width; the closing tag at 1080 with 18
    // characters ends exactly at 1097.
    expectFields(line, {{1, 17, "<T131020183T0000>"},
                        {18, 5, "<AUX>"},
                        {93, 4, "1.1a"},
                        {101, 9, "B12312312"},
                        {323, 6, "</AUX>"},
                        {1080, 18, "</T131020183T0000>"}});
    // The page starts at 0-based offset 328 (position 329), just after </AUX> ends at 328, and its
    // 751 characters end at 1079 before the closing tag. Amounts are cents over 17 digits and
    // percentages hundredths over 5, so 4 % is "00400". A negative amount puts N in the first
    // position, as box 10's −189,44 at 477.
    expectFields(line.mid(328, 751),
                 {
                     {1, 12, "<T13101000> "},
                     {13, 1, "U"},
                     {14, 9, "12345678Z"},
                     {23, 60, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
                     {83, 20, QStringLiteral("ANA MARIA").leftJustified(20)},
                     {103, 4, "2018"},
                     {107, 2, "3T"},
                     {109, 4, "6591"},
                     {113, 17, amount17(1000000)},
                     {130, 5, "00400"},
                     {135, 17, amount17(40000)},
                     {152, 4, "7221"},
                     {156, 17, amount17(250050)},
                     {173, 5, "01250"},
                     {178, 17, amount17(31256)},
                     {195, 43, emptyActivity()},
                     {238, 43, emptyActivity()},
                     {281, 4, "0472"},
                     {285, 17, amount17(80000)},
                     {302, 5, "00100"},
                     {307, 17, amount17(800)},
                     {324, 17, amount17(1330050)},
                     {341, 17, amount17(72056)},
                     {358, 17, amount17(500000)},
                     {375, 17, amount17(10000)},
                     {392, 17, amount17(200000)},
                     {409, 17, amount17(4000)},
                     {426, 17, amount17(86056)},
                     {443, 17, amount17(100000)},
                     {460, 17, amount17(5000)},
                     {477, 17, "N0000000000018944"},
                     {494, 17, amount17(1000)},
                     {511, 17, amount17(2000)},
                     {528, 17, "N0000000000021944"},
                     {545, 17, amount17(500)},
                     {562, 17, "N0000000000022444"},
                     {579, 34, kIban.leftJustified(34)},
                     {613, 1, "X"},
                     {614, 13, "1311234567890"},
                     {627, 100, blanks(100)},
                     {727, 13, blanks(13)},
                     {740, 12, "</T13101000>"},
                 });
    // The viewer must recognise the written bytes and find no fault in any field.
    const FileView view = viewFile(bytes);
    EXPECT_TRUE(view.recognized);
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    // The copy's name keeps the two blanks as written and ends with the period and the model; its
    // bytes must equal the work file's.
    const QString copy = drive.file(QStringLiteral("aeat/131_2018/GARCIA  DE LA FUENTE_3T.131"));
    EXPECT_EQ(readBytes(copy), bytes) << copy.toStdString();
}

TEST_F(TDMM131Test, ANegativeDeclarationCarriesNoAccount) {
    choose(12, "1");
    // The account is filled beforehand, so the blanks expected below come from type N and not from
    // an empty box.
    ASSERT_EQ(box("IBAN").asString(), kIban);
    box("TIPO").setAsString(QStringLiteral("N"));
    // ComponeFichero returns the line without writing a file.
    const QString line = dm.ComponeFichero();
    expectFields(line, {{1, 17, "<T131020181T0000>"}});
    // With type N, the account, the complementary mark and the justificante are all blank.
    expectFields(page(), {{13, 1, "N"},
                          {107, 2, "1T"},
                          {579, 34, blanks(34)},
                          {613, 1, " "},
                          {614, 13, blanks(13)}});
}

TEST_F(TDMM131Test, BoxesFollowEveryActivityAndEachOther) {
    choose(12, "2");
    struct Activity {
        const char *yield, *percentage, *result;
    };
    const Activity activities[] = {{"C3I02A1", "C3I03A1", "C3I04A1"},
                                   {"C3I02A2", "C3I03A2", "C3I04A2"},
                                   {"C3I02A3", "C3I03A3", "C3I04A3"},
                                   {"C3I02A4", "C3I03A4", "C3I04A4"},
                                   {"C3I02A5", "C3I03A5", "C3I04A5"}};
    // Activity n yields 1000 n at n %, so a row read into another's result shows.
    double yields = 0, results = 0;
    // Activity n gets yield 1000·n at n %, so its result is 10·n². After n = 3, box 01 is 6000 and
    // box 02 is 10 + 40 + 90 = 140; after all five they are 15000 and 550.
    for (int n = 1; n <= 5; ++n) {
        const Activity& a = activities[n - 1];
        // The percentage is typed before the yield, so the result must follow a change of either
        // one.
        box(a.percentage).setAsFloat(n);
        box(a.yield).setAsFloat(1000.0 * n);
        yields += 1000.0 * n;
        results += 10.0 * n * n;
        EXPECT_DOUBLE_EQ(box(a.result).asFloat(), 10.0 * n * n) << a.result;
        EXPECT_DOUBLE_EQ(box("C301").asFloat(), yields) << "after activity " << n;
        EXPECT_DOUBLE_EQ(box("C302").asFloat(), results) << "after activity " << n;
    }
    // Dropping activity 1 to 0 % takes its 10 out of box 02: 550 − 10 = 540.
    box("C3I03A1").setAsFloat(0);
    EXPECT_DOUBLE_EQ(box("C3I04A1").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 540);
    // At 0 % the result stays 0, but the yield still counts in box 01.
    box("C3I02A1").setAsFloat(7000);
    EXPECT_DOUBLE_EQ(box("C3I04A1").asFloat(), 0);
    // Box 01 = 15000 − 1000 + 7000 = 21000.
    EXPECT_DOUBLE_EQ(box("C301").asFloat(), 21000);
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 540);

    box("C303").setAsFloat(3000);
    EXPECT_DOUBLE_EQ(box("C304").asFloat(), 60) << "2 % of box 03";
    box("C305").setAsFloat(1500);
    EXPECT_DOUBLE_EQ(box("C306").asFloat(), 30) << "2 % of box 05";
    // Box 07 = 540 + 60 + 30 = 630.
    EXPECT_DOUBLE_EQ(box("C307").asFloat(), 630);
    box("C308").setAsFloat(100);
    box("C309").setAsFloat(20);
    // Box 10 = 630 − 100 − 20 = 510.
    EXPECT_DOUBLE_EQ(box("C310").asFloat(), 510);
    box("C311").setAsFloat(40);
    box("C312").setAsFloat(50);
    // Box 13 = 510 − 40 − 50 = 420.
    EXPECT_DOUBLE_EQ(box("C313").asFloat(), 420);
    box("C314").setAsFloat(400);
    // Box 15 = 420 − 400 = 20.
    EXPECT_DOUBLE_EQ(box("C315").asFloat(), 20);
    // A change at the top ripples down to box 15.
    box("C3I03A2").setAsFloat(5);
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 600);
    EXPECT_DOUBLE_EQ(box("C307").asFloat(), 690);
    EXPECT_DOUBLE_EQ(box("C315").asFloat(), 80);
}
