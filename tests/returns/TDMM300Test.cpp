// Model 303: both pages field by field against the return's tables, the computed boxes and
// the type they choose, the complementary flag, the fourth quarter's detail, and the capture
// of the accounting settlement.
#include "FileBytes.h"
#include "FixedFields.h"
#include "ReturnModuleTest.h"
#include "returns/FileCheck.h"
#include "returns/FileViewer.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM300.h"
#include "util/Error.h"

#include <QDate>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

// The fourth quarter's block when there is nothing to declare in it.
QString filler4T() {
    // 185 characters, the width page 3 gives the block: six "0    " of five characters each (30),
    // one blank, then 154 zeros, so 30 + 1 + 154 = 185.
    return QStringLiteral("0    ").repeated(6) + u' ' + QString(154, u'0');
}

// Two headings: the one the first activity asks for, and a different title under the
// default heading, which must not replace the default title.
const QString kHeadings = QStringLiteral(R"(
INSERT INTO T_EPIGRAFES (EPIGRAFE, TITULO) VALUES ('16591', 'COMERCIO MENOR DE JUGUETES');
INSERT INTO T_EPIGRAFES (EPIGRAFE, TITULO) VALUES ('38612', 'ALQUILER DE VIVIENDAS');
)");

// The settlement's columns the capture copies and the boxes they fill, as the model's
// capture table lists them, in the settlement's order.
const std::pair<const char*, const char*> kSettlementTable[] = {
    {"BASE1, CUOTA1", "01, 03"},
    {"BASE2, CUOTA2", "04, 06"},
    {"BASE3, CUOTA3", "07, 09"},
    {"BASE_REC1, CUOTA_REC1", "16, 18"},
    {"BASE_REC2, CUOTA_REC2", "19, 21"},
    {"BASE_REC3, CUOTA_REC3", "22, 24"},
    {"BASE_ADQ_CEE, CUOTA_ADQ_CEE", "10, 11"},
    {"BASE_ISP, CUOTA_ISP", "12, 13"},
    {"BASE_DEV_INCOBRABLE, CUOTA_DEV_INCOBRABLE", "14, 15"},
    {"BASE_REC_INCOBRABLE, CUOTA_REC_INCOBRABLE", "25, 26"},
    {"BASE_OP_INT, CUOTA_OP_INT", "28, 29"},
    {"BASE_OP_BIENES_INV, CUOTA_OP_BIENES_INV", "30, 31"},
    {"BASE_IMPOR_BIENES, CUOTA_IMPOR_BIENES", "32, 33"},
    {"BASE_IMPOR_INVERSION, CUOTA_IMPOR_INVERSION", "34, 35"},
    {"BASE_CEE_BIENSER, CUOTA_CEE_BIENSER", "36, 37"},
    {"BASE_CEE_INVERSION, CUOTA_CEE_NVERSION", "38, 39"},
    {"BASE_REC_DEDUCIONES, CUOTA_REC_DEDUCIONES", "40, 41"},
    {"CUOTA_COMP_AGP", "42"},
    {"CUOTA_REG_INVERSION", "43"},
    {"CUOTA_REG_PRORRATA", "44"},
    {"ENTREGAS_CEE_BYS", "59"},
    {"EXPORTACIONES", "60"},
    {"OPERACIONES_ISP", "61"},
    {"BASE_ENTREGAS_RECC, CUOTAS_ENTREGAS_RECC", "62, 63"},
    {"BASES_SOPORTADA_RECC, CUOTAS_SOPORTADA_RECC", "74, 75"},
    {"COMPENSAR_ANT", "67"},
};

// Each copied column and the field of its box: box 01 is C301.
std::vector<std::pair<QString, QByteArray>> settlement() {
    // Pairs each column with the box in the same place of its entry, so "BASE1, CUOTA1" with "01,
    // 03" yields (BASE1, C301) and (CUOTA1, C303). The 26 entries expand to 45 pairs in the
    // table's order, which the books and the capture test both number from 1.
    std::vector<std::pair<QString, QByteArray>> copied;
    for (const auto& [columns, boxes] : kSettlementTable) {
        // Boxes are read by the column's index, so each entry must list as many boxes as columns.
        const QStringList c = QString::fromLatin1(columns).split(QStringLiteral(", "));
        const QStringList b = QString::fromLatin1(boxes).split(QStringLiteral(", "));
        for (qsizetype i = 0; i < c.size(); ++i)
            copied.emplace_back(c[i], "C3" + b[i].toLatin1());
    }
    return copied;
}

// Books of 2018's company 7. Its "2T" settlement holds in each copied column that column's
// place in the list (1, 2, ...), so a column copied into the wrong box shows; "02" holds a
// quota that is not the base times the rate. Another company's and another year's "2T"
// come first and must not be read.
QString settlementBooks() {
    // Three lists built in one pass over the pairs: the column names, their 1-based places and a
    // 999 for each, so each row below has exactly one value per column.
    QStringList columns, numbered, decoy;
    for (const auto& copied : settlement()) {
        columns << copied.first;
        // The size is taken before the append, so the first column gets 1 and COMPENSAR_ANT, the
        // 45th, gets 45.
        numbered << QString::number(numbered.size() + 1);
        decoy << QStringLiteral("999");
    }
    // Written after the copied columns in the three rows built on `insert`. The decoy rows give
    // them 1, 1, 1, 1 and the read row 1, 1, 0, 1, so DESTINATARIO_CC is the one indicator left at
    // 0.
    const QString indicators = QStringLiteral("RDM, RECC, DESTINATARIO_CC, PRORRATA");
    const QString insert =
        QStringLiteral("INSERT INTO T_LIQUIDACIONES_IVA (EMPRESA, EJERCICIO, PERIODO, ") +
        columns.join(QStringLiteral(", ")) + QStringLiteral(", ") + indicators +
        QStringLiteral(") VALUES (");
    // The script lists year 2017 with company 6 and 2018 with company 7. It declares each copied
    // column as a double defaulting to 0: the join puts the type between names, and the literal
    // adds it after the last. It then inserts the two 999 rows, the numbered row of company 7 in
    // 2018, and a monthly "02" row that sets only BASE1 and CUOTA1, leaving every other column at
    // its default 0.
    return QStringLiteral("CREATE TABLE T_PARAMETROS (EJERCICIO INTEGER, EMPRESA INTEGER);\n"
                          "INSERT INTO T_PARAMETROS VALUES (2017, 6);\n"
                          "INSERT INTO T_PARAMETROS VALUES (2018, 7);\n"
                          "CREATE TABLE T_LIQUIDACIONES_IVA (EMPRESA INTEGER, EJERCICIO INTEGER, "
                          "PERIODO VARCHAR(2), ") +
           columns.join(QStringLiteral(" DOUBLE PRECISION DEFAULT 0, ")) +
           QStringLiteral(
               " DOUBLE PRECISION DEFAULT 0, RDM SMALLINT DEFAULT 0, RECC SMALLINT DEFAULT 0, "
               "DESTINATARIO_CC SMALLINT DEFAULT 0, PRORRATA SMALLINT DEFAULT 0);\n") +
           insert + QStringLiteral("6, 2018, '2T', ") + decoy.join(u", ") +
           QStringLiteral(", 1, 1, 1, 1);\n") + insert + QStringLiteral("7, 2017, '2T', ") +
           decoy.join(u", ") + QStringLiteral(", 1, 1, 1, 1);\n") + insert +
           QStringLiteral("7, 2018, '2T', ") + numbered.join(u", ") +
           QStringLiteral(", 1, 1, 0, 1);\n") +
           QStringLiteral(
               "INSERT INTO T_LIQUIDACIONES_IVA (EMPRESA, EJERCICIO, PERIODO, BASE1, CUOTA1) "
               "VALUES (7, 2018, '02', 100, 20);\n");
}

// Each test gets its own fixture of the TDMM300 module, built on the shared taxpayers plus the two
// headings above.
class TDMM300Test : public ReturnModuleTest<TDMM300> {
protected:
    TDMM300Test() : ReturnModuleTest(kTaxpayers + kHeadings) {}
    // Reaches a field of the fourth-quarter detail dataset by name. The returned reference is what
    // the tests read and write between append() or edit() and post().
    db::Field& detail(const char* name) { return dm.QDetalle4T.field(QString::fromLatin1(name)); }
    // Read after each change, these pages show its effect without a new file, as the first test's
    // last checks rely on. Their lengths, 1442 and 1139, are the slices that test cuts from the
    // file after its 328-character header.
    QString page1() { return page(0, 1442); }
    QString page3() { return page(1442, 1139); }
    // Taxpayer 12 keeps the settlement books.
    void linkBooks() {
        // The books are created from settlementBooks() in the work folder and closed once built;
        // only their path is kept.
        TestDatabase books(test.work, settlementBooks(), QStringLiteral("conta.fdb"));
        books.database().close();
        // The path goes into taxpayer 12's FICHERO_CTBLE and is committed, so a capture run
        // afterwards for taxpayer 12 reaches these books.
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral(
            "update T_CONTRIBUYENTES set FICHERO_CTBLE = :f where CONTRIBUYENTE = 12"));
        s.setParam(QStringLiteral("F"), books.path());
        s.execute();
        test.main.TLocal.commit();
    }
    // A stored return of the period whose result is `result`, through its deductible quota
    // or its accrued one; the type follows the result unless `type` is given.
    void store(const char* period, double result, const char* type = nullptr) {
        choose(12, period);
        box(result < 0 ? "C329" : "C303").setAsFloat(std::abs(result));
        if (type)
            box("TIPO").setAsString(QString::fromLatin1(type));
        dm.QMaestro.post();
    }
    // Only the first letter picks the branch: "I" must bring back the taxpayer's account, kIban,
    // and any other type must leave IBAN null.
    void expectType(const char* type) {
        EXPECT_EQ(box("TIPO").asString(), QString::fromLatin1(type));
        if (*type == 'I') {
            EXPECT_EQ(box("IBAN").asString(), kIban) << "the taxpayer's account comes back";
        } else {
            EXPECT_TRUE(box("IBAN").isNull()) << "nothing to pay, no account";
        }
    }
};

} // namespace

// Fills the answers and many boxes of one return, writes the file, and checks the header, both
// pages position by position, the viewer and the drive copy. It then changes four answers and
// reads the pages again.
TEST_F(TDMM300Test, TheLineHoldsTagsAndBothPagesFieldByField) {
    choose(12, "2T");
    // Neighbouring answers differ, so that two swapped ones show.
    for (const auto& [name, value] : {std::pair{"RDM", 1},
                                      {"SOLO_SIMPLIFICADO", 2},
                                      {"ES_CONJUNTA", 1},
                                      {"ES_CONCURSO_ACREEDORES", 2},
                                      {"RECC", 1},
                                      {"DESTINATARIO_CC", 2},
                                      {"ES_PRORRATA", 1},
                                      {"REVOCA_PRORRATA", 2},
                                      {"C801", 1},
                                      {"MA", 1}})
        box(name).setAsInteger(value);
    // Shows on page 1 as "20180305" at position 113; clearing it later leaves eight blanks there.
    box("FECHA_CONCURSO").setAsDate(QDate(2018, 3, 5));
    box("AUTO_CONCURSO").setAsString(QStringLiteral("2"));
    // The receipt number comes back on page 3 behind an "X" at position 293.
    box("C802").setAsString(QStringLiteral("3031234567890"));
    // The rates are the new record's: 21, 10, 4, 5.2, 1.4, 0.5, and 100 % for the State.
    // Bases 04, 19 and 22 stay 0: their rates are not written, whatever they hold.
    box("C305").setAsFloat(7);
    // Amounts are written in cents: C301's 1000 is 100000 at 126, and its quota at 21 % is 21000.
    // The negative C314 and C315 appear as "N" and 16 digits. Box 27 is 210 + 8 + 5.5 + 1.25 - 3 +
    // 5.2 = 226.95. Box 45 is 50 + 2.5 = 52.5. Box 46 is 226.95 - 52.5 = 174.45.
    for (const auto& [name, value] : {std::pair{"C301", 1000.0},
                                      {"C307", 200.0},
                                      {"C310", 50.0},
                                      {"C311", 5.5},
                                      {"C312", 40.0},
                                      {"C313", 1.25},
                                      {"C314", -30.0},
                                      {"C315", -3.0},
                                      {"C316", 100.0},
                                      {"C325", 2.0},
                                      {"C328", 300.0},
                                      {"C329", 50.0},
                                      {"C342", 2.5},
                                      {"C359", 1.0},
                                      {"C360", 2.0},
                                      {"C361", 3.0},
                                      {"C362", 4.0},
                                      {"C363", 5.0},
                                      {"C374", 6.0},
                                      {"C375", 7.0},
                                      {"C376", 8.0},
                                      {"C377", 9.0},
                                      {"C367", 10.0},
                                      {"C368", 11.0},
                                      {"C370", 20.0}})
        box(name).setAsFloat(value);
    // Writes mod303.txt in the work folder and a copy on the drive; both are read back below and
    // must hold the same bytes.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    QFile f(test.work.file(QStringLiteral("mod303.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 2927 = the 328 characters up to "</AUX>", plus 1442 of page 1, 1139 of page 3 and the 18 of
    // the closing tag; the CRLF follows.
    ASSERT_EQ(bytes.size(), 2927 + 2);
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    // Latin-1 keeps one character per byte, so the positions below are byte positions.
    const QString line = QString::fromLatin1(bytes.left(2927));
    expectFields(line, {{1, 17, "<T303020182T0000>"},
                        {18, 5, "<AUX>"},
                        {23, 70, blanks(70)},
                        {93, 4, "1.0 "},
                        {101, 9, "B12312312"},
                        {323, 6, "</AUX>"},
                        {2910, 18, "</T303020182T0000>"}});
    // mid() counts from 0 and expectFields from 1, so page 1 begins at character 329 of the line.
    expectFields(line.mid(328, 1442),
                 {
                     {1, 12, "<T30301000> "},
                     {13, 1, "I"},
                     {14, 9, "12345678Z"},
                     {23, 60, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
                     {83, 20, QStringLiteral("ANA MARIA").leftJustified(20)},
                     {103, 6, "20182T"},
                     {109, 4, "1312"},
                     {113, 8, "20180305"},
                     {121, 5, "21212"},
                     {126, 17, amount17(100000)},
                     {143, 5, "02100"},
                     {148, 17, amount17(21000)},
                     {165, 17, amount17(0)},
                     {182, 5, "00000"},
                     {187, 17, amount17(0)},
                     {204, 17, amount17(20000)},
                     {221, 5, "00400"},
                     {226, 17, amount17(800)},
                     {243, 17, amount17(5000)},
                     {260, 17, amount17(550)},
                     {277, 17, amount17(4000)},
                     {294, 17, amount17(125)},
                     {311, 17, "N0000000000003000"},
                     {328, 17, "N0000000000000300"},
                     {345, 17, amount17(10000)},
                     {362, 5, "00520"},
                     {367, 17, amount17(520)},
                     {384, 17, amount17(0)},
                     {401, 5, "00000"},
                     {406, 17, amount17(0)},
                     {423, 17, amount17(0)},
                     {440, 5, "00000"},
                     {445, 17, amount17(0)},
                     {462, 17, amount17(200)},
                     {479, 17, amount17(0)},
                     {496, 17, amount17(22695)},
                     {513, 17, amount17(30000)},
                     {530, 17, amount17(5000)},
                     {547, 204, QString(204, u'0')}, // boxes 30 to 41
                     {751, 17, amount17(250)},
                     {768, 34, QString(34, u'0')},
                     {802, 17, amount17(5250)},
                     {819, 17, amount17(17445)},
                     {836, 3, "022"},
                     {839, 579, blanks(579)},
                     {1418, 13, blanks(13)},
                     {1431, 12, "</T30301000>"},
                 });
    // Boxes 59 to 63, 74, 75 and 76 hold 1 to 8, and box 64 is 174.45 + 8 = 182.45. Box 65 holds
    // 100 % and 66 the same 182.45. Boxes 77, 67 and 68 hold 9, 10 and 11, so 69 = 182.45 + 9 - 10
    // + 11 = 192.45. Box 70 is 20, leaving 71 = 172.45.
    expectFields(line.mid(328 + 1442, 1139),
                 {
                     {1, 11, "<T30303000>"},      {12, 17, amount17(100)},
                     {29, 17, amount17(200)},     {46, 17, amount17(300)},
                     {63, 17, amount17(400)},     {80, 17, amount17(500)},
                     {97, 17, amount17(600)},     {114, 17, amount17(700)},
                     {131, 17, amount17(800)},    {148, 17, amount17(18245)},
                     {165, 9, "100000000"},       {174, 17, amount17(18245)},
                     {191, 17, amount17(900)},    {208, 17, amount17(1000)},
                     {225, 17, amount17(1100)},   {242, 17, amount17(19245)},
                     {259, 17, amount17(2000)},   {276, 17, amount17(17245)},
                     {293, 14, "X3031234567890"}, {307, 1, "X"},
                     {308, 11, blanks(11)},       {319, 34, kIban.leftJustified(34)},
                     {353, 185, filler4T()},      {538, 122, QString(122, u'0')},
                     {660, 468, blanks(468)},     {1128, 12, "</T30303000>"},
                 });
    // The viewer must report no faults, and exactly one of its lines names the fourth quarter's
    // filler, since a 2T return has no detail row.
    const FileView view = viewFile(bytes);
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    EXPECT_EQ(view.lines.filter(QStringLiteral("relleno del 4º trimestre")).size(), 1)
        << "the viewer tells the filler from the information";
    // The copy's path is compared character for character, the spacing of the surname included.
    const QString copy = drive.file(QStringLiteral("aeat/303_2018/GARCIA  DE LA FUENTE_2T.303"));
    QFile c(copy);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly)) << copy.toStdString();
    EXPECT_EQ(c.readAll(), bytes);

    // The other answers: simplified regime "yes", no insolvency date, not complementary,
    // with activity.
    box("SOLO_SIMPLIFICADO").setAsInteger(1);
    box("FECHA_CONCURSO").clear();
    box("C801").setAsInteger(0);
    box("MA").setAsInteger(0);
    // Page 1 shows the simplified answer at 110 and the cleared date as blanks. On page 3,
    // clearing the flag zeroes box 70, so box 71 equals 69, 192.45, and the 15 characters from 293
    // turn blank.
    expectFields(page1(), {{110, 1, "1"}, {113, 8, blanks(8)}});
    expectFields(page3(),
                 {{259, 17, amount17(0)}, {276, 17, amount17(19245)}, {293, 15, blanks(15)}});
}

// Each rated quota is its base times its rate, recomputed when either changes: 250 at 8 % is 20,
// and 300 is 24.
TEST_F(TDMM300Test, ComputedBoxesFollowTheirInputsAndSetTheType) {
    choose(12, "1T");
    struct Rated {
        const char *base, *rate, *quota;
    };
    for (const Rated& r : {Rated{"C301", "C302", "C303"},
                           {"C304", "C305", "C306"},
                           {"C307", "C308", "C309"},
                           {"C316", "C317", "C318"},
                           {"C319", "C320", "C321"},
                           {"C322", "C323", "C324"}}) {
        box(r.base).setAsFloat(250);
        box(r.rate).setAsFloat(8);
        EXPECT_DOUBLE_EQ(box(r.quota).asFloat(), 20) << r.quota << " after its rate";
        box(r.base).setAsFloat(300);
        EXPECT_DOUBLE_EQ(box(r.quota).asFloat(), 24) << r.quota << " after its base";
    }
    // Quotas entered directly count in 27 and 45; the bases beside them do not.
    for (const char* base :
         {"C310", "C312", "C314", "C325", "C328", "C330", "C332", "C334", "C336", "C338", "C340"})
        box(base).setAsFloat(1000);
    for (const auto& [name, value] : {std::pair{"C311", 1}, {"C313", 2}, {"C315", 4}, {"C326", 8}})
        box(name).setAsFloat(value);
    // The six rated quotas give 6 × 24 = 144, and the entered ones 1 + 2 + 4 + 8 = 15, so 159; the
    // eleven bases of 1000 add nothing.
    EXPECT_DOUBLE_EQ(box("C327").asFloat(), 6 * 24 + 15);
    // Ten deducted quotas of 1, 2, 4 and on to 512, each its own bit, so box 45 = 1023 shows any
    // one left out or counted twice.
    double deducted = 1;
    for (const char* quota :
         {"C329", "C331", "C333", "C335", "C337", "C339", "C341", "C342", "C343", "C344"}) {
        box(quota).setAsFloat(deducted);
        deducted *= 2;
    }
    EXPECT_DOUBLE_EQ(box("C345").asFloat(), 1023);
    EXPECT_DOUBLE_EQ(box("C346").asFloat(), 159 - 1023);
    box("C376").setAsFloat(64);
    // Box 64 adds box 76 to 46: -864 + 64 = -800. Box 66 takes box 65's percentage of 64, and 50 %
    // of -800 is -400.
    EXPECT_DOUBLE_EQ(box("C364").asFloat(), -800);
    box("C365").setAsFloat(50);
    EXPECT_DOUBLE_EQ(box("C366").asFloat(), -400);
    box("C377").setAsFloat(10);
    box("C367").setAsFloat(30);
    box("C368").setAsFloat(5);
    // Box 69 = 66 + 77 - 67 + 68 = -400 + 10 - 30 + 5 = -415. Box 71 is 69 minus box 70, so -420,
    // a negative result typed "C" with no account.
    EXPECT_DOUBLE_EQ(box("C369").asFloat(), -415);
    box("C370").setAsFloat(5);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), -420);
    expectType("C");

    // Raising box 76 to 1864 lifts the result above zero, so the type turns "I" and the account
    // returns.
    box("C376").setAsFloat(1864);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), 480) << "64 = 1000, 66 = 500, 69 = 485";
    expectType("I");
    // At 100 %, box 66 takes all of 1000, and 71 = 1000 + 10 - 30 + 5 - 5 = 980.
    box("C365").setAsFloat(100);
    EXPECT_DOUBLE_EQ(box("C366").asFloat(), 1000);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), 980);
}

TEST_F(TDMM300Test, ResultsAreJudgedAndWrittenInCents) {
    choose(12, "1T");
    // 21.50 at 21 % is 4.515: the box holds the half cent rounded up, which a plain round of
    // 4.515 * 100 (451.4999...) would not.
    box("C301").setAsFloat(21.5);
    // Written as 452 cents, given literally here.
    EXPECT_DOUBLE_EQ(box("C303").asFloat(), 4.52);
    expectFields(page1(), {{148, 17, "00000000000000452"}});
    expectType("I");
    box("C301").setAsFloat(0);
    // A zero result is typed "C", like a negative one.
    expectType("C");

    // 0.1 + 0.2 - 0.3 is 5.55e-17 in doubles: box 71 holds 0, nothing to pay.
    box("C311").setAsFloat(0.1);
    // 0.1 alone gives a positive result, typed "I".
    expectType("I");
    box("C313").setAsFloat(0.2);
    box("C329").setAsFloat(0.3);
    // Compared exactly: the box must hold 0, not a tiny residue.
    EXPECT_EQ(box("C371").asFloat(), 0);
    expectType("C");
    expectFields(page3(), {{276, 17, amount17(0)}});
    struct Case {
        double box70;
        const char* type;
    };
    // Box 70 is subtracted from 69, so -0.01 leaves a result of 0.01, a cent to pay. 1e-9 leaves
    // less than half a cent, judged 0 and typed "C". Each case overwrites the last box 70.
    for (const Case& c : {Case{-0.01, "I"}, {0, "C"}, {-0.02, "I"}, {0.000000001, "C"}}) {
        SCOPED_TRACE(c.box70);
        box("C370").setAsFloat(c.box70);
        expectType(c.type);
    }
}

// Each quota rounds to cents on its own (210,02 + 50,01 + 4,00), and box 27 adds them: the
// full-precision sum, 264,035, would round to 264,04, a figure the file's quotas do not add up to.
TEST_F(TDMM300Test, AReturnTypedByHandAddsItsRoundedQuotasAndReadsCleanInTheCheck) {
    choose(12, "1T");
    EXPECT_DOUBLE_EQ(box("C317").asFloat(), 5.2) << "the surcharge of the general rate";
    for (const auto& [base, value] :
         {std::pair{"C301", 1000.10}, {"C304", 500.10}, {"C307", 100.10}})
        box(base).setAsFloat(value);
    // 1000.10 at 21 % is 210.021, 500.10 at 10 % is 50.01, and 100.10 at 4 % is 4.004; each is
    // rounded to cents before they are added.
    EXPECT_DOUBLE_EQ(box("C303").asFloat(), 210.02);
    EXPECT_DOUBLE_EQ(box("C306").asFloat(), 50.01);
    EXPECT_DOUBLE_EQ(box("C309").asFloat(), 4.00);
    EXPECT_DOUBLE_EQ(box("C327").asFloat(), 264.03);
    expectFields(page1(), {{148, 17, amount17(21002)}, {496, 17, amount17(26403)}});
    // The checker reads the composed line; its report is printed only when the count differs.
    const FileCheck check = checkFile(PeriodicReturnFile(dm).compose());
    EXPECT_EQ(check.cuenta(), QStringLiteral("0 errores, 0 avisos"))
        << check.report(QStringLiteral("mod303.txt")).toStdString();
}

// With the complementary flag set, 21 - 30 = -9 and the type is "C".
TEST_F(TDMM300Test, ClearingTheComplementaryFlagDropsBox70AndTheReceipt) {
    choose(12, "1T");
    box("C301").setAsFloat(100);
    box("C801").setAsInteger(1);
    box("C802").setAsString(QStringLiteral("3031234567890"));
    box("C370").setAsFloat(30);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), -9);
    expectType("C");

    // Clearing the flag nulls the receipt and zeroes box 70, so 71 goes back to the quota of 100
    // at 21 %, which is 21, and the type to "I".
    box("C801").setAsInteger(0);
    EXPECT_TRUE(box("C802").isNull());
    EXPECT_DOUBLE_EQ(box("C370").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), 21);
    expectType("I");
}

TEST_F(TDMM300Test, TheFourthQuarterDetailIsOneRowOf4TOnly) {
    choose(12, "1T");
    // Appending outside 4T throws the module's Error with this text, and the dataset is left empty
    // and out of edit mode.
    try {
        dm.QDetalle4T.append();
        ADD_FAILURE() << "a detail row for the first quarter";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Información solo para el 4º TRIMESTRE"));
    }
    EXPECT_TRUE(dm.QDetalle4T.isEmpty());
    EXPECT_FALSE(dm.QDetalle4T.editing());
    // With no row, the first character at 836 of page 1 is "0" and page 3 carries the
    // 185-character filler, in 1T and 4T alike.
    expectFields(page1(), {{836, 1, "0"}});
    expectFields(page3(), {{353, 185, filler4T()}});

    choose(12, "4T");
    expectFields(page1(), {{836, 1, "0"}});
    expectFields(page3(), {{353, 185, filler4T()}});

    // A new row takes the taxpayer and period, MOD347 0 and the main activity's key, heading and
    // title; C080 and C088 start non-null.
    dm.QDetalle4T.append();
    EXPECT_EQ(detail("CONTRIBUYENTE").asInteger(), 12);
    EXPECT_EQ(detail("PERIODO").asString(), QStringLiteral("4T"));
    EXPECT_EQ(detail("MOD347").asInteger(), 0);
    EXPECT_EQ(detail("CLAVE_AP").asString(), QStringLiteral("3"));
    EXPECT_EQ(detail("EPIGRAFE_AP").asString(), QStringLiteral("8612"));
    // Heading 38612 is in T_EPIGRAFES with another title, yet the row keeps this default one.
    EXPECT_EQ(detail("TITULO_AP").asString(), QStringLiteral("ALQUILER DE LOCALES INDUSTRIALES"));
    EXPECT_FALSE(detail("C080").isNull());
    EXPECT_FALSE(detail("C088").isNull());

    // The title is looked up by key and heading together; an unknown heading empties it.
    detail("CLAVE_IAE1").setAsString(QStringLiteral("1"));
    detail("EPIGRAFE_IAE1").setAsString(QStringLiteral("6591"));
    // Key "1" with heading "6591" finds row '16591'. The unknown 6592 empties the title, while key
    // and heading are still written to page 3 as "16592".
    EXPECT_EQ(detail("TITULO_IAE1").asString(), QStringLiteral("COMERCIO MENOR DE JUGUETES"));
    detail("EPIGRAFE_IAE1").setAsString(QStringLiteral("6592"));
    EXPECT_TRUE(detail("TITULO_IAE1").asString().isEmpty());
    // A heading without a key is not an activity.
    detail("EPIGRAFE_IAE2").setAsString(QStringLiteral("0472"));
    for (const auto& [name, value] : {std::pair{"C080", 1000.0},
                                      {"C081", 200.0},
                                      {"C082", 30.0},
                                      {"C083", 4.0},
                                      {"C084", 0.5},
                                      {"C085", 0.06},
                                      {"C086", 7.0},
                                      {"C087", 100.0}})
        detail(name).setAsFloat(value);
    // 1000 + 200 + 30 + 4 + 0.5 + 0.06 + 7 = 1241.56, less C087's 100, is 1141.56. It is compared
    // within 1e-9 because a sum of doubles need not be exact.
    EXPECT_NEAR(detail("C088").asFloat(), 1141.56, 1e-9) << "80+81+93+83+84+85+86-79";
    // MOD347 = 1 shows as the "X" at 31 of the block, and the first three characters at 836 become
    // "122".
    detail("MOD347").setAsInteger(1);
    dm.QDetalle4T.post();

    // The block starts at 353 of page 3. Activity 2, with a heading but no key, is written "0    "
    // like the empty slots after it.
    expectFields(page1(), {{836, 3, "122"}});
    // The block's own positions, after the 352 characters before it.
    expectFields(page3(), {
                              {352 + 1, 1, "3"},
                              {352 + 2, 4, "8612"},
                              {352 + 6, 5, "16592"},
                              {352 + 11, 5, "0    "},
                              {352 + 16, 15, QStringLiteral("0    ").repeated(3)},
                              {352 + 31, 1, "X"},
                              {352 + 32, 17, amount17(100000)},
                              {352 + 49, 17, amount17(20000)},
                              {352 + 66, 17, amount17(3000)},
                              {352 + 83, 17, amount17(400)},
                              {352 + 100, 17, amount17(50)},
                              {352 + 117, 17, amount17(6)},
                              {352 + 134, 17, amount17(700)},
                              {352 + 151, 17, amount17(10000)},
                              {352 + 168, 17, amount17(114156)},
                              {352 + 185, 1, "0"},
                              {538, 122, QString(122, u'0')},
                          });

    // The viewer reads the block field by field, box 88 among them.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    // The file is rewritten with the detail row, so the viewer shows the block's information
    // instead of its filler.
    const FileView view = viewFile(readBytes(test.work.file(QStringLiteral("mod303.txt"))));
    EXPECT_EQ(view.faults, 0) << view.lines.join(u'\n').toStdString();
    EXPECT_TRUE(view.lines.filter(QStringLiteral("información del 4º trimestre")).size() == 1);
    // Box 88 sits at 352 + 168 = 520 through 536, 17 characters, and the viewer prints it with
    // Spanish separators as 1.141,56 €.
    EXPECT_EQ(
        view.lines.filter(QRegularExpression(QStringLiteral("^  +520-536 +17 88 .*1.141,56 €")))
            .size(),
        1)
        << view.lines.join(u'\n').toStdString();

    // With MOD347 back at 0, the "X" becomes a blank and position 836 reads "2".
    dm.QDetalle4T.edit();
    detail("MOD347").setAsInteger(0);
    dm.QDetalle4T.post();
    expectFields(page1(), {{836, 1, "2"}});
    expectFields(page3(), {{352 + 31, 1, " "}});

    // A second append neither throws, adds a row, nor leaves the dataset editing.
    EXPECT_NO_THROW(dm.QDetalle4T.append()) << "a second row is dropped without a word";
    EXPECT_EQ(dm.QDetalle4T.recordCount(), 1);
    EXPECT_FALSE(dm.QDetalle4T.editing());
}

// Only the row of the return's company, year and period may be copied; reading a decoy row would
// put 999 in a box.
TEST_F(TDMM300Test, TheCaptureCopiesTheSettlementOfTheCompanyYearAndPeriod) {
    linkBooks();

    // Each base before its quota: box 03 holds the settled 2, not 1 at 21 %.
    choose(12, "2T");
    box("TIPO").setAsString(QStringLiteral("N"));
    ASSERT_TRUE(dm.CapturaContabilidad());
    int n = 0;
    // The n-th pair must hold n, so a box filled from the wrong column shows the other column's
    // number.
    for (const auto& [column, target] : settlement()) {
        ++n;
        EXPECT_DOUBLE_EQ(box(target.constData()).asFloat(), n)
            << column.toStdString() << " into " << target.constData();
    }
    EXPECT_DOUBLE_EQ(box("C302").asFloat(), 21) << "the return's rates stay";
    // Box 27 adds the ten accrued quotas, copied from columns 2, 4 and on to 20, which is 110.
    EXPECT_DOUBLE_EQ(box("C327").asFloat(), 2 + 4 + 6 + 8 + 10 + 12 + 14 + 16 + 18 + 20);
    // Box 45 adds the quotas from the even columns 22 to 34, plus 35, 36 and 37 for boxes 42, 43
    // and 44: 304.
    EXPECT_DOUBLE_EQ(box("C345").asFloat(), 22 + 24 + 26 + 28 + 30 + 32 + 34 + 35 + 36 + 37);
    EXPECT_DOUBLE_EQ(box("C346").asFloat(), 110 - 304);
    // 110 - 304 = -194, less the copied box 67 of 45, gives -239.
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), -194 - 45) << "box 67 compensated";
    expectType("C");
    // The settlement's indicators of 1 set these answers to 1.
    EXPECT_EQ(box("RDM").asInteger(), 1);
    EXPECT_EQ(box("RECC").asInteger(), 1);
    EXPECT_EQ(box("DESTINATARIO_CC").asInteger(), 2) << "a 0 in the settlement keeps the answer";
    EXPECT_EQ(box("ES_PRORRATA").asInteger(), 1);

    // The "02" row sets only BASE1 and CUOTA1, so the other copied boxes come in as 0, and its RDM
    // of 0 leaves the answer at 2.
    choose(12, "02");
    box("TIPO").setAsString(QStringLiteral("N"));
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(box("C301").asFloat(), 100);
    EXPECT_DOUBLE_EQ(box("C303").asFloat(), 20) << "the settled quota, not 21 %";
    EXPECT_DOUBLE_EQ(box("C304").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), 20);
    expectType("I");
    EXPECT_EQ(box("RDM").asInteger(), 2);

    // No settlement for the quarter: the copied boxes become 0, the others and the
    // answers stay.
    choose(12, "3T");
    box("C301").setAsFloat(50);
    box("C367").setAsFloat(3);
    box("C376").setAsFloat(7);
    box("RECC").setAsInteger(1);
    // C376 is not a copied box, so its 7 stays and becomes the whole result, typed "I".
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(box("C301").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C303").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 0);
    EXPECT_DOUBLE_EQ(box("C376").asFloat(), 7);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), 7);
    expectType("I");
    EXPECT_EQ(box("RECC").asInteger(), 1);
    EXPECT_EQ(box("RDM").asInteger(), 2);

    // With period "00" the capture throws the module's Error rather than returning.
    choose(12, "00");
    try {
        dm.CapturaContabilidad();
        ADD_FAILURE() << "a capture without a period";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Debe Elegir un periodo"));
    }
}

// A new period takes up what the previous one left to compensate: a negative result
// declared "A compensar", not a positive one nor a refund asked for; months as quarters.
TEST_F(TDMM300Test, ANewPeriodIsProposedWhatThePreviousLeftToCompensate) {
    // The result is negative and no type is given, so the type follows the sign: "C".
    store("1T", -250.4);
    EXPECT_EQ(box("TIPO").asString(), QStringLiteral("C"));
    choose(12, "2T");
    // Box 67 gets the carried amount as a positive figure, and the note names the previous period
    // and its box 71.
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 250.4);
    EXPECT_DOUBLE_EQ(box("C371").asFloat(), -250.4) << "the totals follow";
    EXPECT_EQ(dm.arrastre().nota(),
              QStringLiteral("Casilla 67 propuesta del periodo 1T: su resultado (casilla 71) fue "
                             "-250,40 a compensar. Puede cambiarla."));
    // Changing the proposed figure clears the note. After posting, reopening 2T shows the stored
    // 100 rather than a new proposal.
    box("C367").setAsFloat(100);
    EXPECT_TRUE(dm.arrastre().nota().isEmpty()) << "the box no longer holds what was proposed";
    dm.QMaestro.post();
    choose(12, "2T");
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 100) << "a stored return keeps what it holds";
    EXPECT_TRUE(dm.arrastre().nota().isEmpty());

    // Each case stores the earlier period and opens the later one. Months carry like quarters,
    // "01" to "02"; a positive result and a type "D" carry nothing. "07" finds no stored "06", and
    // the "05" before it is not carried. The note is present exactly when a figure is proposed.
    const struct {
        const char* anterior;
        double resultado;
        const char* tipo;
        const char* periodo;
        double propuesta;
    } cases[] = {
        {"01", -80, nullptr, "02", 80},
        {"02", 300, nullptr, "03", 0}, // to pay: nothing carries
        {"03", -80, "D", "04", 0},     // a refund asked for is not carried
        {"05", -80, nullptr, "07", 0}, // no return stored for June
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        store(c.anterior, c.resultado, c.tipo);
        choose(12, c.periodo);
        EXPECT_DOUBLE_EQ(box("C367").asFloat(), c.propuesta);
        EXPECT_EQ(dm.arrastre().nota().isEmpty(), c.propuesta == 0);
    }
    choose(12, "1T");
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 0) << "the year's first quarter has none before";
}

// The books may say otherwise: their figure stays, and the user is told both.
TEST_F(TDMM300Test, TheBooksDifferentFigureIsToldBesideThePreviousPeriods) {
    // Books and a previous period both offer box 67; the books' 45 is kept and the mismatch is
    // told.
    linkBooks();
    store("1T", -250.4);
    choose(12, "2T");
    // The prompt log's length before the capture, so only the messages this capture logs are
    // compared.
    const qsizetype antes = test.prompts.log().size();
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(box("C367").asFloat(), 45) << "COMPENSAR_ANT, the settlement's 45th column";
    const QString aviso =
        QStringLiteral("La contabilidad trae 45,00 en la casilla 67, pero el periodo 1T dejó "
                       "250,40 a compensar (su casilla 71 fue -250,40). Queda la cifra de la "
                       "contabilidad: cámbiela si no es la buena.");
    EXPECT_EQ(dm.avisoCaptura(), aviso);
    // The same text is kept in avisoCaptura() and logged once as an "information" prompt.
    EXPECT_EQ(test.prompts.log().mid(antes), QStringList{QStringLiteral("information: ") + aviso});

    // Books that agree, or a previous period that left nothing the books contradict: no word.
    dm.QMaestro.cancel();
    store("1T", -45);
    choose(12, "2T");
    // A matching figure gives no message.
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_TRUE(dm.avisoCaptura().isEmpty()) << dm.avisoCaptura().toStdString();
    choose(12, "3T");
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_TRUE(dm.avisoCaptura().isEmpty()) << "no settlement, and 2T was not stored";
}
