// Model 390 in its earlier design: the line and its six pages field by field, the quota and total boxes as the
// user types, the earlier return's number, what saving drops, and the capture that sorts
// the books' VAT register into the boxes.
#include "FileBytes.h"
#include "FixedFields.h"
#include "ReturnModuleTest.h"
#include "config/AdminAccount.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM390.h"
#include "schema/AccountingDatabase.h"
#include "schema/ScriptRunner.h"
#include "util/Cents.h"
#include "util/Error.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// Taxpayer 20 represents others; the headings are looked up by key and heading together,
// so "18612" must not answer for key 3.
const QString kRepresentativeAndHeadings = QStringLiteral(R"(
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE, SIGLAS, DOMICILIO, NUMERO, ESCALERA, PISO, PUERTA, COD_POSTAL, MUNICIPIO, PROVINCIA, TELEFONO)
VALUES (20, '1234567L', 'PEREZ  MARTINEZ ', ' LUIS', 'CL', 'GRAN VIA ALFONSO', '12', 'A', '3', 'B', '30500', 'MOLINA DE SEGURA', 'MURCIA', '968123456');
INSERT INTO T_EPIGRAFES (EPIGRAFE, TITULO) VALUES ('16591', 'COMERCIO MENOR DE JUGUETES');
INSERT INTO T_EPIGRAFES (EPIGRAFE, TITULO) VALUES ('38612', 'ALQUILER DE LOCALES INDUSTRIALES');
INSERT INTO T_EPIGRAFES (EPIGRAFE, TITULO) VALUES ('18612', 'FABRICACION DE MAQUINARIA');
)");

using Boxes = std::map<int, double>;

// The record's box fields.
std::vector<int> boxNumbers() {
    // Inclusive first-to-last ranges of box numbers, which add up to 202 boxes. The layout test
    // asserts that count, so a range edited here shows up there at once.
    const std::pair<int, int> ranges[] = {
        {1, 14},    {21, 36},   {41, 65},   {84, 86},   {95, 99},   {103, 110}, {112, 113},
        {190, 225}, {227, 228}, {230, 232}, {523, 523}, {545, 548}, {551, 552}, {555, 559},
        {563, 566}, {571, 606}, {611, 614}, {619, 639}, {643, 648}, {653, 657}};
    std::vector<int> numbers;
    for (const auto& [first, last] : ranges)
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
    return numbers;
}

// Output quotas as the model's table of quota boxes states them: "quota←base" pairs, their
// rate, and whether they recompute box 33 (so that the pair counts in boxes 33 and 34).
struct QuotaRow {
    // Comma-separated "quota←base" pairs. The quota box comes first, so "02←01" means that box 2
    // is computed from base box 1.
    const char* pairs;
    // A percentage of the base: 4 means 4 %, 0.5 means half a per cent.
    double rate;
    // True for the rows whose bases add into 33 and whose quotas add into 34. The other rows reach
    // 47 only.
    bool inTotals;
};
// The first three rows are the 4, 10 and 21 % rates and count in 33 and 34. The last four (36,
// 600, 602, 42) skip 33 and 34 and are added straight into 47, as withComputed and the quota test
// both expect.
const QuotaRow kOutputQuotaTable[] = {
    {"02←01, 08←07, 22←21, 546←545, 644←643", 4, true},
    {"04←03, 10←09, 24←23, 548←547, 646←645", 10, true},
    {"06←05, 12←11, 14←13, 26←25, 552←551, 648←647", 21, true},
    {"36←35", 0.5, false},
    {"600←599", 1.4, false},
    {"602←601", 5.2, false},
    {"42←41", 1.75, false},
};

// One base box and its quota box, flattened out of the table rows so that tests can loop over
// every pair.
struct Quota {
    int base;
    int quota;
    double rate;
    bool inTotals;
};
// Splits each table row into its pairs. "06←05, 12←11" at 21 gives {base 5, quota 6, 21} and {base
// 11, quota 12, 21}, each row's flag being copied to all of its pairs.
std::vector<Quota> outputQuotas() {
    std::vector<Quota> quotas;
    for (const QuotaRow& row : kOutputQuotaTable)
        for (const QString& pair : QString::fromUtf8(row.pairs).split(QStringLiteral(", "))) {
            // boxes[0] is the quota and boxes[1] the base. The push below swaps them into the
            // struct's base-first order.
            const QStringList boxes = pair.split(u'←');
            quotas.push_back({boxes[1].toInt(), boxes[0].toInt(), row.rate, row.inTotals});
        }
    return quotas;
}
// Built once when the file's statics start up. withComputed, computedBoxes and the quota tests all
// read this same list.
const std::vector<Quota> kOutputQuotas = outputQuotas();

// Deductible groups as the model's table states them: base/quota at 4, 7, 8, 10, 16, 18
// and 21 %, then the base total and the quota total.
const double kDeductibleRates[7] = {4, 7, 8, 10, 16, 18, 21};
// Each row has nine cells: seven "base/quota" pairs in the order of kDeductibleRates, then the
// row's base total and quota total. "190/191 … 48 49" makes 48 the sum of the bases and 49 the sum
// of the quotas.
const char* const kGroupTable[] = {
    "190/191 192/193 555/556 603/604 194/195 557/558 605/606 48 49",
    "196/197 198/199 563/564 611/612 200/201 565/566 613/614 50 51",
    "202/203 204/205 571/572 619/620 206/207 573/574 621/622 52 53",
    "208/209 210/211 575/576 623/624 212/213 577/578 625/626 54 55",
    "214/215 216/217 579/580 627/628 218/219 581/582 629/630 56 57",
    "220/221 222/223 583/584 631/632 224/225 585/586 633/634 58 59",
    "587/588 589/590 591/592 635/636 593/594 595/596 637/638 597 598",
};

// The i-th base is taxed at kDeductibleRates[i] into the i-th quota. The two totals add the seven
// of each.
struct Group {
    int bases[7];
    int quotas[7];
    int baseTotal;
    int quotaTotal;
};
// Reads each row's cells by position, so a row needs exactly nine space-separated cells. "190/191"
// yields base 190 (before the slash) and quota 191 (after it).
std::vector<Group> groups() {
    std::vector<Group> groups;
    for (const char* row : kGroupTable) {
        const QStringList cells = QString::fromLatin1(row).split(u' ');
        // Zero-initialised, so every field is set only by the loop and the two total cells below.
        Group g{};
        for (int i = 0; i < 7; ++i) {
            g.bases[i] = cells[i].section(u'/', 0, 0).toInt();
            g.quotas[i] = cells[i].section(u'/', 1, 1).toInt();
        }
        g.baseTotal = cells[7].toInt();
        g.quotaTotal = cells[8].toInt();
        groups.push_back(g);
    }
    return groups;
}
const std::vector<Group> kGroups = groups();

// The boxes the record fills itself: the fixed totals, every output quota, and each deductible
// quota and group total. The layout test leaves these untyped and types every other box.
std::set<int> computedBoxes() {
    std::set<int> computed{33, 34, 47, 64, 65, 84, 86, 108};
    for (const Quota& q : kOutputQuotas)
        computed.insert(q.quota);
    for (const Group& g : kGroups) {
        for (int quota : g.quotas)
            computed.insert(quota);
        computed.insert(g.baseTotal);
        computed.insert(g.quotaTotal);
    }
    return computed;
}

// What the record holds once the input boxes `v` are typed: the quotas, each in cents, then
// the totals, which add the boxes as they stand.
Boxes withComputed(Boxes v) {
    // Base 1 at 1000 gives quota 2 = 1000 × 4 / 100 = 40.00. Any value typed for a quota box is
    // overwritten here.
    for (const Quota& q : kOutputQuotas)
        v[q.quota] = util::roundedToCents(v[q.base] * q.rate / 100);
    for (const Group& g : kGroups) {
        double bases = 0, quotas = 0;
        for (int i = 0; i < 7; ++i) {
            // The column's rate picks the quota. Base 196 at 100 in column 0 (4 %) gives 4.00 in
            // box 197.
            v[g.quotas[i]] = util::roundedToCents(v[g.bases[i]] * kDeductibleRates[i] / 100);
            bases += v[g.bases[i]];
            quotas += v[g.quotas[i]];
        }
        v[g.baseTotal] = bases;
        v[g.quotaTotal] = quotas;
    }
    // operator[] inserts a 0 for any box not typed, so the sums take absent boxes as zero.
    const auto sum = [&v](std::initializer_list<int> boxes) {
        double s = 0;
        for (int b : boxes)
            s += v[b];
        return s;
    };
    // The bases and typed 27, 29 and 31 make up 33. Their quotas, with typed 28, 30 and 32, make
    // up 34. So the typed odd boxes never reach 34, and the even ones never reach 33.
    v[33] = sum({1, 3, 5, 643, 645, 647, 7, 9, 11, 13, 21, 23, 25, 545, 547, 551, 27, 29, 31});
    v[34] = sum({2, 4, 6, 644, 646, 648, 8, 10, 12, 14, 22, 24, 26, 28, 30, 32, 546, 548, 552});
    // 47 adds the quotas of 34 to the surcharge quotas 36, 600 and 602, to 42 and to typed 44 and
    // 46. Boxes 43 and 45 count nowhere.
    v[47] = sum({34, 36, 42, 44, 46, 600, 602});
    // 64 adds the seven group quota totals and typed 61, 62 and 63. Boxes 60 and 639 stay out, as
    // the deductible test checks.
    v[64] = sum({49, 51, 53, 55, 57, 59, 61, 62, 63, 598});
    v[65] = v[47] - v[64];
    // In this design 84 repeats 65, and 86 takes box 85 away from it. With 65 = -2716 and 85 = 0,
    // all three are -2716.
    v[84] = v[65];
    v[86] = v[84] - v[85];
    // Box 108 adds nine boxes and subtracts 106 and 107. Other boxes of page 6 such as 109, 113
    // and 654 do not count.
    v[108] = sum({99, 653, 103, 104, 110, 112, 227, 228, 105}) - v[106] - v[107];
    return v;
}

// An amount as the pages write it: 17 digits of cents, a negative one "N" and the last 16.
QString written(double euros) {
    // Whole cents of the absolute value, zero-filled to 17. -2716 becomes 271600, padded to
    // "00000000000271600".
    const QString digits =
        QString::number(std::llround(std::abs(euros) * 100)).rightJustified(17, u'0');
    // A negative amount drops the first of the 17 digits for the "N". -2716 is written
    // "N0000000000271600", still 17 characters wide.
    return euros < 0 ? QStringLiteral("N") + digits.mid(1) : digits;
}

// A page's rows as the agency's design lists them; check() wants them to cover the page
// from its first position to its last, so a row the test forgot shows too.
class PageRows {
public:
    // values_ holds the numbers that boxes() writes. A box missing from it is expected as a zero
    // amount.
    explicit PageRows(Boxes values = {}) : values_(std::move(values)) {}

    // Each row records where it starts, what it must hold and a label for failure messages. The
    // label defaults to the trimmed content, so text(14, "12345678Z") reports itself by its value.
    PageRows& text(int at, const QString& content, const QString& what = {}) {
        rows_.push_back({at, content, what.isEmpty() ? content.trimmed() : what});
        return *this;
    }
    PageRows& blanks(int at, int n) { return text(at, QString(n, u' '), QStringLiteral("blanks")); }
    // The count is in 17-character amount fields, not characters. zeros(115, 6) covers 102
    // positions.
    PageRows& zeros(int at, int fields) {
        return text(at, QString(17 * fields, u'0'), QStringLiteral("zero fields"));
    }
    // Lays the boxes out as consecutive 17-character fields from `at`. boxes(13, {1, …, 6}) covers
    // positions 13 to 114, so the next row must start at 115.
    PageRows& boxes(int at, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            const auto it = values_.find(n);
            text(at, written(it == values_.end() ? 0 : it->second),
                 QStringLiteral("box %1").arg(n));
            at += 17;
        }
        return *this;
    }

    // Positions are 1-based and rows must be given in order. On page 2: 12 + 6×17 + 6×17 + 30×17 +
    // 2×17 + 17×17 + 150 + 12 = 1211, and `next` must end at 1212.
    void check(const QString& page, int length, const char* name) const {
        SCOPED_TRACE(name);
        ASSERT_EQ(page.size(), length);
        int next = 1;
        for (const Row& r : rows_) {
            // An ASSERT, so the first gap or overlap stops the page. Otherwise every later row
            // would fail again with a shifted position.
            ASSERT_EQ(r.at, next) << "the rows leave a gap before " << r.what.toStdString();
            EXPECT_EQ(page.mid(r.at - 1, r.content.size()).toStdString(), r.content.toStdString())
                << r.what.toStdString() << " at " << r.at;
            next += r.content.size();
        }
        // Catches rows that stop short of the page's closing tag, which the per-row checks alone
        // would let through.
        EXPECT_EQ(next, length + 1) << "the rows end before the page";
    }

private:
    struct Row {
        int at;
        QString content;
        QString what;
    };
    Boxes values_;
    std::vector<Row> rows_;
};

// Passes only if f throws tributra::Error with exactly this text. No throw is recorded as a
// failure, and any other exception type leaves this helper unhandled.
template <class F> void expectError(F&& f, const QString& text) {
    try {
        f();
        ADD_FAILURE() << "no error; expected \"" << text.toStdString() << '"';
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), text);
    }
}

// A row of the books' VAT register: "figures" are column=amount pairs.
struct Invoice {
    // Becomes the TIPOREGISTRO column. The capture tests treat "R" rows as issued invoices and "S"
    // rows as received ones.
    const char* registro; // "R" issued, "S" received
    // Quoted into the TIPOIVA column, or written as SQL NULL when null. The rows with NULL are
    // left out of every expected box.
    const char* tipo;     // TIPOIVA, nullptr for none
    // Space-separated COLUMN=value pairs, appended verbatim as extra columns and unquoted values
    // of the insert.
    const char* figures;
    // Written into the CC column. The register marks its cash-basis rows with 1.
    int cc = 0;
    // Written into the DEVENGO column. On cash-basis rows, 1 is read as accrued and 0 as not yet
    // accrued.
    int devengo = 0;
    // The defaults are company 7 and year 2018, the pair the capture must read. Rows that override
    // them are there to be ignored.
    int empresa = 7;
    int ejercicio = 2018;
};

// 2018 is company 7; company 6 kept 2017.
QString registerScript(const std::vector<Invoice>& invoices) {
    // Both company-year pairs are registered, so the rows of company 6 and of 2017 exist in the
    // books as data the capture has to skip, not as broken references.
    QString script =
        QStringLiteral("INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2017, 6);\n"
                       "INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);\n");
    // A running count across all invoices. It is the entry number and also the day offset, so the
    // third invoice is entry 3, dated 1 January of its year plus 3 days.
    int entry = 0;
    for (const Invoice& inv : invoices) {
        ++entry;
        QStringList columns{QStringLiteral("EMPRESA"),      QStringLiteral("EJERCICIO"),
                            QStringLiteral("ASIENTO"),      QStringLiteral("FECHA"),
                            QStringLiteral("TIPOREGISTRO"), QStringLiteral("TIPOIVA"),
                            QStringLiteral("CC"),           QStringLiteral("DEVENGO")};
        QStringList values{QString::number(inv.empresa),
                           QString::number(inv.ejercicio),
                           QString::number(entry),
                           QStringLiteral("'%1'").arg(
                               QDate(inv.ejercicio, 1, 1).addDays(entry).toString(Qt::ISODate)),
                           QStringLiteral("'%1'").arg(QString::fromLatin1(inv.registro)),
                           inv.tipo ? QStringLiteral("'%1'").arg(QString::fromLatin1(inv.tipo))
                                    : QStringLiteral("NULL"),
                           QString::number(inv.cc),
                           QString::number(inv.devengo)};
        // "BASE1=1000 TIPO1=21" adds the columns BASE1 and TIPO1 with the values 1000 and 21.
        // SkipEmptyParts tolerates doubled spaces inside the figures.
        for (const QString& pair :
             QString::fromLatin1(inv.figures).split(u' ', Qt::SkipEmptyParts)) {
            columns << pair.section(u'=', 0, 0);
            values << pair.section(u'=', 1, 1);
        }
        script += QStringLiteral("INSERT INTO T_REGISTRO_IVA (") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  values.join(QStringLiteral(", ")) + QStringLiteral(");\n");
    }
    return script;
}

// A year of company 7's books, row by row with where the capture must put it, and the
// rows of another company and another year, which it must not read.
// clang-format off
const std::vector<Invoice> kRegister = {
    // Issued, domestic: the three slots and the surcharges of 21 % and 4 %; the 10 %
    // surcharge and a slot without a stated rate do not count.
    {"R", "0", "BASE1=1000 TIPO1=21 IVA1=210 BASE2=200 TIPO2=10 IVA2=20 BASE3=50 TIPO3=4 IVA3=2 "
               "BASE_REC1=1000 TIPO_REC1=5.2 IVA_REC1=52 BASE_REC2=200 "
               "BASE_REC3=50 TIPO_REC3=0.5 IVA_REC3=0.25"},
    {"R", "0", "BASE1=300"},
    {"R", "1", "BASE1=400 TIPO1=21 IVA1=84 BASE3=40 TIPO3=4 IVA3=1.6"}, // 11 and 07
    {"R", "2", "BASE0=700"},                                           // 104
    {"R", "3", "BASE1=600 TIPO1=21 IVA1=126"},                         // 13 and 228
    {"R", "3", "BASE1=80"},                                            // 228 only
    {"R", "4", "BASE0=900"},                                           // 110
    {"R", "5", "BASE0=110"},                                           // 103
    {"R", "6", "BASE0=120"},                                           // 103
    {"R", "7", "BASE0=999 BASE1=999 TIPO1=21 IVA1=209.79"},
    {"R", nullptr, "BASE0=55 BASE1=55 TIPO1=21 IVA1=11.55"},
    // Issued under the cash basis: accrued into 647, 645, 643; not accrued into 653-655.
    {"R", "0", "BASE1=500 TIPO1=21 IVA1=105 BASE2=60 TIPO2=10 IVA2=6 "
               "BASE3=25 TIPO3=4 IVA3=1", 1, 1},
    {"R", "0", "BASE1=800 TIPO1=21 IVA1=168", 1, 0},
    // Received, domestic: by the quota's own rate; 42.04 is not 21 % of 200, and 49 must
    // still equal the VAT booked.
    {"S", "0", "BASE1=100 TIPO1=18 IVA1=18"},                          // 557
    {"S", "0", "BASE1=200 TIPO1=21 IVA1=42.04"},                       // 605
    {"S", "0", "BASE2=300 TIPO2=8 IVA2=24"},                           // 555
    {"S", "0", "BASE2=150 TIPO2=10 IVA2=15 BASE3=25 TIPO3=4 IVA3=1"},  // 603, 190
    // Imports: each slot at the rates it may hold; 5 % is none of them; 18.05 is 18.
    {"S", "1", "BASE0=33 BASE1=500 TIPO1=21 IVA1=105 BASE2=70 TIPO2=10 IVA2=7 "
               "BASE3=40 TIPO3=4 IVA3=1.6"},                           // 231, 621, 619, 202
    {"S", "1", "BASE1=100 TIPO1=5 IVA1=5"},
    {"S", "1", "BASE1=1000 TIPO1=18 IVA1=180.5 BASE2=10 TIPO2=7 IVA2=0.7"}, // 573, 204
    {"S", "1", "BASE1=60 TIPO1=16 IVA1=9.6 BASE2=250 TIPO2=8 IVA2=20"},     // 206, 571
    // Intra-community goods, then investment goods (16.2 % is no rate of theirs).
    {"S", "2", "BASE1=1000 TIPO1=21 IVA1=210 BASE2=100 TIPO2=10 IVA2=10 BASE3=20 TIPO3=4 IVA3=0.8"},
    {"S", "4", "BASE1=2000 TIPO1=21 IVA1=420 BASE2=300 TIPO2=7 IVA2=21 BASE3=100 TIPO3=4 IVA3=4"},
    {"S", "4", "BASE1=500 TIPO1=16 IVA1=81"},
    // Reverse charge: 27, 28 and 523, and then as a domestic purchase.
    {"S", "5", "BASE1=400 TIPO1=21 IVA1=84"},
    // Intra-community services.
    {"S", "6", "BASE1=300 TIPO1=21 IVA1=63 BASE2=50 TIPO2=10 IVA2=5 BASE3=10 TIPO3=4 IVA3=0.4"},
    {"S", "3", "BASE1=777 TIPO1=21 IVA1=163.17"},
    {"S", nullptr, "BASE1=88 TIPO1=21 IVA1=18.48"},
    // Received under the cash basis: accrued, whatever its kind, into 605 and 190 (the slot
    // without a stated rate nowhere); not accrued into 656 and 657.
    {"S", "1", "BASE1=250 TIPO1=21 IVA1=52.5 BASE2=90 BASE3=30 TIPO3=4 IVA3=1.2", 1, 1},
    {"S", "0", "BASE1=400 TIPO1=21 IVA1=84", 1, 0},
    // Company 6 in 2018 and company 7 in 2017.
    {"R", "0", "BASE1=10000 TIPO1=21 IVA1=2100", 0, 0, 6, 2018},
    {"S", "0", "BASE1=10000 TIPO1=21 IVA1=2100", 1, 0, 6, 2018},
    {"S", "0", "BASE1=10000 TIPO1=21 IVA1=2100", 0, 0, 7, 2017},
    {"R", "0", "BASE1=10000 TIPO1=21 IVA1=2100", 1, 0, 7, 2017},
};
// clang-format on

// The module in the design of the earlier returns, which these tests read from its tables.
struct TDMM390Anterior : TDMM390 {
    // Fixes the module to the design named "anterior". The fixture below can then build it from
    // TDMMain alone, as the test base class constructs its module.
    explicit TDMM390Anterior(TDMMain& main)
        : TDMM390(main, TDMM390::kModelo.disenoLlamado(QStringLiteral("anterior"))) {}
};

// Every test in this fixture works on the earlier design. The 2018 design test builds its own
// TDMM390 instead.
class TDMM390Test : public ReturnModuleTest<TDMM390Anterior> {
protected:
    // The shared taxpayers plus representative 20 and the three headings, which the page 1 and
    // representative tests read.
    TDMM390Test() : ReturnModuleTest(kTaxpayers + kRepresentativeAndHeadings) {}

    // Boxes are fields named "C" plus the number without padding, so box 5 is "C5" and box 643 is
    // "C643".
    db::Field& c(int n) { return dm.QMaestro.field(QStringLiteral("C%1").arg(n)); }
    // The taxpayer's return: its stored row, or a new one.
    void start(int taxpayer) {
        // Drops whatever an earlier step left in edit or insert before appending. Unsaved values
        // never carry over into the next taxpayer's return, and the capture-and-start tests use
        // this to show what was really stored.
        if (dm.QMaestro.editing())
            dm.QMaestro.cancel();
        dm.QMaestro.append();
        // Setting the taxpayer brings in that taxpayer's stored return when there is one. The
        // tests then find the dataset in Edit; otherwise it stays in Insert with zeros.
        box("CONTRIBUYENTE").setAsInteger(taxpayer);
    }
    // Page offsets count from just after the 328 characters of the opening tag and the AUX block.
    // Page 6 starts at 1176 + 1211 + 1534 + 1432 = 5353, since this design has no page 5.
    QString page1() { return page(0, 1176); }
    QString page6() { return page(5353, 760); }
    QString printFile() const { return test.work.file(QStringLiteral("mod390.txt")); }
    // The copy written for the agency under the year's folder. Its name is built from the
    // taxpayer's surname field, period "0A" and the model.
    QString agencyCopy() const {
        return drive.file(QStringLiteral("aeat/390_2018/GARCIA  DE LA FUENTE_0A_390.txt"));
    }
    // Runs one statement on the main database and commits the local transaction at once, so the
    // module's next query sees the change.
    void execute(const QString& sql, const QString& param = {}) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(sql);
        // A default-constructed QString is null, so statements without ":P" bind no parameter at
        // all.
        if (!param.isNull())
            s.setParam(QStringLiteral("P"), param);
        s.execute();
        test.main.TLocal.commit();
    }
    // Taxpayer 12's books: the accounting schema with the rows of `script`.
    void books(const QString& script) {
        // A fresh accounting database in the work folder holds the script's rows. Only taxpayer 12
        // is pointed at it, so taxpayer 13 keeps having no books.
        const QString path = test.work.file(QStringLiteral("libros.fdb"));
        schema::createAccountingDatabase(path, config::adminParams());
        db::Database database;
        database.setDatabaseName(path);
        database.setParams(config::adminParams());
        database.open();
        // The connection is opened only to run the script and is closed before the module
        // captures, so the capture has to open the file itself.
        schema::runScript(database, script, QStringLiteral("libros"));
        database.close();
        execute(QStringLiteral(
                    "update T_CONTRIBUYENTES set FICHERO_CTBLE = :P where CONTRIBUYENTE = 12"),
                path);
    }
    // Every box holds its expected value, and the others 0.
    void expectBoxes(const Boxes& expected) {
        // Checks all 202 boxes, not just the expected ones. A box the capture fills when it should
        // not fails just as a wrong value does.
        for (int n : boxNumbers()) {
            const auto it = expected.find(n);
            // The tolerance is tiny: expected values must equal the record's to the cent and
            // beyond, not merely round to it.
            EXPECT_NEAR(c(n).asFloat(), it == expected.end() ? 0 : it->second, 1e-9) << "box " << n;
        }
    }
};

} // namespace

TEST_F(TDMM390Test, TheLineHoldsTheTagsTheAuxBlockAndEveryBoxInItsPlace) {
    start(12);
    const std::vector<int> numbers = boxNumbers();
    // The count of the ranges in boxNumbers, guarding the table against a range edited by mistake.
    ASSERT_EQ(numbers.size(), 202u);
    // Input box n holds n euros and a cent: all different, and no quota on half a cent.
    const std::set<int> computed = computedBoxes();
    Boxes typed;
    // Input box n holds n + 0.01 (box 5 holds 5.01), so a value written in the wrong place names
    // its own box.
    for (int n : numbers)
        if (!computed.count(n))
            typed[n] = n + 0.01;
    for (const auto& [n, value] : typed)
        c(n).setAsFloat(value);
    // Set only to show that an answer the earlier design's pages have no place for changes nothing
    // in the line checked below.
    box("EXPORTADORES").setAsInteger(1); // kept, never written
    // The values the record must hold after the typing above, worked out independently of the
    // module.
    const Boxes v = withComputed(typed);
    // The deductible side outweighs the output side here, so page 6 must carry the "N" form. The
    // assertion keeps the test exercising negatives if the numbers change.
    ASSERT_LT(v.at(65), 0) << "the deductions exceed the output VAT: a negative result";
    // Writes both the print file and the agency copy. The checks that follow compare them byte for
    // byte.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());

    const QByteArray bytes = readBytes(printFile());
    // The line is 7235 characters: 328 for the opening tag and AUX block, six pages of 1176, 1211,
    // 1534, 1432, 760 and 776, and an 18-character closing tag. A CRLF follows.
    ASSERT_EQ(bytes.size(), 7235 + 2);
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    EXPECT_EQ(readBytes(agencyCopy()), bytes);
    const QString line = QString::fromLatin1(bytes.left(7235));
    // The written bytes, read back as Latin-1, must be exactly the line the module composes.
    // Writing the file adds nothing but the line end.
    EXPECT_EQ(line, dm.ComponeFichero());
    // expectFields takes 1-based position, length and content. The page 1 tag starts at 329, right
    // after the AUX block, and the closing tag fills positions 7218 to 7235.
    expectFields(line, {{1, 17, "<T390020180A0000>"},
                        {329, 12, "<T39001000> "},
                        {7218, 18, "</T390020180A0000>"}});
    // The AUX block spans line positions 18 to 328. Within it, the version "1.3 " sits at 76 and
    // the NIF at 84.
    expectFields(line.mid(17, 311), {{1, 5, "<AUX>"},
                                     {6, 70, blanks(70)},
                                     {76, 4, "1.3 "},
                                     {80, 4, blanks(4)},
                                     {84, 9, "B12312312"},
                                     {93, 213, blanks(213)},
                                     {306, 6, "</AUX>"}});

    // Page 2 follows page 1 at 328 + 1176. Its six base/quota fields and the 30-box run are
    // interrupted by zero fields that stand for boxes this record lacks.
    PageRows(v)
        .text(1, QStringLiteral("<T39002000> "))
        .boxes(13, {1, 2, 3, 4, 5, 6})
        .zeros(115, 6)
        .boxes(217, {643, 644, 645, 646, 647, 648, 7,   8,   9,   10,  11,  12, 13, 14, 21,
                     22,  23,  24,  25,  26,  545, 546, 547, 548, 551, 552, 27, 28, 29, 30})
        .zeros(727, 2)
        .boxes(761, {31, 32, 33, 34, 35, 36, 599, 600, 601, 602, 41, 42, 43, 44, 45, 46, 47})
        .blanks(1050, 150)
        .text(1200, QStringLiteral("</T39002000>"))
        .check(line.mid(328 + 1176, 1211), 1211, "page 2");
    // Page 3 holds the first three deductible groups, 16 fields each (seven pairs and two totals).
    // Blocks of 16 zero fields are written between them.
    PageRows(v)
        .text(1, QStringLiteral("<T39003000> "))
        .boxes(13, {190, 191, 192, 193, 555, 556, 603, 604, 194, 195, 557, 558, 605, 606, 48, 49})
        .zeros(285, 16)
        .boxes(557, {196, 197, 198, 199, 563, 564, 611, 612, 200, 201, 565, 566, 613, 614, 50, 51})
        .zeros(829, 16)
        .boxes(1101, {202, 203, 204, 205, 571, 572, 619, 620, 206, 207, 573, 574, 621, 622, 52, 53})
        .blanks(1373, 150)
        .text(1523, QStringLiteral("</T39003000>"))
        .check(line.mid(328 + 2387, 1534), 1534, "page 3");
    // Page 4 carries the other four groups, then 60, 61, 639, 62, 63 and the results 64 and 65,
    // with zero fields where the design has boxes this record lacks.
    PageRows(v)
        .text(1, QStringLiteral("<T39004000> "))
        .boxes(13, {208, 209, 210, 211, 575, 576, 623, 624, 212, 213, 577, 578, 625, 626, 54, 55})
        .boxes(285, {214, 215, 216, 217, 579, 580, 627, 628, 218, 219, 581, 582, 629, 630, 56, 57})
        .boxes(557, {220, 221, 222, 223, 583, 584, 631, 632, 224, 225, 585, 586, 633, 634, 58, 59})
        .boxes(829,
               {587, 588, 589, 590, 591, 592, 635, 636, 593, 594, 595, 596, 637, 638, 597, 598})
        .boxes(1101, {60, 61, 639, 62})
        .zeros(1169, 2)
        .boxes(1203, {63})
        .zeros(1220, 1)
        .boxes(1237, {64, 65})
        .blanks(1271, 150)
        .text(1421, QStringLiteral("</T39004000>"))
        .check(line.mid(328 + 3921, 1432), 1432, "page 4");
    // Page 6 follows page 4 directly, with no page 5. 84 sits at 30 and 86 at 81, the positions
    // the deductible and volume tests read.
    PageRows(v)
        .text(1, QStringLiteral("<T39006000> "))
        .zeros(13, 1)
        .boxes(30, {84})
        .zeros(47, 1)
        .boxes(64, {85, 86})
        .text(98, QString(127, u'0'), QStringLiteral("127 zeros"))
        .boxes(225, {95, 96})
        .zeros(259, 1)
        .boxes(276, {97, 98})
        .zeros(310, 2)
        .boxes(344, {99, 653, 103, 104, 105, 110, 112})
        .zeros(463, 3)
        .boxes(514, {227, 228, 106, 107, 108})
        .blanks(599, 150)
        .text(749, QStringLiteral("</T39006000>"))
        .check(line.mid(328 + 5353, 760), 760, "page 6");
    // Built in steps because five identical rows follow the boxes, and a loop cannot sit inside
    // one chained expression.
    PageRows page7(v);
    page7.text(1, QStringLiteral("<T39007000> "))
        .boxes(13, {230, 109, 231, 232})
        .zeros(81, 1)
        .boxes(98, {113, 523, 654, 655, 656, 657});
    // Each repeated row is 83 characters: 43 blanks, 34 zeros, a blank and "00000". The five end
    // at 200 + 5 × 83 = 615, where the trailing blanks begin.
    for (int k = 0; k < 5; ++k)
        page7.blanks(200 + 83 * k, 43)
            .text(243 + 83 * k, QString(34, u'0'), QStringLiteral("34 zeros"))
            .blanks(277 + 83 * k, 1)
            .text(278 + 83 * k, QStringLiteral("00000"));
    page7.blanks(615, 150)
        .text(765, QStringLiteral("</T39007000>"))
        .check(line.mid(328 + 6113, 776), 776, "page 7");
}

TEST_F(TDMM390Test, PageOneCarriesTheDeclarationItsActivitiesAndItsRepresentatives) {
    start(12);
    box("RECC").setAsInteger(1);
    box("DESTINO_RECC").setAsInteger(0);
    box("SUSTITUTIVA").setAsInteger(1);
    box("JUSTIFICANTE").setAsString(QStringLiteral("3901234567890"));
    // The title comes with the heading, looked up under the activity's key.
    const struct {
        const char *activity, *key, *heading;
    } activities[] = {
        {"AP", "1", "6591"}, {"IAE1", "3", "8612"}, {"IAE2", "2", "0472"}, {"IAE5", "1", "6591"}};
    for (const auto& a : activities) {
        const QString suffix = QString::fromLatin1(a.activity);
        dm.QMaestro.field(QStringLiteral("CLAVE_") + suffix)
            .setAsString(QString::fromLatin1(a.key));
        dm.QMaestro.field(QStringLiteral("EPIGRAFE_") + suffix)
            .setAsString(QString::fromLatin1(a.heading));
    }
    EXPECT_EQ(box("TITULO_AP").asString(), QStringLiteral("COMERCIO MENOR DE JUGUETES"));
    EXPECT_EQ(box("TITULO_IAE1").asString(), QStringLiteral("ALQUILER DE LOCALES INDUSTRIALES"));
    // Key 2 with heading 0472 makes "20472", which the headings table lacks, so the title is left
    // empty rather than matched on the heading alone.
    EXPECT_TRUE(box("TITULO_IAE2").asString().isEmpty()) << "a heading the table lacks";
    EXPECT_EQ(box("TITULO_IAE5").asString(), QStringLiteral("COMERCIO MENOR DE JUGUETES"));
    // A title typed by hand is kept. It holds a doubled space, which the page 1 expectation writes
    // as a single one.
    box("TITULO_IAE2").setAsString(QStringLiteral("VETERINARIO  RURAL"));
    box("MOD347").setAsInteger(1);
    box("NIF_CONJUNTA").setAsString(QStringLiteral("B3000001"));
    const QString partnership = QStringLiteral("SERVICIOS AGRARIOS DEL CAMPO DE LORCA CB");
    // 40 characters, three more than the page's 37 for the partnership's name. The expectation
    // checks the truncation.
    ASSERT_EQ(partnership.size(), 40);
    box("RAZON_CONJUNTA").setAsString(partnership);
    // Taxpayer 20 from the register becomes the representative. Its name, address and NIF are
    // copied onto page 1 from T_CONTRIBUYENTES.
    box("REPRESENTANTE").setAsInteger(20);
    // Row 2 has all but a name: it is written as an empty row.
    const struct {
        const char* name;
        const char* nif;
        QDate power;
        const char* notary;
    } legal[] = {
        {"JUAN  GOMEZ RUIZ", "23456789D", QDate(2017, 3, 9), "ALICANTE 777"},
        {nullptr, "34567890V", QDate(2016, 5, 4), "X"},
        {"ANA LOPEZ", "X1234567", QDate(2018, 11, 30), "CARTAGENA 9"},
    };
    // Each of the three legal-representative slots gets a NIF, a power date and a notary's office.
    // Slot 2 gets no name.
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        if (legal[k].name)
            dm.QMaestro.field(QStringLiteral("TITULO_RP") + n)
                .setAsString(QString::fromLatin1(legal[k].name));
        dm.QMaestro.field(QStringLiteral("NIF_RP") + n)
            .setAsString(QString::fromLatin1(legal[k].nif));
        dm.QMaestro.field(QStringLiteral("PODER_RP") + n)
            .setAsDateTime(legal[k].power.startOfDay());
        dm.QMaestro.field(QStringLiteral("NOTARIA_RP") + n)
            .setAsString(QString::fromLatin1(legal[k].notary));
    }

    // Yes/no answers appear as "1"/"2" for RECC and DESTINO_RECC and as "1"/"0" for SUSTITUTIVA.
    // Short NIFs are right-aligned with a leading blank, names have doubled spaces folded, and
    // dates read ddMMyyyy. Slot 2, which has no name, is blanks with a zero date.
    PageRows()
        .text(1, QStringLiteral("<T39001000> "))
        .blanks(13, 1)
        .text(14, QStringLiteral("12345678Z"))
        .text(23, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60))
        .text(83, QStringLiteral("ANA MARIA").leftJustified(20))
        .text(103, QStringLiteral("2018"))
        .blanks(107, 2)
        .text(109, QStringLiteral("00"))
        .blanks(111, 7)
        .text(118, QStringLiteral("000"))
        .blanks(121, 9)
        .text(130, QStringLiteral("02"))
        .text(132, QStringLiteral("1"), QStringLiteral("RECC"))
        .text(133, QStringLiteral("2"), QStringLiteral("DESTINO_RECC"))
        .text(134, QStringLiteral("1"), QStringLiteral("SUSTITUTIVA"))
        .text(135, QStringLiteral("0"))
        .text(136, QStringLiteral("3901234567890"))
        .text(149, QStringLiteral("COMERCIO MENOR DE JUGUETES").leftJustified(40))
        .text(189, QStringLiteral("1"), QStringLiteral("CLAVE_AP"))
        .text(190, QStringLiteral("6591"))
        .text(194, QStringLiteral("ALQUILER DE LOCALES INDUSTRIALES").leftJustified(40))
        .text(234, QStringLiteral("3"), QStringLiteral("CLAVE_IAE1"))
        .text(235, QStringLiteral("8612"))
        .text(239, QStringLiteral("VETERINARIO RURAL").leftJustified(40))
        .text(279, QStringLiteral("2"), QStringLiteral("CLAVE_IAE2"))
        .text(280, QStringLiteral("0472"))
        .blanks(284, 40)
        .text(324, QStringLiteral("0"), QStringLiteral("CLAVE_IAE3"))
        .blanks(325, 4)
        .blanks(329, 40)
        .text(369, QStringLiteral("0"), QStringLiteral("CLAVE_IAE4"))
        .blanks(370, 4)
        .text(374, QStringLiteral("COMERCIO MENOR DE JUGUETES").leftJustified(40))
        .text(414, QStringLiteral("1"), QStringLiteral("CLAVE_IAE5"))
        .text(415, QStringLiteral("6591"))
        .text(419, QStringLiteral("1"), QStringLiteral("MOD347"))
        .text(420, QStringLiteral(" B3000001"))
        .text(429, partnership.left(37))
        // The representative, from the register.
        .text(466, QStringLiteral(" 1234567L"))
        .text(475, QStringLiteral("LUIS PEREZ MARTINEZ").leftJustified(80))
        .text(555, QStringLiteral("CL"))
        .text(557, QStringLiteral("GRAN VIA ALFONSO "))
        .text(574, QStringLiteral("12   "))
        .text(579, QStringLiteral("A "))
        .text(581, QStringLiteral("3 "))
        .text(583, QStringLiteral("B "))
        .text(585, QStringLiteral("968123456"))
        .text(594, QStringLiteral("MOLINA DE SEGURA").leftJustified(20))
        .text(614, QStringLiteral("MURCIA").leftJustified(15))
        .text(629, QStringLiteral("30500"))
        // The legal representatives.
        .text(634, QStringLiteral("JUAN GOMEZ RUIZ").leftJustified(80))
        .text(714, QStringLiteral("23456789D"))
        .text(723, QStringLiteral("09032017"))
        .text(731, QStringLiteral("ALICANTE 777"))
        .blanks(743, 89)
        .text(832, QStringLiteral("00000000"), QStringLiteral("row 2's date"))
        .blanks(840, 12)
        .text(852, QStringLiteral("ANA LOPEZ").leftJustified(80))
        .text(932, QStringLiteral("X1234567 "))
        .text(941, QStringLiteral("30112018"))
        .text(949, QStringLiteral("CARTAGENA 9 "))
        .blanks(961, 204)
        .text(1165, QStringLiteral("</T39001000>"))
        .check(page1(), 1176, "page 1");

    // The other answers, no key for the main activity, no representative.
    box("RECC").setAsInteger(0);
    box("DESTINO_RECC").setAsInteger(1);
    box("SUSTITUTIVA").setAsInteger(0);
    box("CLAVE_AP").clear();
    box("REPRESENTANTE").setAsInteger(0);
    // After switching the answers, 132–134 read "2", "1", "0". Clearing CLAVE_AP writes a "0", and
    // with representative 0 the 168 positions of its data (466–633) are blank.
    expectFields(page1(), {{132, 3, "210"}, {189, 1, "0"}, {466, 168, blanks(168)}});
}

TEST_F(TDMM390Test, ARepresentativeMissingFromTheRegisterStopsTheFile) {
    // Removes representative 20 from the register, while the return still points at it.
    execute(QStringLiteral("delete from T_CONTRIBUYENTES where CONTRIBUYENTE = 20"));
    start(12);
    box("REPRESENTANTE").setAsInteger(20);
    try {
        dm.ComponeFichero();
        ADD_FAILURE() << "a file with a representative nobody knows";
    } catch (const tributra::Error& e) {
        // Either message is accepted: the missing representative may be reported directly, or it
        // may surface as page 1 coming out at the wrong length.
        EXPECT_TRUE(e.text() == QStringLiteral(" No existe el representante ") ||
                    e.text() == QStringLiteral(" Longitud de la página 1 incorrecta"))
            << e.text().toStdString();
    }
    // GeneraFichero has to fail as well, and neither the print file nor the agency copy may exist
    // afterwards. Nothing partial is written.
    EXPECT_THROW(PeriodicReturnFile(dm).GeneraFichero(), tributra::Error);
    EXPECT_FALSE(QFile::exists(printFile()));
    EXPECT_FALSE(QFile::exists(agencyCopy()));
}

// Each chosen box sits on the page named beside it. An amount too wide for its field lengthens
// only that page, so the error names exactly that page.
TEST_F(TDMM390Test, APageOfTheWrongLengthStopsTheFile) {
    // 10^16 euros need 19 digits of cents: the amount outgrows its 17 and its page grows.
    // Each box chosen weighs on no earlier page (box 190's quota and totals still fit).
    const struct {
        int box;
        int page;
    } cases[] = {{43, 2}, {190, 3}, {60, 4}, {95, 6}, {230, 7}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.box);
        start(12);
        // 1e16 euros is 1e18 cents, a 19-digit number, two more than the 17 a field holds.
        c(k.box).setAsFloat(1e16);
        const QString text = QStringLiteral(" Longitud de la página %1 incorrecta").arg(k.page);
        // The error text starts with a blank and carries the page number, as the module reports
        // it.
        expectError([&] { dm.ComponeFichero(); }, text);
        expectError([&] { PeriodicReturnFile(dm).GeneraFichero(); }, text);
        EXPECT_FALSE(QFile::exists(printFile()));
        EXPECT_FALSE(QFile::exists(agencyCopy()));
    }
}

TEST_F(TDMM390Test, OutputQuotasFollowTheirBasesUpToTheResult) {
    start(12);
    // A 21 % base of 1000 gives quota 6 = 210. It flows through 34 into 47, and on to 65, 84 and
    // 86 with nothing deducted.
    c(5).setAsFloat(1000);
    for (const auto& [n, value] : {std::pair{6, 210.0},
                                   {33, 1000.0},
                                   {34, 210.0},
                                   {47, 210.0},
                                   {65, 210.0},
                                   {84, 210.0},
                                   {86, 210.0}})
        EXPECT_NEAR(c(n).asFloat(), value, 1e-9) << "box " << n;
    c(5).setAsFloat(0);
    EXPECT_NEAR(c(86).asFloat(), 0, 1e-9);

    // One base at a time: its quota at its rate; every quota reaches 47 and the result.
    for (const Quota& q : kOutputQuotas) {
        SCOPED_TRACE(q.base);
        c(q.base).setAsFloat(200);
        // A base of 200 at rate r gives 200 × r / 100 = 2r. At 1.4 %, box 600 becomes 2.80.
        const double quota = 2 * q.rate;
        EXPECT_NEAR(c(q.quota).asFloat(), quota, 1e-9);
        // Only the pairs flagged inTotals reach 33 and 34. Every quota reaches 47 and then 86,
        // since nothing is deducted.
        EXPECT_NEAR(c(33).asFloat(), q.inTotals ? 200 : 0, 1e-9);
        EXPECT_NEAR(c(34).asFloat(), q.inTotals ? quota : 0, 1e-9);
        EXPECT_NEAR(c(47).asFloat(), quota, 1e-9);
        EXPECT_NEAR(c(86).asFloat(), quota, 1e-9);
        // Setting the base back to zero must clear its quota too, or the next pair's totals would
        // include it.
        c(q.base).setAsFloat(0);
        EXPECT_NEAR(c(q.quota).asFloat(), 0, 1e-9);
    }

    // Boxes typed by the user: which totals they count in.
    const struct {
        int box;
        // The flags for which of 33, 34 and 47 the typed box feeds. A box with all three false,
        // like 43, must change none of the totals.
        bool in33, in34, in47;
    } typed[] = {{27, true, false, false}, {29, true, false, false}, {31, true, false, false},
                 {28, false, true, true},  {30, false, true, true},  {32, false, true, true},
                 {44, false, false, true}, {46, false, false, true}, {43, false, false, false},
                 {45, false, false, false}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.box);
        // 8 euros typed alone, then set back to 0, so each box is seen in isolation.
        c(t.box).setAsFloat(8);
        EXPECT_NEAR(c(33).asFloat(), t.in33 ? 8 : 0, 1e-9);
        EXPECT_NEAR(c(34).asFloat(), t.in34 ? 8 : 0, 1e-9);
        EXPECT_NEAR(c(47).asFloat(), t.in47 ? 8 : 0, 1e-9);
        c(t.box).setAsFloat(0);
    }
}

TEST_F(TDMM390Test, DeductibleGroupsAddUpAndTheResultSubtractsThem) {
    start(12);
    // Bases 100 to 700 along the rates 4 to 21: quotas n times the rate, 417 a group.
    double deducted = 0;
    // The totals are checked group by group as the groups fill, so 64 grows by 417 for each one.
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.quotaTotal);
        for (int i = 0; i < 7; ++i) {
            // Bases 100, 200, … 700 at 4, 7, 8, 10, 16, 18 and 21 % give quotas 4, 14, 24, 40, 80,
            // 108 and 147. They add to 417, and the bases to 2800.
            c(g.bases[i]).setAsFloat(100 * (i + 1));
            EXPECT_NEAR(c(g.quotas[i]).asFloat(), (i + 1) * kDeductibleRates[i], 1e-9)
                << "the quota of box " << g.bases[i];
        }
        EXPECT_NEAR(c(g.baseTotal).asFloat(), 2800, 1e-9);
        EXPECT_NEAR(c(g.quotaTotal).asFloat(), 417, 1e-9);
        deducted += 417;
        EXPECT_NEAR(c(64).asFloat(), deducted, 1e-9) << "each group's quotas are deducted";
    }
    // 61, 62 and 63 are deducted as well; 60 and 639 are not.
    for (const auto& [n, value] :
         {std::pair{61, 1.0}, {62, 2.0}, {63, 4.0}, {60, 1000.0}, {639, 1000.0}})
        c(n).setAsFloat(value);
    // Seven groups of 417 plus 61 + 62 + 63 = 7 makes 2926. The 1000s in 60 and 639 leave 64
    // unchanged.
    EXPECT_NEAR(c(64).asFloat(), 7 * 417 + 7, 1e-9);
    c(5).setAsFloat(1000);
    for (int n : {65, 84, 86})
        EXPECT_NEAR(c(n).asFloat(), 210 - 2926, 1e-9) << "box " << n;
    // Page 6 positions 30 and 81 hold boxes 84 and 86. -2716 is written as "N" followed by the
    // last 16 of 17 digits.
    expectFields(page6(), {{30, 17, "N0000000000271600"}, {81, 17, "N0000000000271600"}});
}

TEST_F(TDMM390Test, TheVolumeOfOperationsAndBox85) {
    start(12);
    // Powers of two show which boxes count in 108 and with which sign.
    const std::pair<int, double> typed[] = {
        {99, 1},    {653, 2},   {103, 4},   {104, 8},    {110, 16},   {112, 32},   {227, 64},
        {228, 128}, {105, 256}, {106, 512}, {107, 1024}, {109, 2048}, {113, 4096}, {654, 8192}};
    for (const auto& [n, value] : typed)
        c(n).setAsFloat(value);
    // The nine added boxes make 1 + 2 + … + 256 = 511. 106 and 107 take away 512 + 1024 = 1536,
    // and 109, 113 and 654 stay out, which gives -1025.
    EXPECT_NEAR(c(108).asFloat(), 511 - 1536, 1e-9);
    // Box 108 is the fifth field from 514 (514 + 4 × 17 = 582). -1025 is 102500 cents in the "N"
    // form.
    expectFields(page6(), {{582, 17, "N0000000000102500"}});

    c(85).setAsFloat(1234.5);
    // With 65 at zero, 86 = 84 - 85 = -1234.50. Page 6 writes 85 as a positive amount at 64 and 86
    // negative at 81.
    EXPECT_NEAR(c(86).asFloat(), -1234.5, 1e-9);
    expectFields(page6(), {{64, 17, amount17(123450)}, {81, 17, "N0000000000123450"}});
}

TEST_F(TDMM390Test, TheEarlierReturnsNumberIsThirteenCharactersFrom390) {
    start(12);
    // The field's rule: 13 characters beginning "390", or null. A rejected value must throw the
    // stated error and leave the field as it was.
    const struct {
        QVariant value;
        bool accepted;
    } cases[] = {
        {QStringLiteral("3901234567890"), true},
        {QStringLiteral("3031234567890"), false},
        {QStringLiteral("390123456789"), false},
        {QStringLiteral(" 390123456789"), false}, // twelve once trimmed
        {QVariant(), true},
        {QStringLiteral("3909876543210"), true},
    };
    db::Field& number = box("JUSTIFICANTE");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value.toString().toStdString());
        // The state before each attempt, so a rejected value can be shown to have changed nothing,
        // whether null or not.
        const bool wasNull = number.isNull();
        const QString before = number.asString();
        if (k.accepted) {
            EXPECT_NO_THROW(number.setValue(k.value));
            // Null is accepted and stays null, not an empty string.
            EXPECT_EQ(number.isNull(), k.value.isNull());
            EXPECT_EQ(number.asString(), k.value.toString());
            continue;
        }
        expectError([&] { number.setValue(k.value); },
                    QStringLiteral("Número de justificante no válido"));
        EXPECT_EQ(number.isNull(), wasNull);
        EXPECT_EQ(number.asString(), before) << "the field keeps what it held";
    }
}

TEST_F(TDMM390Test, SavingDropsWhatDoesNotApply) {
    const QDateTime power = QDate(2017, 3, 9).startOfDay();
    const QDateTime signedOn = QDate(2018, 6, 30).startOfDay();
    start(12);
    box("SUSTITUTIVA").setAsInteger(0);
    box("JUSTIFICANTE").setAsString(QStringLiteral("3901234567890"));
    box("REPRESENTANTE").setAsInteger(0);
    box("FECHA").setAsDateTime(signedOn);
    // A power date whose slot has no name is dropped on saving. Slot 2, which has a name, keeps
    // its date.
    box("PODER_RP1").setAsDateTime(power); // a date without a name
    box("TITULO_RP2").setAsString(QStringLiteral("JUAN GOMEZ"));
    box("PODER_RP2").setAsDateTime(power);
    // The checks below read the stored row, not the edited one, so what saving dropped is what is
    // missing after reopening.
    dm.QMaestro.post();

    // Reopening taxpayer 12 must find the row just posted, in Edit.
    start(12);
    ASSERT_EQ(dm.QMaestro.state(), db::DataSet::State::Edit);
    // Not a substitute return, so the earlier return's number is cleared. With no representative,
    // the signing date is cleared as well.
    EXPECT_TRUE(box("JUSTIFICANTE").isNull()) << "not a substitute return";
    EXPECT_TRUE(box("FECHA").isNull()) << "no representative";
    EXPECT_TRUE(box("PODER_RP1").isNull());
    EXPECT_EQ(box("PODER_RP2").asDate(), power.date());

    // A substitute return with a representative keeps both the number and the date on saving.
    box("SUSTITUTIVA").setAsInteger(1);
    box("JUSTIFICANTE").setAsString(QStringLiteral("3901234567890"));
    box("REPRESENTANTE").setAsInteger(20);
    box("FECHA").setAsDateTime(signedOn);
    dm.QMaestro.post();
    start(12);
    EXPECT_EQ(box("JUSTIFICANTE").asString(), QStringLiteral("3901234567890"));
    EXPECT_EQ(box("FECHA").asDate(), signedOn.date());
}

TEST_F(TDMM390Test, OneRecordPerTaxpayerStartingAtZero) {
    // Taxpayer 13 has no stored return, so the record is new and the dataset stays in Insert.
    start(13);
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Insert);
    for (int n : boxNumbers()) {
        // New records start every box at 0, not null, so totals and the file never meet a null
        // amount.
        EXPECT_FALSE(c(n).isNull()) << "box " << n;
        EXPECT_EQ(c(n).asFloat(), 0.0) << "box " << n;
    }
    for (const char* name :
         {"EXPORTADORES", "RECC", "DESTINO_RECC", "SUSTITUTIVA", "MOD347", "REPRESENTANTE"}) {
        EXPECT_FALSE(box(name).isNull()) << name;
        EXPECT_EQ(box(name).asInteger(), 0) << name;
    }
    // Today's day and month in 2018 (29 February has no 2018 twin).
    const QDate today = QDate::currentDate();
    const QDate date = box("FECHA").asDate();
    // Today's day and month placed in 2018. On 29 February, which 2018 lacks, only the year is
    // checked.
    if (QDate::isValid(2018, today.month(), today.day()))
        EXPECT_EQ(date, QDate(2018, today.month(), today.day()));
    else
        EXPECT_EQ(date.year(), 2018);

    c(95).setAsFloat(7);
    dm.QMaestro.post();
    // A different taxpayer does not see 13's saved 7: taxpayer 12 has no row yet and starts at
    // zero.
    start(12);
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Insert);
    EXPECT_EQ(c(95).asFloat(), 0.0);
    start(13);
    // Back on taxpayer 13, the row posted above is found in Edit with its 7.
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Edit);
    EXPECT_DOUBLE_EQ(c(95).asFloat(), 7);
}

TEST_F(TDMM390Test, TheCaptureSortsTheRegisterIntoTheBoxes) {
    // The register mixes every kind of row with rows of another company and another year, all of
    // which the capture must handle in one pass.
    books(registerScript(kRegister));
    start(12);
    // Nothing typed survives a capture.
    for (const auto& [n, value] : {std::pair{5, 123.0},
                                   {557, 11.0},
                                   {61, 7.0},
                                   {85, 3.0},
                                   {95, 5.0},
                                   {559, 9.0},
                                   {109, 13.0}})
        c(n).setAsFloat(value);
    // Set to 1 so that the capture can be seen writing 0 over it.
    box("DESTINO_RECC").setAsInteger(1);
    // Returns true when the books open and are read. The record is then filled but not posted.
    ASSERT_TRUE(dm.CapturaContabilidad());

    // clang-format off
    expectBoxes({
        // Issued.
        {5, 1000}, {6, 210}, {3, 200}, {4, 20}, {1, 50}, {2, 2},
        {601, 1000}, {602, 52}, {35, 50}, {36, 0.25},
        {11, 400}, {12, 84}, {7, 40}, {8, 1.6},
        {104, 700}, {13, 600}, {14, 126}, {110, 900}, {103, 230},
        {228, 600}, // box 13, not the 680 of both kind "3" invoices
        {647, 500}, {648, 105}, {645, 60}, {646, 6}, {643, 25}, {644, 1},
        // Received, domestic, reverse charge and accrued cash basis: each quota as the
        // invoices booked it (606 is 178.54, not 21 % of its base), so 49 is the VAT booked,
        // 237.74, with nothing left for 558 to take.
        {557, 100}, {558, 18}, {555, 300}, {556, 24}, {603, 150}, {604, 15},
        {605, 850}, {606, 178.54}, {190, 55}, {191, 2.2}, {48, 1455}, {49, 237.74},
        {27, 400}, {28, 84}, {523, 400},
        // Imports.
        {202, 40}, {203, 1.6}, {204, 10}, {205, 0.7}, {571, 250}, {572, 20}, {619, 70},
        {620, 7}, {206, 60}, {207, 9.6}, {573, 1000}, {574, 180.5}, {621, 500}, {622, 105},
        {52, 1930}, {53, 324.4}, {231, 33}, // the import at 18.05 % keeps its own quota
        // Investment goods.
        {196, 100}, {197, 4}, {198, 300}, {199, 21}, {613, 2000}, {614, 420}, {50, 2400},
        {51, 445},
        // Intra-community goods and services, and their copies among the output VAT.
        {214, 20}, {215, 0.8}, {627, 100}, {628, 10}, {629, 1000}, {630, 210}, {56, 1120},
        {57, 220.8}, {587, 10}, {588, 0.4}, {635, 50}, {636, 5}, {637, 300}, {638, 63},
        {597, 360}, {598, 68.4}, {109, 1480},
        {21, 20}, {22, 0.8}, {23, 100}, {24, 10}, {25, 1000}, {26, 210},
        {545, 10}, {546, 0.4}, {547, 50}, {548, 5}, {551, 300}, {552, 63},
        // The result is negative: box 95 stays 0.
        {33, 4755}, {34, 928.8}, {47, 981.05}, {64, 1296.34}, {65, -315.29}, {84, -315.29},
        {86, -315.29},
        // Volume of operations and the cash basis not yet accrued.
        {99, 1250}, {227, 440}, {108, 4920},
        {653, 800}, {654, 800}, {655, 168}, {656, 400}, {657, 84},
    });
    // clang-format on
    EXPECT_EQ(box("RECC").asInteger(), 1) << "cash-basis sales accrued";
    // The answers are derived from the register. Accrued cash-basis sales set RECC, and the
    // taxpayer's own cash basis clears DESTINO_RECC.
    EXPECT_EQ(box("DESTINO_RECC").asInteger(), 0) << "the taxpayer is under the cash basis";
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Insert) << "the user still posts it";
    // The accounting connection is closed again once the capture ends.
    EXPECT_FALSE(test.main.DBConta.connected());
    // A successful capture shows no prompt. Any message logged fails the test and is printed.
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();
}

// The design of 2018 has the current rates alone: a received invoice goes to its kind's row
// of the rate its slot carries (a general slot at 18 % is the general rate's row), what
// matches no current rate nowhere, and the register's VAT is made exact in box 606.
TEST_F(TDMM390Test, InThe2018DesignTheRegisterGoesByKindToTheCurrentRatesRows) {
    // The same register as the earlier design's capture test, so the two designs' differences show
    // box by box.
    books(registerScript(kRegister));
    // Built without naming a design. The expectations that follow are those of the 2018 design,
    // with current rates only.
    TDMM390 actual(test.main);
    actual.DataModuleCreate();
    actual.QMaestro.append();
    actual.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(12);
    ASSERT_TRUE(actual.CapturaContabilidad());
    // The 2018 design's boxes, read by number from its own record.
    const auto box = [&](int n) { return actual.QMaestro.field(QStringLiteral("C%1").arg(n)).asFloat(); };
    // clang-format off
    const std::pair<int, double> kExpected[] = {
        // Interior: 100 at 18 %, 200, the reverse charge's 400 and the accrued 250 at 21 %;
        // 300 at 8 % and 150 at 10 %; 25 and the accrued 30 at 4 %.
        {605, 950}, {606, 196.54}, {603, 450}, {604, 39}, {190, 55}, {191, 2.2},
        {48, 1455}, {49, 237.74},
        // Imports at 4, 10 and 21 %; those at 5, 7, 8, 16 and 18.05 % nowhere.
        {202, 40}, {203, 1.6}, {619, 70}, {620, 7}, {621, 500}, {622, 105}, {52, 610},
        {53, 113.6}, {231, 33},
        // Investment goods: 300 at 7 % and 500 at 16.2 % nowhere.
        {196, 100}, {197, 4}, {613, 2000}, {614, 420}, {50, 2100}, {51, 424},
        // Intra-community goods and services, as in the earlier design.
        {56, 1120}, {57, 220.8}, {597, 360}, {598, 68.4}, {109, 1480},
        {21, 20}, {25, 1000}, {545, 10}, {551, 300},
        // The sums the form states: 64 = 49 + 51 + 53 + 57 + 598; 65 = 47 - 64.
        {33, 4755}, {34, 928.8}, {47, 981.05}, {64, 1064.54}, {65, -83.49}, {84, -83.49},
        {86, -83.49}, {95, 0}, {108, 4920},
        // The earlier rates' rows, which this design has not.
        {555, 0}, {556, 0}, {557, 0}, {558, 0}, {204, 0}, {571, 0}, {206, 0}, {573, 0},
        {198, 0}, {200, 0},
    };
    // clang-format on
    for (const auto& [n, value] : kExpected)
        EXPECT_NEAR(box(n), value, 1e-9) << "box " << n;
}

TEST_F(TDMM390Test, ASavedReturnIsCapturedIntoEditAndLeftUnsaved) {
    // Sales only, and purchases under the cash basis not yet accrued.
    std::vector<Invoice> sales;
    // Keeps the issued rows except accrued cash-basis sales, and only the received rows under the
    // cash basis that are not yet accrued. None of the kept rows feeds a deductible box.
    std::copy_if(kRegister.begin(), kRegister.end(), std::back_inserter(sales),
                 [](const Invoice& i) {
                     // Issued rows pass unless CC and DEVENGO are both 1. Received rows pass only
                     // with CC 1 and DEVENGO 0.
                     return *i.registro == 'R' ? !(i.cc == 1 && i.devengo == 1)
                                               : i.cc == 1 && i.devengo == 0;
                 });
    books(registerScript(sales));
    start(12);
    // Typed values that the capture must replace in the record, while the stored row keeps them.
    c(557).setAsFloat(11);
    c(61).setAsFloat(7);
    // Saved first, so the capture starts from a stored row in Browse rather than from a new one.
    dm.QMaestro.post();
    ASSERT_EQ(dm.QMaestro.state(), db::DataSet::State::Browse);

    // Capturing into a stored return puts it into Edit and does not post it.
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Edit);
    // clang-format off
    expectBoxes({
        {1, 50}, {2, 2}, {3, 200}, {4, 20}, {5, 1000}, {6, 210}, {7, 40}, {8, 1.6},
        {11, 400}, {12, 84}, {13, 600}, {14, 126}, {35, 50}, {36, 0.25}, {601, 1000},
        {602, 52}, {103, 230}, {104, 700}, {110, 900}, {228, 600}, {99, 1250}, {227, 440},
        {33, 2290}, {34, 443.6}, {47, 495.85}, {65, 495.85}, {84, 495.85}, {86, 495.85},
        {95, 495.85}, // a positive result goes into 95
        {108, 4920}, {653, 800}, {654, 800}, {655, 168}, {656, 400}, {657, 84},
    });
    // clang-format on
    EXPECT_EQ(box("RECC").asInteger(), 0);
    // Purchases under another party's cash basis turn DESTINO_RECC on. With no accrued cash sales,
    // RECC stays off.
    EXPECT_EQ(box("DESTINO_RECC").asInteger(), 1) << "purchases under another's cash basis";

    // start() cancels the unposted capture, so the stored row comes back with its typed 557 and a
    // 95 of 0.
    start(12);
    EXPECT_DOUBLE_EQ(c(557).asFloat(), 11) << "the capture was not saved";
    EXPECT_DOUBLE_EQ(c(95).asFloat(), 0);
}

TEST_F(TDMM390Test, WithoutBooksNothingIsCaptured) {
    // A path in the work folder where no file is ever created.
    const QString missing = test.work.file(QStringLiteral("missing.fdb"));
    execute(
        QStringLiteral("update T_CONTRIBUYENTES set FICHERO_CTBLE = :P where CONTRIBUYENTE = 12"),
        missing);
    // Taxpayer 13 has no accounting file set. The capture returns false, changes nothing and shows
    // no message.
    start(13); // no accounting database: nothing, silently
    c(5).setAsFloat(5);
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(c(5).asFloat(), 5);
    EXPECT_TRUE(test.prompts.log().isEmpty());

    // Taxpayer 12 points at a missing file. The capture fails without touching the boxes and
    // reports one error naming the path.
    start(12);
    c(5).setAsFloat(5);
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_DOUBLE_EQ(c(5).asFloat(), 5);
    EXPECT_EQ(test.prompts.log(), QStringList{QStringLiteral("error: Imposible abrir ") + missing});
}
