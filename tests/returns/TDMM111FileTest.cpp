// Model 111's telematic file: the print file and its copy, field by field against the
// layout of the return, and every way the writing can fail.
#include "FixedFields.h"
#include "M111Fixture.h"
#include "db/Statement.h"
#include "returns/FileViewer.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "util/Error.h"

#include <functional>

namespace {

// Cents, zero-filled to the 17 positions of an amount.
QString amount17(qint64 cents) {
    // For example, 200002 cents becomes "00000000000200002".
    return QString::number(cents).rightJustified(17, u'0');
}

// Counts of recipients fill 8 positions: 4 becomes "00000004".
QString count8(int n) {
    return QString::number(n).rightJustified(8, u'0');
}

class M111FileTest : public M111Test {
protected:
    // What a tax adviser types for taxpayer 12's first quarter: each box its own figure
    // (box n holds n thousand euros and n cents, counts the box number), so a field in
    // the wrong place shows.
    void typeTheQuarter() {
        choose(12, "1T");
        int n = 1;
        for (const char* section : {"C3I", "C3II", "C3III", "C3IV"}) {
            for (int column = 1; column <= 6; ++column, ++n) {
                // n runs from 1 to 24 over C3I01..C3IV06. Columns 1 and 4 are counts and take n.
                // The others take n thousand plus n cents: n = 2 gives 2000.02, which is written
                // as 200002 cents.
                db::Field& f = box(QStringLiteral("%1%2")
                                       .arg(QLatin1String(section))
                                       .arg(column, 2, 10, QChar(u'0'))
                                       .toLatin1());
                if (column == 1 || column == 4)
                    f.setAsInteger(n);
                else
                    f.setAsFloat(n * 1000 + n / 100.0);
            }
        }
        // Boxes 25 to 27 continue the same numbering in section V, and C3T02 is box 29. Box 28 is
        // left for the module to compute.
        box("C3V01").setAsFloat(25);
        box("C3V02").setAsFloat(26000.26);
        box("C3V03").setAsFloat(27000.27);
        box("C3T02").setAsFloat(29000.29);
    }

    // Skips the 17-character tag and the 311-character aux block. Model 111's page 1 is 1000
    // characters long, from "<T11101000> " to "</T11101000>".
    QString page() {
        const QString line = QString::fromLatin1(read(printFile()));
        return line.mid(328, 1000);
    }
};

TEST_F(M111FileTest, TheLineHoldsTagsAuxBlockAndPage1FieldByField) {
    typeTheQuarter();
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    const QByteArray bytes = read(printFile());
    // 17 + 311 + 1000 + 18 = 1346 characters, followed by CR LF.
    ASSERT_EQ(bytes.size(), 1346 + 2);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString line = QString::fromLatin1(bytes.left(1346));
    expectFields(line, {
                           {1, 17, "<T111020181T0000>"},
                           {18, 5, "<AUX>"},
                           {23, 70, blanks(70)},
                           {93, 4, "1.0 "},
                           {97, 4, blanks(4)},
                           {101, 9, "B12312312"},
                           {110, 213, blanks(213)},
                           {323, 6, "</AUX>"},
                           {1329, 18, "</T111020181T0000>"},
                       });
    // Withholdings: 3+6+...+27 thousand and as many cents; box 30 takes box 29 off.
    const qint64 box28 = 13500135;
    // Box 30 is 13500135 - 2900029 = 10600106 cents, positive, so it carries no "N".
    expectFields(page(),
                 {
                     {1, 12, "<T11101000> "},
                     {13, 1, "U"},
                     {14, 9, "12345678Z"},
                     {23, 60, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
                     {83, 20, QStringLiteral("ANA MARIA").leftJustified(20)},
                     {103, 4, "2018"},
                     {107, 2, "1T"},
                     {109, 8, count8(1)},
                     {117, 17, amount17(200002)},
                     {134, 17, amount17(300003)},
                     {151, 8, count8(4)},
                     {159, 17, amount17(500005)},
                     {176, 17, amount17(600006)},
                     {193, 8, count8(7)},
                     {201, 17, amount17(800008)},
                     {218, 17, amount17(900009)},
                     {235, 8, count8(10)},
                     {243, 17, amount17(1100011)},
                     {260, 17, amount17(1200012)},
                     {277, 8, count8(13)},
                     {285, 17, amount17(1400014)},
                     {302, 17, amount17(1500015)},
                     {319, 8, count8(16)},
                     {327, 17, amount17(1700017)},
                     {344, 17, amount17(1800018)},
                     {361, 8, count8(19)},
                     {369, 17, amount17(2000020)},
                     {386, 17, amount17(2100021)},
                     {403, 8, count8(22)},
                     {411, 17, amount17(2300023)},
                     {428, 17, amount17(2400024)},
                     {445, 8, count8(25)},
                     {453, 17, amount17(2600026)},
                     {470, 17, amount17(2700027)},
                     {487, 17, amount17(box28)},
                     {504, 17, amount17(2900029)},
                     {521, 17, amount17(box28 - 2900029)},
                     {538, 1, " "},
                     {539, 13, blanks(13)},
                     {552, 1, " "},
                     {553, 34, QStringLiteral("ES9121000418450200051332").leftJustified(34)},
                     {587, 389, blanks(389)},
                     {976, 13, blanks(13)},
                     {989, 12, "</T11101000>"},
                 });

    // The copy carries the surname as stored, only its ends trimmed.
    EXPECT_EQ(read(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111"))), bytes);
    // Exactly one prompt: it names the copy, the print file and the result of the check.
    EXPECT_EQ(
        test.prompts.log(),
        QStringList{
            QStringLiteral(
                "information: Declaración grabada para su validación/presentacion\nEn : ") +
            QDir::toNativeSeparators(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111"))) +
            QStringLiteral("\nFichero de trabajo : ") + QDir::toNativeSeparators(printFile()) +
            QStringLiteral("\nComprobación del fichero: 0 errores, 0 avisos")})
        << "every file written named";
    EXPECT_TRUE(record().editing()) << "writing the file posts nothing";
}

// What `tributra ver` prints of the file: every box of page 1 at the positions of the
// return's table, with the amount read back in euros.
TEST_F(M111FileTest, TheViewerListsEveryBoxWithItsPositionsAndAmountInEuros) {
    typeTheQuarter();
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    // The bytes just written are read back through the same viewer the command prints with.
    const FileView view = viewFile(read(printFile()));
    EXPECT_TRUE(view.recognized);
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    EXPECT_EQ(view.lines.first(), QStringLiteral("Modelo 111, diseño 2018, ejercicio 2018, período 1T"));

    struct Box {
        const char* box;
        const char* positions;
        const char* value;
    };
    const Box boxes[] = {
        {"01", "109-116", "1"},           {"02", "117-133", "2.000,02 €"},
        {"03", "134-150", "3.000,03 €"},  {"04", "151-158", "4"},
        {"05", "159-175", "5.000,05 €"},  {"06", "176-192", "6.000,06 €"},
        {"07", "193-200", "7"},           {"08", "201-217", "8.000,08 €"},
        {"09", "218-234", "9.000,09 €"},  {"10", "235-242", "10"},
        {"11", "243-259", "11.000,11 €"}, {"12", "260-276", "12.000,12 €"},
        {"13", "277-284", "13"},          {"14", "285-301", "14.000,14 €"},
        {"15", "302-318", "15.000,15 €"}, {"16", "319-326", "16"},
        {"17", "327-343", "17.000,17 €"}, {"18", "344-360", "18.000,18 €"},
        {"19", "361-368", "19"},          {"20", "369-385", "20.000,20 €"},
        {"21", "386-402", "21.000,21 €"}, {"22", "403-410", "22"},
        {"23", "411-427", "23.000,23 €"}, {"24", "428-444", "24.000,24 €"},
        {"25", "445-452", "25"},          {"26", "453-469", "26.000,26 €"},
        {"27", "470-486", "27.000,27 €"}, {"28", "487-503", "135.001,35 €"},
        {"29", "504-520", "29.000,29 €"}, {"30", "521-537", "106.001,06 €"},
    };
    // A viewer line is taken to be the positions as its first word and the box as its third.
    // Amounts are shown with a dot for thousands, a comma for decimals and a euro sign.
    for (const Box& b : boxes) {
        const auto line = std::find_if(view.lines.begin(), view.lines.end(), [&](const QString& l) {
            const QStringList words = l.split(u' ', Qt::SkipEmptyParts);
            return words.size() > 2 && words[0] == QLatin1String(b.positions) &&
                   words[2] == QLatin1String(b.box);
        });
        ASSERT_NE(line, view.lines.end()) << "box " << b.box;
        EXPECT_TRUE(line->endsWith(QString::fromUtf8(b.value))) << line->toStdString();
    }
}

// One page 1 case: the taxpayer and period chosen, the edit made before writing, the fields
// expected on the page, and the name the agency copy must get.
struct PageCase {
    const char* name;
    int taxpayer;
    const char* period;
    std::function<void(M111FileTest&)> edit;
    std::vector<FieldAt> fields;
    const char* copy;
};

class M111PageCases : public M111FileTest, public ::testing::WithParamInterface<PageCase> {};

// Each case chooses its record, applies its edit, writes, and then checks only its own fields.
TEST_P(M111PageCases, WritesTheFieldsOfTheCase) {
    const PageCase& c = GetParam();
    choose(c.taxpayer, c.period);
    c.edit(*this);
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    const QString p = page();
    // A page of any other length would shift every position checked below.
    ASSERT_EQ(p.size(), 1000);
    for (const FieldAt& f : c.fields)
        expectFields(p, {f});
    EXPECT_TRUE(QFile::exists(agencyFile(QString::fromLatin1(c.copy))));
}

// In NegativeResult, box 28 is zero for taxpayer 13, so box 30 is -1234.50: written as "N" and 16
// digits of 123450 cents. In HalfCentRoundsAwayFromZero, 0.125 euros is 12.5 cents and is written
// as 13.
const PageCase kPageCases[] = {
    {"NegativeResult",
     13,
     "2T",
     [](M111FileTest& t) { t.box("C3T02").setAsFloat(1234.5); },
     {{504, 17, "00000000000123450"}, {521, 17, "N0000000000123450"}},
     "TALLERES DEL SEGURA SL_2T.111"},
    {"HalfCentRoundsAwayFromZero",
     13,
     "1T",
     [](M111FileTest& t) { t.box("C3I02").setAsFloat(0.125); },
     {{117, 17, "00000000000000013"}},
     "TALLERES DEL SEGURA SL_1T.111"},
    {"NegativeDeclarationHasNoAccount",
     12,
     "3T",
     [](M111FileTest& t) { t.box("TIPO").setAsString("N"); },
     {{13, 1, "N"}, {553, 34, blanks(34)}},
     "GARCIA  DE LA FUENTE_3T.111"},
    {"NoAccountStored",
     13,
     "4T",
     [](M111FileTest&) {},
     {{13, 1, "I"}, {553, 34, blanks(34)}},
     "TALLERES DEL SEGURA SL_4T.111"},
    {"Complementary",
     12,
     "4T",
     [](M111FileTest& t) { t.box("C602").setAsString("1117654321098"); },
     {{538, 14, "X1117654321098"}, {552, 1, " "}},
     "GARCIA  DE LA FUENTE_4T.111"},
    {"NoPeriodChosen",
     12,
     "00",
     [](M111FileTest&) {},
     {{107, 2, "00"}},
     "GARCIA  DE LA FUENTE_00.111"},
    {"ImageRightsRecipientsAreAFloatsDigits",
     13,
     "1T",
     [](M111FileTest& t) { t.box("C3V01").setAsFloat(3); },
     {{445, 8, "00000003"}},
     "TALLERES DEL SEGURA SL_1T.111"},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Page1, M111PageCases, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(M111FileTest, APrintFileThatCannotBeMadeIsAFailure) {
    // A directory standing where the print file goes makes creating it fail.
    QDir(test.work.path()).mkdir(QStringLiteral("mod111.txt"));
    choose(13, "1T");
    EXPECT_FALSE(PeriodicReturnFile(dm).GeneraFichero());
    EXPECT_EQ(test.prompts.log(),
              (QStringList{QStringLiteral("information: No se puede crear el fichero MOD111.TXT"),
                           QStringLiteral("information: Error en la grabación de archivo")}));
    // When the print file fails, no copy is made.
    EXPECT_FALSE(QFile::exists(agencyFile(QStringLiteral("TALLERES DEL SEGURA SL_1T.111"))));
}

TEST_F(M111FileTest, AFailedCopyStillReportsThePrintFileWritten) {
    // Without the agency folder only the copy fails: the print file is still written whole and the
    // call returns true.
    QDir(drive.file(QStringLiteral("aeat")))
        .removeRecursively(); // the agency's tools are not installed
    choose(13, "1T");
    EXPECT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    EXPECT_EQ(read(printFile()).size(), 1348);
    const QString folder = QDir::toNativeSeparators(drive.file(QStringLiteral("aeat/111_2018")));
    ASSERT_EQ(test.prompts.log().size(), 2);
    // The first prompt holds two lines, the folder that failed and the reason.
    const QStringList failure = test.prompts.log()[0].split(u'\n');
    ASSERT_EQ(failure.size(), 2);
    EXPECT_EQ(failure[0],
              QStringLiteral("information: No se ha podido copiar el archivo en :") + folder);
    EXPECT_FALSE(failure[1].isEmpty()); // why, for whoever looks into it
    EXPECT_TRUE(
        test.prompts.log()[1].startsWith(QStringLiteral("information: Declaración grabada")));
}

// The surname "../PEREZ S/A" names the copy "_PEREZ S_A": the leading "../" collapses to one "_"
// and the inner "/" becomes "_". The copy therefore stays inside 111_2018, and aeat holds nothing
// else.
TEST_F(M111FileTest, ASurnameWithSlashesAndDotsNamesACopyInsideTheAgencyFolder) {
    execute(QStringLiteral("insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, FP) "
                           "values (14, 'B30000002', '../PEREZ S/A', 1)"));
    choose(14, "1T");
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    EXPECT_EQ(QDir(drive.file(QStringLiteral("aeat/111_2018"))).entryList(QDir::Files),
              QStringList{QStringLiteral("_PEREZ S_A_1T.111")});
    EXPECT_EQ(
        QDir(drive.file(QStringLiteral("aeat"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("111_2018")});
    EXPECT_EQ(read(agencyFile(QStringLiteral("_PEREZ S_A_1T.111"))), read(printFile()));
    EXPECT_TRUE(test.prompts.log().last().contains(
        QDir::toNativeSeparators(agencyFile(QStringLiteral("_PEREZ S_A_1T.111"))) + u'\n'));
}

TEST_F(M111FileTest, NothingIsWrittenForAPageOfTheWrongLengthOrAMissingTaxpayer) {
    choose(13, "1T");
    // The count's eight positions get nine digits, so the page comes to 1001 characters and is
    // refused instead of cut.
    box("C3I01").setAsInteger(123456789); // nine digits in eight positions: never cut
    try {
        PeriodicReturnFile(dm).GeneraFichero();
        ADD_FAILURE() << "a page of 1001 characters was written";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Longitud de la página 1 incorrecta"));
    }
    EXPECT_FALSE(QFile::exists(printFile()));

    // The refused record is dropped before another one is chosen.
    record().cancel();
    execute(QStringLiteral("insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO) values "
                           "(99, 2018, '1T', 'I')"));
    // Taxpayer 99 has a return row but no T_CONTRIBUYENTES row.
    choose(99, "1T");
    try {
        PeriodicReturnFile(dm).GeneraFichero();
        ADD_FAILURE() << "a file without taxpayer was written";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" No existe el contribuyente "));
    }
    EXPECT_FALSE(QFile::exists(printFile()));
    // Both failures are thrown to the caller; neither is shown as a prompt.
    EXPECT_TRUE(test.prompts.log().isEmpty());
}

TEST_F(M111FileTest, AFigureTooWideForItsBoxIsNamedByPositionAndBox) {
    choose(13, "1T");
    // 1e15 euros is "100000000000000000" in cents, 18 characters for a 17-position field. The
    // detail names the model, page, position 117 and box 02.
    box("C3I02").setAsFloat(1e15); // 17 digits of cents and one more
    try {
        PeriodicReturnFile(dm).GeneraFichero();
        ADD_FAILURE() << "an amount too wide for its box was written";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Longitud de la página 1 incorrecta"));
        EXPECT_EQ(e.detail(), QStringLiteral("Modelo 111, página 1, posición 117, casilla 02: "
                                             "«100000000000000000» ocupa 18 posiciones y el "
                                             "campo 17"));
    }
    EXPECT_FALSE(QFile::exists(printFile()));
}

TEST_F(M111FileTest, TheCommandLineWayStoresTheRecordAndWritesTheSameFiles) {
    // Given a taxpayer and a period, the call stores the record and then writes the same two
    // files.
    EXPECT_TRUE(PeriodicReturnFile(dm).GeneraFicheroDe(12, QStringLiteral("3T"), false));
    EXPECT_EQ(read(printFile()).left(17), QByteArray("<T111020183T0000>"));
    EXPECT_EQ(read(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_3T.111"))), read(printFile()));
    choose(12, "3T");
    // Choosing 12/3T again finds a stored row in Edit state with TIPO "U".
    EXPECT_EQ(record().state(), db::DataSet::State::Edit) << "the record was stored";
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("U"));
    record().cancel();

    // Removing the print file first shows that none of the three refused calls below writes it: a
    // period 5T, taxpayer 99 without a row, and a capture asked of taxpayer 13.
    QFile::remove(printFile());
    EXPECT_THROW(PeriodicReturnFile(dm).GeneraFicheroDe(12, QStringLiteral("5T"), false),
                 tributra::Error);
    EXPECT_THROW(PeriodicReturnFile(dm).GeneraFicheroDe(99, QStringLiteral("1T"), false),
                 tributra::Error);
    EXPECT_THROW(PeriodicReturnFile(dm).GeneraFicheroDe(13, QStringLiteral("1T"), true),
                 tributra::Error)
        << "a capture asked for from a taxpayer without books";
    EXPECT_FALSE(QFile::exists(printFile()));
    choose(13, "1T");
    // Insert state means no row was stored for 13/1T.
    EXPECT_EQ(record().state(), db::DataSet::State::Insert) << "nothing was stored";
}

} // namespace
