// A return composed from its model and values by name alone, without a database: model 115's
// line as its table places each field.
#include "db/Value.h"
#include "returns/periodic/ReturnComposer.h"
#include "returns/periodic/TDMM115.h"
#include "util/Error.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QVariant>

namespace {

// Field values of one model 115 return, keyed by the names the composer asks for; a test
// overwrites a single entry to make its case. TIPO "N" and the negative C305 drive the checks
// below.
struct Values {
    QHash<QString, QVariant> fields{
        {QStringLiteral("TIPO"), QStringLiteral("N")},
        {QStringLiteral("NIF"), QStringLiteral("B30123459")},
        {QStringLiteral("APELLIDOS"), QStringLiteral("TALLERES DEL SEGURA SL")},
        {QStringLiteral("NOMBRE"), QString()},
        {QStringLiteral("EJERCICIO"), 2018},
        {QStringLiteral("PERIODO"), QStringLiteral("2T")},
        {QStringLiteral("C301"), 3},
        {QStringLiteral("C302"), 1000.0},
        {QStringLiteral("C303"), 100.0},
        {QStringLiteral("C304"), 150.0},
        {QStringLiteral("C305"), -50.0},
        {QStringLiteral("ES_COMPLEMENTARIA"), 1},
        {QStringLiteral("C402"), QStringLiteral("1150000000001")},
        {QStringLiteral("IBAN"), QStringLiteral("ES9121000418450200051332")},
    };
    LayoutWriter::Fields byName() const {
        // The lambda captures `this`, so the Values must outlive the compose call. A name missing
        // from the hash yields a default QVariant rather than an error.
        return [this](const QString& name) { return db::Value(fields.value(name)); };
    }
};

// A page's field at the 1-based position and length of its table.
QString at(const QString& page, int position, int length) {
    // Table positions are 1-based and QString::mid is 0-based: position 13, length 1 reads mid(12,
    // 1).
    return page.mid(position - 1, length);
}

TEST(ReturnComposerTest, TheLineHoldsTheTagsTheAuxBlockAndThePageAsTheTableSays) {
    const Values v;
    const QString line = returns::composeReturn(TDMM115::kModelo, TDMM115::kModelo.diseno(2018),
                                                QStringLiteral("2T"), v.byName());
    // 17 for the opening tag, 311 for the aux block, 500 for the page and 18 for the closing tag:
    // 17 + 311 + 500 + 18 = 846.
    ASSERT_EQ(line.size(), 846);
    EXPECT_TRUE(line.startsWith(QStringLiteral("<T115020182T0000>")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("</T115020182T0000>")));
    // The page starts right after the opening tag and the aux block, at offset 328.
    const QString page = line.mid(17 + 311, 500);
    const struct {
        int position;
        int length;
        const char* content;
    } fields[] = {
        {1, 12, "<T11501000> "},
        {13, 1, "N"},
        {14, 9, "B30123459"},
        {23, 22, "TALLERES DEL SEGURA SL"},
        {103, 4, "2018"},
        {107, 2, "2T"},
        {109, 15, "000000000000003"},
        {124, 17, "00000000000100000"},
        {141, 17, "00000000000010000"},
        {158, 17, "00000000000015000"},
        {175, 17, "N0000000000005000"},
        {192, 1, "X"},
        {193, 13, "1150000000001"},
        {489, 12, "</T11501000>"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(at(page, f.position, f.length), QString::fromLatin1(f.content)) << f.position;
    // The IBAN is set in the values, yet TIPO "N" must leave positions 206 to 239 blank.
    EXPECT_EQ(at(page, 206, 34), QString(34, u' ')) << "a negative declaration has no account";
}

TEST(ReturnComposerTest, AFieldThatDoesNotFitIsToldUnderItsPage) {
    Values v;
    // 1e15 euros is 1e17 cents, which needs 18 digits.
    v.fields[QStringLiteral("C302")] = 1e15; // 18 digits in cents, in a field of 17
    try {
        returns::composeReturn(TDMM115::kModelo, TDMM115::kModelo.diseno(2018),
                               QStringLiteral("2T"), v.byName());
        // Reached only if composing did not throw.
        FAIL() << "composed a figure that does not fit";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Longitud de la página 1 incorrecta"));
        // The text names only the page, so the detail is checked for the field at fault.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("02"))) << e.detail().toStdString();
    }
}

} // namespace
