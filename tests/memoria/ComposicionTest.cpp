// A taxpayer's notes composed from a memoria model, from the dialog's composition and from
// the command line; a memoria copied under a new number.
#include "MemoriaFixture.h"
#include "memoria/CopiaMemoria.h"
#include "memoria/MemoriaCommand.h"
#include "memoria/ObtenMemoria.h"
#include "richtext/Rtf.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Taxpayer 13 keeps other books: the balance of 57 is 900 there.
const QString kOtrosLibros = QString(kBooks).replace(QStringLiteral("(7, 'S', 13, '57', 400)"),
                                                     QStringLiteral("(7, 'S', 13, '57', 900)"));

class ComposicionTest : public MemoriaTest {
protected:
    // Taxpayer 13 is tied to the otros database, so its account 57 reads 900 where taxpayer 12's
    // reads 400. DataModuleCreate runs before the chapter is appended. Formula 3 is added while
    // chapter 3 is the current row, which is why guardado locates chapter 3 before it reads
    // QFormulas.
    void SetUp() override {
        MemoriaTest::SetUp();
        enlaza(13, otros);
        dm.DataModuleCreate();
        // Chapter 1 has no text yet; chapter 3, "Balance", names formula 3.
        dm.QCapitulos.append();
        dm.QCapitulos.field(QStringLiteral("CAPITULO")).setAsInteger(3);
        dm.QCapitulos.field(QStringLiteral("TITULO")).setAsString(QStringLiteral("Balance"));
        QTextDocument texto;
        QTextCursor(&texto).insertText(QStringLiteral("Total: [Formula 003]"));
        dm.QCapitulos.field(QStringLiteral("TEXTO")).setAsBytes(richtext::writeRtf(texto));
        dm.QCapitulos.post();
        formula(dm, 3, QStringLiteral("S13:57"));
    }
    // Fails the test unless the file parses as Intact RTF, then returns only its plain text, so
    // the assertions compare words and amounts and never formatting.
    static QString texto(const QString& fichero) {
        QFile f(fichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichero.toStdString();
        QTextDocument d;
        EXPECT_EQ(richtext::readRtf(f.readAll(), d), richtext::RtfStatus::Intact);
        return d.toPlainText();
    }
    // Lists the memoria*.txt files in the current folder, so a test can check that exactly one
    // composition, or none, was left behind.
    QStringList composiciones() const {
        return QDir::current().entryList({QStringLiteral("memoria*.txt")}, QDir::Files);
    }
    // QFormulas is closed and reopened so IMPORTE comes from the database, as RecalculaMemoria or
    // the command wrote it, and not from the row already loaded.
    double guardado(int formula = 3) {
        EXPECT_TRUE(dm.QCapitulos.locate(QStringLiteral("CAPITULO"), {3}));
        dm.QFormulas.close(); // what the command stored
        dm.QFormulas.open();
        EXPECT_TRUE(dm.QFormulas.locate(QStringLiteral("FORMULA"), {formula}));
        return dm.QFormulas.field(QStringLiteral("IMPORTE")).asFloat();
    }

    // Declared before dm, so the second database exists by the time dm is built and SetUp links
    // it.
    TestDatabase otros{test.work, kOtrosLibros, QStringLiteral("otros.fdb")};
    TDMMemorias dm{test.main};
};

// The line under each heading: 10 blanks, matching the heading's indent, then 40 asterisks.
const QString kAsteriscos = QString(10, u' ') + QString(40, u'*');

// With headings each chapter gets "          N Title", the asterisk line, then its text. Chapter 1
// has no text, so its asterisks run straight into chapter 3's heading.
TEST_F(ComposicionTest, TheChaptersFollowEachOtherUnderTheirHeadings) {
    dm.setContribuyente(12);
    // Recalculating first stores taxpayer 12's 400 in formula 3, and the composition prints that
    // stored amount.
    ASSERT_TRUE(RecalculaMemoria(dm, 1, {}));
    const QString fichero = ComposicionTest::texto(ComponMemoria(dm, 1, true));
    EXPECT_EQ(fichero, QStringLiteral("          1 INMOVILIZADO\n") + kAsteriscos +
                           QStringLiteral("\n          3 Balance\n") + kAsteriscos +
                           QStringLiteral("\nTotal:        400,00"));
}

// Another taxpayer's books give other amounts, stored with the formulas; a second composition
// replaces the first.
TEST_F(ComposicionTest, TheAmountsAreTheChosenTaxpayersAndTheLastCompositionStays) {
    dm.setContribuyente(12);
    ASSERT_TRUE(RecalculaMemoria(dm, 1, {}));
    // The first call has headings, the second none. Both return the same path, memoria001.txt,
    // named from memoria 1 and not from the taxpayer, so the second overwrites the first and only
    // the headless "Total: 900,00" remains.
    const QString primera = ComponMemoria(dm, 1, true);
    dm.setContribuyente(13);
    ASSERT_TRUE(RecalculaMemoria(dm, 1, {}));
    const QString segunda = ComponMemoria(dm, 1, false);
    EXPECT_EQ(primera, segunda);
    EXPECT_EQ(QFileInfo(segunda).fileName(), QStringLiteral("memoria001.txt"));
    EXPECT_EQ(composiciones(), QStringList{QStringLiteral("memoria001.txt")});
    EXPECT_EQ(texto(segunda), QStringLiteral("Total:        900,00"));
    EXPECT_DOUBLE_EQ(guardado(), 900);

    // Without readable books the last amounts stay.
    dm.setContribuyente(99);
    // Taxpayer 99 has no books, so RecalculaMemoria returns false without throwing and formula 3
    // keeps 900. A memoria number that is not there throws instead.
    EXPECT_FALSE(RecalculaMemoria(dm, 1, {}));
    EXPECT_DOUBLE_EQ(guardado(), 900);
    EXPECT_THROW(RecalculaMemoria(dm, 5, {}), tributra::Error) << "no memoria 5";
}

// "[nota]" is bracketed but is not a "[Formula NNN]" placeholder. ComponMemoria throws and leaves
// no memoria*.txt behind.
TEST_F(ComposicionTest, AChapterWithABracketThatIsNoPlaceholderStopsTheComposition) {
    ASSERT_TRUE(dm.QCapitulos.locate(QStringLiteral("CAPITULO"), {1}));
    QTextDocument roto;
    QTextCursor(&roto).insertText(QStringLiteral("Véase [nota]"));
    dm.QCapitulos.edit();
    dm.QCapitulos.field(QStringLiteral("TEXTO")).setAsBytes(richtext::writeRtf(roto));
    dm.QCapitulos.post();
    EXPECT_THROW(ComponMemoria(dm, 1, false), tributra::Error);
    EXPECT_TRUE(composiciones().isEmpty());
}

// --cabeceras and --pdf are optional. With taxpayer 13 the run returns 0, writes a file starting
// "%PDF" and leaves memoria001.txt ending in 900.
TEST_F(ComposicionTest, TheCommandLineComposesAndPrintsOnlyWithTheTaxpayersBooks) {
    const QString pdf = QDir::current().filePath(QStringLiteral("notas.pdf"));
    MemoriaCommand orden = MemoriaCommand::parse(
        {QStringLiteral("--memoria"), QStringLiteral("1"), QStringLiteral("--contribuyente"),
         QStringLiteral("13"), QStringLiteral("--cabeceras"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(orden.run(test.main), 0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_TRUE(
        texto(QStringLiteral("memoria001.txt")).endsWith(QStringLiteral("Total:        900,00")));
    // Removed so that the next check shows whether the failing run writes a composition of its
    // own.
    QFile::remove(QStringLiteral("memoria001.txt"));

    // For taxpayer 99 the run returns 1, composes nothing and reports "No se ha calculado" through
    // the prompts.
    orden.contribuyente = 99; // no books
    EXPECT_EQ(orden.run(test.main), 1);
    EXPECT_TRUE(composiciones().isEmpty()) << "no notes with another taxpayer's figures";
    EXPECT_TRUE(test.prompts.log().join(u'\n').contains(QStringLiteral("No se ha calculado")));

    // Each of these fails to parse with UsageError: no --contribuyente, no --memoria, a memoria
    // that is not a number, or a word left over.
    for (const QStringList& mal :
         {QStringList{QStringLiteral("--memoria"), QStringLiteral("1")},
          QStringList{QStringLiteral("--contribuyente"), QStringLiteral("12")},
          QStringList{QStringLiteral("--memoria"), QStringLiteral("uno"),
                      QStringLiteral("--contribuyente"), QStringLiteral("12")},
          QStringList{QStringLiteral("--memoria"), QStringLiteral("1"),
                      QStringLiteral("--contribuyente"), QStringLiteral("12"),
                      QStringLiteral("de_mas")}})
        EXPECT_THROW(MemoriaCommand::parse(mal), tributra::UsageError)
            << mal.join(u' ').toStdString();
}

// Nobody answers at a terminal: a manual formula keeps its stored amount, and the command
// says which ones did.
TEST_F(ComposicionTest, TheCommandLineNamesTheManualFormulasThatKeptTheirAmount) {
    // Formula 4 has no syntax, so it is manual, with 1234.5 stored. At the command line nothing is
    // asked. The single message ends by listing chapter, formula, title and the amount with
    // thousands separated, "1.234,50".
    formula(dm, 4, QVariant(), 1234.5);
    dm.QFormulas.edit();
    dm.QFormulas.field(QStringLiteral("TITULO")).setAsString(QStringLiteral("SOCIOS"));
    dm.QFormulas.post();
    const MemoriaCommand orden =
        MemoriaCommand::parse({QStringLiteral("--memoria"), QStringLiteral("1"),
                               QStringLiteral("--contribuyente"), QStringLiteral("12")});
    EXPECT_EQ(orden.run(test.main), 0);
    ASSERT_EQ(test.prompts.log().size(), 1);
    EXPECT_TRUE(test.prompts.log().first().endsWith(
        QStringLiteral("\nFormulas manuales con su importe guardado, sin preguntar:\n"
                       "Capítulo 3 Balance, formula 4 SOCIOS: 1.234,50")))
        << test.prompts.log().first().toStdString();
    EXPECT_DOUBLE_EQ(guardado(4), 1234.5);
}

// Memoria 1 is copied as number 4 titled COPIA. QMaestro is reopened to see what CopiaMemoria
// wrote through test.main. Both chapters, 1 and 3, come along, and chapter 3 keeps its one formula
// with the same syntax.
TEST_F(ComposicionTest, ACopyTakesEveryChapterAndFormulaUnderItsNewNumber) {
    CopiaMemoria(test.main, 1, 4, QStringLiteral("COPIA"));
    dm.QMaestro.close();
    dm.QMaestro.open();
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("MEMORIA"), {4}));
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("TITULO")).asString(), QStringLiteral("COPIA"));
    EXPECT_EQ(dm.QCapitulos.recordCount(), 2);
    ASSERT_TRUE(dm.QCapitulos.locate(QStringLiteral("CAPITULO"), {3}));
    EXPECT_EQ(dm.QFormulas.recordCount(), 1);
    EXPECT_EQ(dm.QFormulas.field(QStringLiteral("SINTAXIS")).asString(), QStringLiteral("S13:57"));

    // A number taken or a memoria that is not there: an error, and nothing half copied.
    EXPECT_THROW(CopiaMemoria(test.main, 1, 4, QStringLiteral("OTRA")), tributra::Error);
    // Copying onto 4 again, where the number is taken, or from 9, which is absent, throws. After
    // reopening there is no memoria 5, and memoria 4 still has the title COPIA.
    EXPECT_THROW(CopiaMemoria(test.main, 9, 5, QStringLiteral("OTRA")), tributra::Error);
    dm.QMaestro.close();
    dm.QMaestro.open();
    EXPECT_FALSE(dm.QMaestro.locate(QStringLiteral("MEMORIA"), {5}));
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("MEMORIA"), {4}));
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("TITULO")).asString(), QStringLiteral("COPIA"));
}

} // namespace
