// The client's draft of a return: its PDF read back as text finds the taxpayer, every box
// that holds something with its number and amount as the form shows it, the computed ones
// marked, the result and the kind of declaration in words, and the file written for it.
#include "PdfText.h"
#include "ReturnModuleTest.h"
#include "returns/periodic/Draft.h"
#include "returns/office/DraftCommand.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/office/QuarterClose.h"
#include "returns/periodic/TDMM111.h"
#include "returns/periodic/TDMM300.h"
#include "returns/periodic/TDMM310.h"
#include "util/UsageError.h"

#include <QRegularExpression>

namespace {

// A box's number followed by what it shows, as a line of the draft holds them.
void esperaCasilla(const QString& t, const char* numero, const QString& importe,
                   bool calculada = false) {
    const QRegularExpression casilla(QStringLiteral("(^|\\s)%1\\s+%2%3(\\s|$)")
                                         .arg(QLatin1String(numero),
                                              QRegularExpression::escape(importe),
                                              calculada ? QStringLiteral("\\s*\\*") : QString()),
                                     QRegularExpression::MultilineOption);
    EXPECT_TRUE(casilla.match(t).hasMatch())
        << "casilla " << numero << " " << importe.toStdString();
}

using Borrador111Test = ReturnModuleTest<TDMM111>;

TEST_F(Borrador111Test, EveryBoxThatHoldsSomethingWithItsNumberAndAmount) {
    choose(12, "2T");
    box("C3I01").setAsInteger(2);    // 01: employees, money
    box("C3I02").setAsFloat(1000.5); // 02
    box("C3I03").setAsFloat(150.25); // 03
    box("C3II01").setAsInteger(1);   // 07: professionals
    box("C3II02").setAsFloat(300);   // 08
    box("C3II03").setAsFloat(45);    // 09
    dm.QMaestro.post();
    const QString pdf = test.work.file(QStringLiteral("borrador111.pdf"));
    draft::escribe(dm, pdf);
    const QString t = pdfText(pdf);

    EXPECT_TRUE(t.contains(QStringLiteral("12345678Z")));
    EXPECT_TRUE(t.contains(QStringLiteral("GARCIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("MURCIA"))) << "the tax office";
    EXPECT_TRUE(t.contains(QStringLiteral("2T- segundo trimestre de 2018")));
    EXPECT_TRUE(t.contains(QStringLiteral("ordinaria")));
    esperaCasilla(t, "01", QStringLiteral("2"));
    esperaCasilla(t, "02", QStringLiteral("1.000,50"));
    esperaCasilla(t, "03", QStringLiteral("150,25"));
    esperaCasilla(t, "07", QStringLiteral("1"));
    esperaCasilla(t, "08", QStringLiteral("300,00"));
    esperaCasilla(t, "09", QStringLiteral("45,00"));
    esperaCasilla(t, "28", QStringLiteral("195,25"), true); // 03 + 09
    esperaCasilla(t, "30", QStringLiteral("195,25"), true); // 28 - 29
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Resultado \\(casilla 30\\)\\s+195,25"))
                    .match(t)
                    .hasMatch());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Tipo de declaración\\s+Domiciliacion del ingreso"))
            .match(t)
            .hasMatch())
        << "12 pays by direct debit";
    EXPECT_TRUE(t.contains(QStringLiteral("Sin fichero grabado para esta declaración")));

    // Once its file is written, the footer names it by its SHA-256.
    ASSERT_TRUE(PeriodicReturnFile(dm).GeneraFichero());
    draft::escribe(dm, pdf);
    const auto ultimo =
        history::ultima(test.main.Database, 12, QStringLiteral("111"), 2018, QStringLiteral("2T"));
    ASSERT_TRUE(ultimo);
    EXPECT_TRUE(pdfText(pdf).remove(u' ').contains(ultimo->sha256)) << pdfText(pdf).toStdString();
}

// The quarter close leaves one draft per taxpayer and model, named like the agency's copy.
TEST_F(Borrador111Test, TheQuarterCloseLeavesADraftBesideEachFile) {
    choose(12, "2T");
    box("C3I03").setAsFloat(80);
    dm.QMaestro.post();
    const QString carpeta = test.work.file(QStringLiteral("borradores"));
    QuarterClose cierre(test.main, {QStringLiteral("111")}, QStringLiteral("2T"), false);
    cierre.setBorrador(DraftCommand::enCarpeta(carpeta));
    const auto r = cierre.cierra(12);
    ASSERT_TRUE(r.front().error.isEmpty()) << r.front().error.toStdString();
    const QString pdf = carpeta + QStringLiteral("/GARCIA  DE LA FUENTE_2018_2T.111.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    esperaCasilla(pdfText(pdf), "03", QStringLiteral("80,00"));
}

TEST_F(Borrador111Test, TheCommandDraftsOnlyAStoredReturn) {
    choose(12, "1T");
    box("C3I03").setAsFloat(10);
    dm.QMaestro.post();
    const QString pdf = test.work.file(QStringLiteral("b.pdf"));
    EXPECT_EQ((DraftCommand{"111", 12, "1T", pdf}.run(test.main)), 0);
    esperaCasilla(pdfText(pdf), "03", QStringLiteral("10,00"));
    EXPECT_EQ((DraftCommand{"111", 12, "3T", pdf}.run(test.main)), 1);
    EXPECT_TRUE(test.prompts.log().last().contains(
        QStringLiteral("No hay modelo 111 del contribuyente 12 para el periodo 3T que mostrar")));

    const auto parse = [](std::initializer_list<const char*> a) {
        QStringList l;
        for (const char* s : a)
            l << QString::fromLatin1(s);
        return DraftCommand::parse(l);
    };
    const DraftCommand c = parse({"303", "--contribuyente", "7", "--periodo", "2t"});
    EXPECT_EQ(c.periodo, QStringLiteral("2T"));
    EXPECT_TRUE(c.pdf.isEmpty());
    for (auto malo : {std::initializer_list<const char*>{"999", "--contribuyente", "7"},
                      {"303", "--contribuyente", "7"},
                      {"303", "--contribuyente", "7", "--periodo", "13"},
                      {"390", "--contribuyente", "7", "--periodo", "1T"}})
        EXPECT_THROW(parse(malo), tributra::UsageError);
}

// A print file has no copy in the agency's folder, and its draft is named all the same as
// the return's, never ".pdf" alone, which a second draft would write over.
using Borrador310Test = ReturnModuleTest<TDMM310>;

TEST_F(Borrador310Test, ADraftOfAPrintFileIsNamedAfterTheReturn) {
    choose(12, "1");
    EXPECT_TRUE(PeriodicReturnFile(dm).nombreCopia().isEmpty());
    EXPECT_EQ(draft::nombre(dm), QStringLiteral("GARCIA  DE LA FUENTE_2018_1T.310.pdf"));
}

using Borrador303Test = ReturnModuleTest<TDMM300>;

// A long model runs over pages, each headed by the taxpayer, model and period.
TEST_F(Borrador303Test, EveryBoxThatHoldsSomethingOverPagesWithTheirHeading) {
    choose(12, "1T");
    box("C301").setAsFloat(1000); // 01 base at 21 %
    box("C328").setAsFloat(500);  // 28
    box("C329").setAsFloat(105);  // 29
    box("C359").setAsFloat(2500); // 59 intra-community deliveries
    dm.QMaestro.post();
    const QString pdf = test.work.file(QStringLiteral("borrador303.pdf"));
    draft::escribe(dm, pdf);
    const QString t = pdfText(pdf);

    esperaCasilla(t, "01", QStringLiteral("1.000,00"));
    esperaCasilla(t, "02", QStringLiteral("21,00"));
    esperaCasilla(t, "03", QStringLiteral("210,00"), true);
    esperaCasilla(t, "27", QStringLiteral("210,00"), true);
    esperaCasilla(t, "28", QStringLiteral("500,00"));
    esperaCasilla(t, "29", QStringLiteral("105,00"));
    esperaCasilla(t, "45", QStringLiteral("105,00"), true);
    esperaCasilla(t, "46", QStringLiteral("105,00"), true);
    esperaCasilla(t, "59", QStringLiteral("2.500,00"));
    esperaCasilla(t, "64", QStringLiteral("105,00"), true);
    esperaCasilla(t, "65", QStringLiteral("100,00"));
    esperaCasilla(t, "66", QStringLiteral("105,00"), true);
    esperaCasilla(t, "69", QStringLiteral("105,00"), true);
    esperaCasilla(t, "71", QStringLiteral("105,00"), true);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Tipo de declaración\\s+A ingresar"))
                    .match(t)
                    .hasMatch());
    const int paginas = int(t.count(QStringLiteral("Borrador · Modelo 303 · 1T- primer trimestre "
                                                   "de 2018")));
    EXPECT_GE(paginas, 2);
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
}

} // namespace
