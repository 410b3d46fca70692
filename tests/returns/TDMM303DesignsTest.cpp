// Model 303 in the agency's designs after 2018, read against the agency's own tables
// (designs/303-2019.txt, 303-2020.txt, as published): the frame carries the return's year,
// every page its length and constants, every box where the agency puts it, every reserved
// field blank; the year chooses the design, and what a year leaves to compensate reaches the
// next one.
#include "AgencyDesign.h"
#include "FileBytes.h"
#include "ReturnModuleTest.h"
#include "returns/FileCheck.h"
#include "returns/FileReading.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM300.h"
#include "util/Cents.h"
#include "util/Error.h"

#include <memory>

namespace {

// What the agency's table asks of a box's content: cents zero-filled, an "N" first when
// negative where it allows a sign; a rate in hundredths.
QString expected(const AgencyField& f, double value) {
    const qint64 cents = util::cents(value);
    if (cents < 0 && f.type == u"N")
        return u'N' + QString::number(-cents).rightJustified(f.length - 1, u'0');
    return QString::number(cents).rightJustified(f.length, u'0');
}

class TDMM303DesignsTest : public ReturnModuleTest<TDMM300> {
protected:
    // A module of `year`, in the design named `diseno` (empty: the year's).
    std::unique_ptr<TDMM300> of(int year, const char* diseno = "") {
        test.main.setEjercicio(year);
        auto module = std::make_unique<TDMM300>(
            test.main, *diseno ? TDMM300::kModelo.disenoLlamado(QLatin1String(diseno)) : nullptr);
        module->DataModuleCreate();
        return module;
    }
};

TEST_F(TDMM303DesignsTest, EachDesignWritesItsPagesAsTheAgencysTableSays) {
    struct Case {
        const char* table;
        int year;
        const char* diseno;
    };
    for (const Case& c : {Case{"303-2019.txt", 2019, "2019"},
                          {"303-2020.txt", 2020, ""},
                          {"303-2020.txt", 2019, ""}}) {
        SCOPED_TRACE(c.table + std::string(" ") + std::to_string(c.year));
        const std::map<QString, AgencySheet> agency = agencyDesign(c.table);
        const std::unique_ptr<TDMM300> dm = of(c.year, c.diseno);
        EXPECT_EQ(dm->diseno().nombre, c.year == 2020 || !*c.diseno ? u"2020" : u"2019");
        dm->AbreDeclaracion(12, QStringLiteral("2T"));
        // Every box the record holds a different amount, so that two swapped ones show.
        int n = 0;
        for (const char* page : {"01", "03"})
            for (const AgencyField& f : agency.at(QLatin1String(page)).fields)
                if (const auto box = f.box(); box && f.length == 17)
                    if (const layout::Row* row = dm->diseno().casilla(*box))
                        if (db::Field* field = dm->QMaestro.findField(QLatin1String(row->source));
                            field && !field->readOnly())
                            field->setAsFloat(1000 + 37.25 * ++n);
        const QString text = QString::fromLatin1(dm->Fichero());
        const QString periodo = QStringLiteral("%1").arg(c.year) + QStringLiteral("2T");
        EXPECT_TRUE(text.startsWith(QStringLiteral("<T3030") + periodo + QStringLiteral("0000>")))
            << text.left(20).toStdString();
        EXPECT_TRUE(
            text.endsWith(QStringLiteral("</T3030") + periodo + QStringLiteral("0000>\r\n")));

        qsizetype at = agency.at(QStringLiteral("00")).length; // the tag and the AUX block
        for (const char* page : {"01", "03"}) {
            SCOPED_TRACE(page);
            const AgencySheet& sheet = agency.at(QLatin1String(page));
            const QString written = text.mid(at, sheet.length);
            at += sheet.length;
            EXPECT_TRUE(written.startsWith(QStringLiteral("<T303") + QLatin1String(page) +
                                           QStringLiteral("000>")));
            for (const AgencyField& f : sheet.fields) {
                const QString content = written.mid(f.position - 1, f.length);
                const QString where = QStringLiteral("%1 at %2").arg(f.description).arg(f.position);
                if (const auto constant = f.constant(); constant && !f.box())
                    EXPECT_EQ(content, *constant) << where.toStdString();
                else if (f.reserved() && f.type == u"An")
                    EXPECT_EQ(content, QString(f.length, u' ')) << where.toStdString();
                else if (const auto box = f.box()) {
                    const layout::Row* row = dm->diseno().casilla(*box);
                    const db::Field* field =
                        row ? dm->QMaestro.findField(QLatin1String(row->source)) : nullptr;
                    EXPECT_EQ(content, expected(f, field ? field->asFloat() : 0))
                        << where.toStdString();
                }
            }
            if (QLatin1String(page) == u"01")
                EXPECT_EQ(written.mid(102, 6), periodo) << "the year and period of the return";
        }
        EXPECT_EQ(at + 18 + 2, text.size()) << "pages 01 and 03, nothing else";

        const FileReading reading = readFile(dm->Fichero());
        ASSERT_TRUE(reading.design);
        // The 2019 design's pages are the 2020 one's: a file of 2019 reads as its year's.
        EXPECT_EQ(reading.design->nombre, u"2020") << "the viewer names the design";
        dm->QMaestro.cancel();
    }
}

// A year no design of the 303 serves is refused before anything is made; the year before
// leaves what it had to compensate to the first quarter of the next.
TEST_F(TDMM303DesignsTest, TheYearChoosesTheDesignAndTheLastQuarterCarriesToTheNextYear) {
    test.main.setEjercicio(2021);
    try {
        TDMM300 refused(test.main);
        ADD_FAILURE() << "a 303 of 2021 made";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("El modelo 303 no tiene diseño para el ejercicio 2021: "
                                           "el último que Tributra conoce es el de 2020"));
    }

    const std::unique_ptr<TDMM300> de2019 = of(2019);
    de2019->AbreDeclaracion(12, QStringLiteral("4T"));
    de2019->QMaestro.field(QStringLiteral("C329")).setAsFloat(800); // more deducted than accrued
    EXPECT_EQ(de2019->QMaestro.field(QStringLiteral("TIPO")).asString(), u"C");
    de2019->QMaestro.post();

    const std::unique_ptr<TDMM300> de2020 = of(2020);
    de2020->AbreDeclaracion(12, QStringLiteral("1T"));
    EXPECT_DOUBLE_EQ(de2020->QMaestro.field(QStringLiteral("C367")).asFloat(), 800);
    EXPECT_EQ(de2020->arrastre().nota(),
              QStringLiteral("Casilla 67 propuesta del periodo 4T de 2019: su resultado (casilla "
                             "71) fue -800,00 a compensar. Puede cambiarla."));
}

} // namespace
