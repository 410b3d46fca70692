// Model 390 in the agency's design for 2018: the file read against the agency's own table
// (designs/390-2018.txt, as published), the totals its form adds, the capture by kind of
// operation, and the earlier design still written when asked for by name.
#include "ReturnModuleTest.h"
#include "config/AdminAccount.h"
#include "returns/FileCheck.h"
#include "returns/FileReading.h"
#include "returns/periodic/TDMM390.h"
#include "schema/AccountingDatabase.h"
#include "schema/ScriptRunner.h"
#include "util/Cents.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <optional>
#include <vector>

namespace {

// A field of the agency's table: "Nº | Posic. | Lon | Tipo | [Com |] Descripción |
// Validación | Contenido".
struct DesignField {
    int position;
    int length;
    QString type;        // "An", "Num", "N", "A"
    QString description; // the box number in brackets at its end
    QString content;     // "Constante \"390\"", "\"0\" ó \"1\""...
    std::optional<int> box() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\[(\\d+)\\]\\s*\\.?\\s*$")).match(description);
        return m.hasMatch() ? std::optional(m.captured(1).toInt()) : std::nullopt;
    }
    std::optional<QString> constant() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Constante \"([^\"]*)\"")).match(content);
        return m.hasMatch() ? std::optional(m.captured(1)) : std::nullopt;
    }
};

struct DesignPage {
    int number;
    int length; // its "TOTAL" row
    std::vector<DesignField> fields;
};

// The pages 1 to 8 of the agency's table.
std::vector<DesignPage> designPages() {
    QFile file(QStringLiteral(AGENCY_DESIGNS "/390-2018.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<DesignPage> pages;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"# SHEET Pág. ")) {
            pages.push_back({line.mid(13, 1).toInt(), 0, {}});
            continue;
        }
        QStringList cells = line.split(u'|');
        for (QString& cell : cells)
            cell = cell.trimmed();
        if (pages.empty() || pages.back().number == 0 || cells.size() < 4)
            continue;
        if (cells[0] == u"TOTAL")
            pages.back().length = cells[2].toInt();
        else if (cells[0].toInt() > 0 && cells.size() >= 5) {
            // The sheets of pages 5 and 7 have a column more ("Com") before the description.
            const int d = cells.size() >= 6 && (cells[4] == u"C" || cells[4].isEmpty()) &&
                                  (pages.back().number == 5 || pages.back().number == 7)
                              ? 5
                              : 4;
            pages.back().fields.push_back({cells[1].toInt(), cells[2].toInt(), cells[3],
                                           cells.value(d), cells.value(d + 2)});
        }
    }
    // Sheet 0 is the frame, not a page.
    pages.erase(pages.begin());
    return pages;
}

// An amount of type N: cents, zero-filled, an "N" first when negative.
QString signedAmount(qint64 cents) {
    return cents < 0 ? QStringLiteral("N") + QString::number(-cents).rightJustified(16, u'0')
                     : amount17(cents);
}

class TDMM390Design2018Test : public ReturnModuleTest<TDMM390> {
protected:
    TDMM390Design2018Test() : ReturnModuleTest(kTaxpayers) {}

    db::Field& c(int n) { return dm.QMaestro.field(QStringLiteral("C%1").arg(n)); }
    void start() {
        dm.QMaestro.append();
        box("CONTRIBUYENTE").setAsInteger(12);
    }
    // The pages of the line, after the opening tag and the AUX block, in the file's order.
    static std::map<int, QString> pagesOf(const QString& line) {
        std::map<int, QString> pages;
        qsizetype at = 328;
        for (const DesignPage& p : designPages()) {
            pages[p.number] = line.mid(at, p.length);
            at += p.length;
        }
        return pages;
    }
};

// "33 = 01 + 03 - 05": the totals as the agency's form states them beside each box.
const char* const kTotales[] = {
    "33 = 01 + 03 + 05 + 500 + 502 + 504 + 643 + 645 + 647 + 07 + 09 + 11 + 13 + 21 + 23 + 25 "
    "+ 545 + 547 + 551 + 27 + 29 + 649 + 31",
    "47 = 34 + 36 + 600 + 602 + 42 + 44 + 46",
    "48 = 190 + 603 + 605",
    "513 = 507 + 608 + 610",
    "59 = 221 + 632 + 634",
    "597 = 587 + 635 + 637",
    "64 = 49 + 513 + 51 + 521 + 53 + 55 + 57 + 59 + 598 + 61 + 661 + 62 + 652 + 63 + 522",
    "65 = 47 - 64",
    "79 = 74 + 75 + 76 + 77 + 78",
    "83 = 79 - 82",
    "84 = 65 + 83 + 658",
    "86 = 84 - 659 - 85",
    "108 = 99 + 653 + 103 + 104 + 105 + 110 + 112 + 100 + 101 + 102 + 227 + 228 - 106 - 107",
};

} // namespace

TEST_F(TDMM390Design2018Test, EveryFieldOfTheEightPagesStandsWhereTheAgencysTableSays) {
    start();
    // Each box of the record not computed holds its number in euros and a cent.
    const auto& calculadas = dm.calculadas();
    for (db::Field* f : dm.QMaestro.fields())
        if (f->name().startsWith(u'C') && f->name().mid(1).toInt() > 0 &&
            !calculadas.computes(f->name()))
            f->setAsFloat(f->name().mid(1).toInt() + 0.01);
    const QString line = dm.ComponeFichero();

    // The frame: "<T3900EEEE0A0000>", the AUX block with the version, the closing tag.
    EXPECT_EQ(line.left(17), QStringLiteral("<T390020180A0000>"));
    EXPECT_EQ(line.mid(17, 5), QStringLiteral("<AUX>"));
    EXPECT_EQ(line.mid(92, 4), QStringLiteral("1.00"));
    EXPECT_EQ(line.mid(322, 6), QStringLiteral("</AUX>"));
    qsizetype total = 328;
    for (const DesignPage& p : designPages())
        total += p.length;
    EXPECT_EQ(line.mid(total).toStdString(), "</T390020180A0000>");

    const std::vector<DesignPage> design = designPages();
    ASSERT_EQ(design.size(), 8u);
    const std::map<int, QString> pages = pagesOf(line);
    int boxesChecked = 0;
    for (const DesignPage& p : design) {
        SCOPED_TRACE(QStringLiteral("página %1").arg(p.number).toStdString());
        const QString& page = pages.at(p.number);
        const DesignField& last = p.fields.back();
        ASSERT_EQ(last.position + last.length - 1, p.length);
        for (const DesignField& f : p.fields) {
            SCOPED_TRACE(QStringLiteral("posición %1: %2").arg(f.position).arg(f.description)
                             .toStdString());
            const QString written = page.mid(f.position - 1, f.length);
            const std::optional<int> box = f.box();
            // Section 8 repeats boxes of section 7 for the territories: written as none.
            const bool territorios = f.description.startsWith(u"8.");
            if (const std::optional<QString> constant = f.constant()) {
                // The page's own closing tag: the design's sheet of page 7 misses a digit.
                const QString expected = constant->startsWith(u"</T390")
                                             ? QStringLiteral("</T3900%1>").arg(p.number * 1000)
                                             : *constant;
                EXPECT_EQ(written.toStdString(), expected.left(f.length).toStdString());
            } else if (box && !territorios && dm.QMaestro.findField(QStringLiteral("C%1").arg(*box))) {
                EXPECT_EQ(written.toStdString(),
                          signedAmount(util::cents(c(*box).asFloat())).toStdString());
                ++boxesChecked;
            } else if (f.description.startsWith(u"RESERVADO")) {
                EXPECT_EQ(written.toStdString(), std::string(size_t(f.length), ' '));
            } else if (box || f.type == u"N" || f.type == u"Num") {
                // No data in this system: blanks or zeros, as the design says for none.
                if (f.type == u"An" || f.type == u"A") {
                    EXPECT_EQ(written.trimmed().toStdString(), "");
                } else if (p.number != 1) {
                    EXPECT_EQ(written.toStdString(), std::string(size_t(f.length), '0'));
                }
            }
        }
    }
    // Every box of pages 2, 3 and 4 (61, 72, 12), the simplified regime's totals (10),
    // sections 7, 9 and 10 (28) and the specific operations (11).
    EXPECT_EQ(boxesChecked, 194);
}

TEST_F(TDMM390Design2018Test, PageOneCarriesTheTaxpayerAndItsRegimesWhereTheDesignSays) {
    start();
    box("EXPORTADORES").setAsInteger(1);
    box("RECC").setAsInteger(1);
    box("SUSTITUTIVA").setAsInteger(1);
    box("JUSTIFICANTE").setAsString(QStringLiteral("3901234567890"));
    box("NIF_CONJUNTA").setAsString(QStringLiteral("B1234567"));
    box("MOD347").setAsInteger(1);
    const QString page = pagesOf(dm.ComponeFichero()).at(1);
    ASSERT_EQ(page.size(), 1175);
    // Position, length and content, as the agency's table of page 1 gives them.
    const std::pair<std::pair<int, int>, QString> kFields[] = {
        {{1, 2}, "<T"},
        {{3, 3}, "390"},
        {{6, 5}, "01000"},
        {{11, 1}, ">"},
        {{12, 1}, " "},
        {{14, 9}, "12345678Z"},
        {{23, 60}, QStringLiteral("GARCIA DE LA FUENTE").leftJustified(60)},
        {{83, 20}, QStringLiteral("ANA MARIA").leftJustified(20)},
        {{103, 4}, "2018"},
        {{109, 1}, "1"},  // registro de devolución mensual
        {{131, 1}, "1"},  // régimen especial del criterio de caja: sí
        {{132, 1}, "2"},  // destinatario del criterio de caja: no
        {{133, 1}, "1"},  // sustitutiva
        {{135, 13}, "3901234567890"},
        {{418, 1}, "1"},  // declaración anual de operaciones con terceras personas
        {{419, 9}, "B1234567 "}, // An: left-aligned
        {{465, 168}, QString(168, u' ')},
        {{1164, 12}, "</T39001000>"},
    };
    for (const auto& [at, expected] : kFields)
        EXPECT_EQ(page.mid(at.first - 1, at.second).toStdString(), expected.toStdString())
            << "posición " << at.first;
}

TEST_F(TDMM390Design2018Test, TheTotalsAreTheOnesTheAgencysFormStates) {
    for (const char* row : kTotales) {
        SCOPED_TRACE(row);
        start();
        const QStringList parts = QString::fromLatin1(row).split(u' ');
        // Each input holds its number plus a tenth of its place, all distinct.
        double expected = 0;
        for (int i = 2; i < parts.size(); i += 2) {
            const int n = parts[i].toInt();
            const double value = (i == 2 ? 1000 : 10 * i) + 0.25;
            const double sign = i == 2 || parts[i - 1] == u"+" ? 1 : -1;
            // A box that is itself computed is set through its own inputs elsewhere: type it
            // only where the record lets it be typed.
            c(n).setAsFloat(value);
            expected += sign * c(n).asFloat();
        }
        EXPECT_NEAR(c(parts[0].toInt()).asFloat(), expected, 0.005);
        dm.QMaestro.cancel();
    }
}

TEST_F(TDMM390Design2018Test, TheFileIsNamedByItsDesignAndTheEarlierOneIsWrittenByName) {
    start();
    c(5).setAsFloat(1000);
    const FileReading actual = readFile((dm.ComponeFichero() + QStringLiteral("\r\n")).toLatin1());
    ASSERT_TRUE(actual.design);
    EXPECT_EQ(actual.design->nombre, QStringLiteral("2018"));
    EXPECT_EQ(actual.parts.front().text,
              QStringLiteral("Modelo 390, diseño 2018, ejercicio 2018, período 0A"));

    EXPECT_TRUE(checkFile((dm.ComponeFichero() + QStringLiteral("\r\n")).toLatin1())
                    .report(QStringLiteral("mod390.txt"))
                    .startsWith(QStringLiteral("mod390.txt: modelo 390, diseño 2018, 0 errores")));

    const Design* anterior = TDMM390::kModelo.disenoLlamado(QStringLiteral("anterior"));
    ASSERT_TRUE(anterior);
    TDMM390 earlier(test.main, anterior);
    earlier.DataModuleCreate();
    earlier.QMaestro.append();
    earlier.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(12);
    earlier.QMaestro.field(QStringLiteral("C5")).setAsFloat(1000);
    const QString old = earlier.ComponeFichero();
    // The earlier design: six pages, the first of 1176 characters; the version "1.3".
    EXPECT_EQ(old.size(), 7235);
    EXPECT_EQ(old.mid(92, 4), QStringLiteral("1.3 "));
    const FileReading read = readFile((old + QStringLiteral("\r\n")).toLatin1());
    ASSERT_TRUE(read.design);
    EXPECT_EQ(read.design->nombre, QStringLiteral("anterior"));
    for (const ReadPart& part : read.parts)
        EXPECT_NE(part.kind, ReadPart::Kind::Fault) << part.text.toStdString();
}

// The output and deductible quotas of the year, as the 303's, stand within 1 % of their base
// of base × rate (box 01 at 4 % gives 02, box 196 at 4 % gives 197).
TEST_F(TDMM390Design2018Test, AQuotaWithinOnePerCentOfItsBaseIsNoFinding) {
    const struct {
        int base, cuota;
        double declarada;
        bool error;
    } casos[] = {{1, 2, 49.00, false},
                 {1, 2, 50.01, true},
                 {196, 197, 30.00, false},
                 {196, 197, 29.99, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cuota);
        start();
        c(caso.base).setAsFloat(1000);
        c(caso.cuota).setAsFloat(caso.declarada);
        const FileCheck check =
            checkFile((dm.ComponeFichero() + QStringLiteral("\r\n")).toLatin1());
        const QString casilla = QStringLiteral("casilla %1").arg(caso.cuota, 2, 10, QChar(u'0'));
        const auto f = std::find_if(check.findings.begin(), check.findings.end(),
                                    [&](const Finding& f) { return f.field == casilla; });
        EXPECT_EQ(f != check.findings.end(), caso.error)
            << check.report(QStringLiteral("390")).toStdString();
        if (f != check.findings.end()) {
            EXPECT_FALSE(f->warning);
            EXPECT_TRUE(f->text.contains(QStringLiteral("al 4 % da 40,00")))
                << f->text.toStdString();
        }
        dm.QMaestro.cancel();
    }
}
