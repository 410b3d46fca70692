/*
 * Exercises the demonstration office end to end. The office is built in a temporary folder, its
 * settings folder becomes TRIBUTRA_WINDIR and the current directory, and the real data modules are
 * then driven for taxpayers 1 to 3. gtest builds a fresh DemonstrationOffice for each test. Each
 * test captures returns from the books and cross-checks them against direct queries, other returns
 * or the annual accounts. Most tests end by requiring the FakePrompts log to be empty.
 */
#include "taxpayers/Demonstration.h"
#include "FakePrompts.h"
#include "QtPrinters.h"
#include "ScopedCurrentDir.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "accounts/StatementLine.h"
#include "accounts/TDMBalance.h"
#include "accounts/TDMPyG.h"
#include "config/TDMMain.h"
#include "framework/TDMBase.h"
#include "memoria/MemoriaEjemplo.h"
#include "memoria/SustituyeFormulas.h"
#include "memoria/TDMMemorias.h"
#include "returns/FileViewer.h"
#include "returns/informative/TDMM180.h"
#include "returns/informative/TDMM190.h"
#include "returns/informative/TDMM340.h"
#include "returns/informative/TDMM347.h"
#include "returns/informative/TDMM349.h"
#include "returns/periodic/TDMM111.h"
#include "returns/periodic/TDMM115.h"
#include "returns/periodic/TDMM130.h"
#include "returns/periodic/TDMM300.h"
#include "returns/periodic/TDMM390.h"
#include "richtext/Rtf.h"
#include "schema/TaxNumber.h"
#include "util/Cents.h"
#include "util/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The second build must leave the first build's office usable. The environment and current
// directory are then set before TDMMain is constructed, so main opens the demonstration's own
// settings and database.
TEST(Demonstration, StartsOnItsTaxpayersEachWithItsAccounting) {
    TempDir dir;
    const Demonstration demo(dir.file("demo"));
    demo.build();
    demo.build(); // a second run keeps what is there
    EXPECT_TRUE(QFileInfo(QDir(demo.driveFolder()).filePath(QStringLiteral("aeat"))).isDir())
        << "the agency's folder the returns copy into";

    ScopedEnv windir("TRIBUTRA_WINDIR", demo.settingsFolder().toLocal8Bit());
    ScopedCurrentDir current(demo.settingsFolder());
    FakePrompts prompts;
    TDMMain main(prompts);
    ASSERT_FALSE(main.terminating());
    TDMBase accounting(main);

    db::Statement q(main.Database, main.TLocal);
    q.setSql(QStringLiteral(
        "select CONTRIBUYENTE, TITULO from T_CONTRIBUYENTES order by CONTRIBUYENTE"));
    QStringList taxpayers;
    for (q.execute(); !q.eof(); q.next())
        taxpayers << q.field(1).asString();
    EXPECT_EQ(taxpayers.size(), 5);
    for (int number : {1, 2, 3}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(main.AbreContabilidad(number));
        EXPECT_EQ(accounting.EmpresaContable(2018), 3) << "the 2018 company of its accounting";
    }
    for (int number : {4, 5})
        EXPECT_FALSE(main.AbreContabilidad(number)) << "those without accounting";
    EXPECT_TRUE(prompts.log().isEmpty());
}

// Returns the built demonstration by value, so the fixture can build its office in a default
// member initialiser.
Demonstration built(const QString& folder) {
    Demonstration demo(folder);
    demo.build();
    return demo;
}

// A workstation on a freshly built demonstration office.
class DemonstrationOffice : public ::testing::Test {
protected:
    TempDir dir;
    // Members are initialised in declaration order: the office is built inside dir, then the
    // environment and current directory point at its settings folder, and only then is main
    // constructed. Moving main above these members would let it start before the settings exist.
    const Demonstration demo = built(dir.file("demo"));
    ScopedEnv windir{"TRIBUTRA_WINDIR", demo.settingsFolder().toLocal8Bit()};
    ScopedCurrentDir current{demo.settingsFolder()};
    FakePrompts prompts;
    TDMMain main{prompts};

    // The company's balance sheet of 2017 and 2016, captured from its books.
    void captura(TDMBalance& balance) {
        // Fixes company 1, then appends and posts an empty master row, so the capture has a record
        // to fill.
        balance.DataModuleCreate();
        balance.FijaEmpresa(1);
        balance.QMaestro.append();
        balance.QMaestro.post();
        ASSERT_TRUE(balance.CapturaContabilidad());
    }
};

// Every taxpayer with books settles each quarter's VAT; among them a quarter ends in a
// credit that the next one carries, and the company has intra-community and
// reverse-charge purchases.
TEST_F(DemonstrationOffice, ItsBooksGiveModel303RealQuarters) {
    TDMM300 dm(main);
    dm.DataModuleCreate();
    auto box = [&](const char* name) {
        return dm.QMaestro.field(QString::fromLatin1(name)).asFloat();
    };

    // carried counts quarters ending in a credit across all three taxpayers. The flags record
    // whether any quarter had intra-community (C311) or reverse-charge (C313) amounts.
    int carried = 0;
    bool intraCommunity = false, reverseCharge = false;
    for (int taxpayer : {1, 2, 3}) {
        // Reset for each taxpayer, so every taxpayer's first quarter expects nothing carried in
        // C367.
        double credit = 0;
        for (const char* quarter : {"1T", "2T", "3T", "4T"}) {
            SCOPED_TRACE(testing::Message() << taxpayer << ' ' << quarter);
            dm.QMaestro.append();
            dm.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(taxpayer);
            dm.QMaestro.field(QStringLiteral("PERIODO")).setAsString(QString::fromLatin1(quarter));
            ASSERT_TRUE(dm.CapturaContabilidad());
            EXPECT_GT(box("C327"), 0) << "VAT accrued";
            // The settled quotas stand beside the return's own rates (each invoice rounds
            // its quota, so a few cents apart).
            for (const auto& [base, rate, quota] : {std::tuple{"C301", "C302", "C303"},
                                                    {"C304", "C305", "C306"},
                                                    {"C307", "C308", "C309"}})
                EXPECT_NEAR(box(quota), box(base) * box(rate) / 100, 1.0) << quota;
            // The result is accrued minus deductible minus carried credit, for example 2100.00 −
            // 1500.00 − 120.50 = 479.50.
            EXPECT_NEAR(box("C371"), box("C327") - box("C345") - box("C367"), 0.005);
            EXPECT_NEAR(box("C367"), credit, 0.005) << "the previous quarter's credit";
            // A negative result becomes the next quarter's expected C367: C371 = −120.50 gives a
            // credit of 120.50. The sign is judged on the amount in cents, not on the raw float.
            credit = util::cents(box("C371")) < 0 ? -box("C371") : 0;
            if (credit > 0) {
                ++carried;
                EXPECT_EQ(dm.QMaestro.field(QStringLiteral("TIPO")).asString(),
                          QStringLiteral("C"));
            }
            intraCommunity = intraCommunity || box("C311") > 0;
            reverseCharge = reverseCharge || box("C313") > 0;
            // Cancelling discards the appended quarter, so each capture starts from a new unsaved
            // row.
            dm.QMaestro.cancel();
        }
    }
    EXPECT_GT(carried, 0);
    EXPECT_TRUE(intraCommunity);
    EXPECT_TRUE(reverseCharge);
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

} // namespace

// The self-employed person's books give model 130 the income, expenses and withholdings
// since 1 January, and the instalments already paid: each quarter deducts what the earlier
// ones declared.
TEST_F(DemonstrationOffice, ItsBooksGiveModel130TheYearsFiguresAndEarlierInstalments) {
    TDMM130 dm(main);
    dm.DataModuleCreate();
    auto box = [&](const char* name) {
        return dm.QMaestro.field(QString::fromLatin1(name)).asFloat();
    };

    // declared accumulates the C307 of the quarters posted so far, and income keeps the previous
    // quarter's C301. Both start at 0, so quarter 1 expects no earlier instalments.
    double declared = 0, income = 0;
    for (const char* quarter : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(quarter);
        dm.QMaestro.append();
        dm.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(2);
        dm.QMaestro.field(QStringLiteral("PERIODO")).setAsString(QString::fromLatin1(quarter));
        ASSERT_TRUE(dm.CapturaContabilidad());
        EXPECT_GT(box("C301"), income) << "income since 1 January grows";
        EXPECT_GT(box("C302"), 0);
        EXPECT_GT(box("C306"), 0) << "withholdings borne";
        EXPECT_NEAR(box("C305"), declared, 0.005) << "the earlier quarters' instalments";
        EXPECT_GT(box("C307"), 0);
        income = box("C301");
        declared += box("C307");
        // Posted rather than cancelled, because each later quarter's C305 must equal the sum of
        // the C307 of the quarters stored before it.
        dm.QMaestro.post();
    }
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

// The company's books give its annual accounts of 2017 and 2016 (each year its own
// accounting company): the balance sheet balances, the lines of a small company's chart
// have figures, and the profit carried to account 129 is the one the P&L shows.
TEST_F(DemonstrationOffice, ItsCompanysAccountsBalanceInBothYears) {
    TDMBalance balance(main);
    captura(balance);
    // The P&L is captured for the same company 1 as the balance sheet, so the two results can be
    // compared line by line.
    TDMPyG pyg(main);
    pyg.DataModuleCreate();
    pyg.FijaEmpresa(1);
    ASSERT_TRUE(pyg.CapturaContabilidad());

    // With previous false the column is 2017's, with true 2016's. Either module's master row can
    // be read this way.
    auto line = [](TDMBase& dm, const char* code, bool previous) {
        return dm.QMaestro.field(accounts::column(code, previous)).asFloat();
    };
    for (bool previous : {false, true}) {
        SCOPED_TRACE(previous ? "2016" : "2017");
        EXPECT_GT(line(balance, "10000", previous), 0);
        EXPECT_NEAR(line(balance, "10000", previous), line(balance, "30000", previous), 0.005)
            << "assets against equity and liabilities";
        for (const char* code : {"11200", "12200", "12382", "12390", "12700", "21110", "21300",
                                 "31220", "32320", "32582", "32590"})
            EXPECT_NE(line(balance, code, previous), 0) << code;
        for (const char* code : {"40100", "40400", "40600", "40700"})
            EXPECT_NE(line(pyg, code, previous), 0) << code;
        EXPECT_NEAR(line(balance, "21700", previous), line(pyg, "49500", previous), 0.005)
            << "the year's result";
    }
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

namespace {

// The sample memoria, in the demonstration as memoria 1.
void abreEjemplo(TDMMemorias& dm) {
    // Opens memoria 1 and stops the caller if it is not the sample memoria.
    dm.DataModuleCreate();
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("MEMORIA"), {1}));
    ASSERT_EQ(dm.QMaestro.field(QStringLiteral("TITULO")).asString(), MemoriaEjemplo::kTitulo);
}

// Each chapter's formulas by number, as calculated last.
std::map<int, std::map<int, double>> importes(TDMMemorias& dm) {
    std::map<int, std::map<int, double>> todos;
    for (dm.QCapitulos.first(); !dm.QCapitulos.eof(); dm.QCapitulos.next())
        for (dm.QFormulas.first(); !dm.QFormulas.eof(); dm.QFormulas.next())
            todos[dm.QCapitulos.field(QStringLiteral("CAPITULO")).asInteger()]
                 [dm.QFormulas.field(QStringLiteral("FORMULA")).asInteger()] =
                     dm.QFormulas.field(QStringLiteral("IMPORTE")).asFloat();
    return todos;
}

// The sample memoria: every chapter names exactly its own formulas, and calculated over the
// company's books its figures agree with the annual accounts.
TEST_F(DemonstrationOffice, ItsSampleMemoriaNamesExactlyEachChaptersFormulas) {
    TDMMemorias dm(main);
    abreEjemplo(dm);
    // Matches "[" through the next "]", or through the end of the text when unclosed. For "[1] y
    // [2" it finds "[1]" and "[2", so an unclosed placeholder shows up as a mismatch.
    const QRegularExpression corchete(QStringLiteral("\\[[^\\]]*\\]?"));
    int capitulos = 0;
    for (dm.QCapitulos.first(); !dm.QCapitulos.eof(); dm.QCapitulos.next()) {
        ++capitulos;
        SCOPED_TRACE(dm.QCapitulos.field(QStringLiteral("TITULO")).asString().toStdString());
        QTextDocument texto;
        ASSERT_EQ(richtext::readRtf(dm.QCapitulos.field(QStringLiteral("TEXTO")).asBytes(), texto),
                  richtext::RtfStatus::Intact);
        const QString plano = texto.toPlainText();
        EXPECT_GT(plano.size(), 200) << "a note an adviser can start from";
        // Multisets keep repeats, so a placeholder named twice, or a formula never named, makes
        // the comparison fail.
        std::multiset<QString> nombradas, formulas;
        for (const auto& m : corchete.globalMatch(plano))
            nombradas.insert(m.captured());
        for (dm.QFormulas.first(); !dm.QFormulas.eof(); dm.QFormulas.next())
            formulas.insert(
                TDMMemorias::Marcador(dm.QFormulas.field(QStringLiteral("FORMULA")).asInteger()));
        EXPECT_EQ(nombradas, formulas);
    }
    EXPECT_EQ(capitulos, 12);
}

// Over the company's 2017 books: the capital it was founded with, the result its profit and
// loss account shows, totals that add up, and the chapter's placeholders replaced by them.
TEST_F(DemonstrationOffice, ItsSampleMemoriaCalculatedForTheCompanyAgreesWithItsAccounts) {
    TDMBalance balance(main);
    captura(balance);
    TDMMemorias dm(main);
    abreEjemplo(dm);
    // The company's 2017 result, against which several chapters' formulas are checked.
    const double resultado = balance.QMaestro.field(accounts::column("21700", false)).asFloat();
    ASSERT_NE(resultado, 0);

    // Selects taxpayer 1 and the first chapter before calculating memoria 1.
    dm.setContribuyente(1);
    dm.QCapitulos.first();
    dm.CalculaMemoria(1, {}); // chapter 11's manual formula keeps its amount
    auto f = importes(dm);
    EXPECT_NEAR(f[3][1], resultado, 0.005);
    EXPECT_NEAR(f[3][2], resultado, 0.005);
    EXPECT_NEAR(f[8][1], 60000, 0.005) << "the capital";
    EXPECT_NEAR(f[8][3], resultado, 0.005);
    // Chapter 8's formula 4 must total formulas 1 to 3: capital, formula 2 and the result.
    EXPECT_NEAR(f[8][4], f[8][1] + f[8][2] + f[8][3], 0.005);
    EXPECT_GT(f[5][6], 0) << "furniture, equipment and a van";
    // Formula 10 must equal formula 2 plus formula 6 minus formula 9.
    EXPECT_NEAR(f[5][10], f[5][2] + f[5][6] - f[5][9], 0.005);
    EXPECT_GT(f[6][4], 0) << "the bank";
    EXPECT_GT(f[10][1], 0) << "the turnover";
    EXPECT_GT(f[10][3], 0) << "the wages";

    ASSERT_TRUE(dm.QCapitulos.locate(QStringLiteral("CAPITULO"), {8}));
    QTextDocument capitulo;
    ASSERT_EQ(richtext::readRtf(dm.QCapitulos.field(QStringLiteral("TEXTO")).asBytes(), capitulo),
              richtext::RtfStatus::Intact);
    // Replaces chapter 8's placeholders with TextoFormula's text. The capital must appear as
    // "60000,00" padded with leading spaces, and no "[" may be left.
    SustituyeFormulas(capitulo, [&](int n) { return dm.TextoFormula(n); });
    EXPECT_TRUE(capitulo.toPlainText().contains(QStringLiteral("     60000,00")));
    EXPECT_FALSE(capitulo.toPlainText().contains(u'['));
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

// The informative returns have something to declare: parties above the threshold both ways,
// the adviser billed exactly 3.005,06 left out, the landlord's premises, intra-community
// deliveries and acquisitions in more than one quarter, and a correction of last year.
TEST_F(DemonstrationOffice, ItsBooksGiveTheInformativeReturnsSomethingToDeclare) {
    TDMM347 m347(main);
    m347.DataModuleCreate();
    // The declarant is fixed and the master row posted before the capture fills it.
    m347.FijaDeclarante(1);
    m347.QMaestro.post();
    ASSERT_TRUE(m347.CapturaContabilidad());
    std::set<QString> claves;
    for (m347.QDeclarados.first(); !m347.QDeclarados.eof(); m347.QDeclarados.next()) {
        claves.insert(m347.QDeclarados.field(QStringLiteral("CLAVE")).asString());
        // Every declared party must be strictly above 300506 cents. The adviser's NIF, built by
        // cifOf from B and 3045678, must not be among them.
        EXPECT_GT(util::cents(m347.QDeclarados.field(QStringLiteral("IMPORTE")).asFloat()), 300506);
        EXPECT_NE(m347.QDeclarados.field(QStringLiteral("NIF")).asString(),
                  schema::cifOf(u'B', 3045678));
    }
    EXPECT_EQ(claves, (std::set<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    // Reads the captured working rows directly: the adviser is there at exactly 300506 cents, so
    // the threshold, not the capture, keeps it out.
    db::Statement justo(main.Database, main.TLocal);
    justo.setSql(QStringLiteral(
        "select IMPORTE from T_REGISTRO_IVA where DECLARANTE = 1 and NIF_DECLARADO = :NIF"));
    justo.setParam(QStringLiteral("NIF"), schema::cifOf(u'B', 3045678));
    justo.execute();
    ASSERT_FALSE(justo.eof()) << "the adviser was captured";
    EXPECT_EQ(util::cents(justo.field(0).asFloat()), 300506);
    justo.close();
    // The working rows add up to the register's invoices the declaration takes.
    justo.setSql(
        QStringLiteral("select sum(IMPORTE + IMPORTECC) from T_REGISTRO_IVA where DECLARANTE = 1"));
    justo.execute();
    const qint64 capturado = util::cents(justo.field(0).asFloat());
    justo.close();
    ASSERT_TRUE(main.AbreContabilidad(1));
    // Sums the 2018 register's bases and quotas outside the excluded combinations of TIPOREGISTRO
    // and TIPOIVA. The join to T_PARAMETROS restricts it to companies with 2018 parameters. Both
    // sides are compared in cents, within one cent.
    db::Statement registro(main.DBConta, main.TConta);
    registro.setSql(QStringLiteral(
        "select sum(BASE0+BASE1+BASE2+BASE3+IVA1+IVA2+IVA3+IVA_REC1+IVA_REC2+IVA_REC3) "
        "from T_REGISTRO_IVA r join T_PARAMETROS p on p.EMPRESA = r.EMPRESA and p.EJERCICIO = 2018 "
        "where r.EJERCICIO = 2018 and not ((TIPOREGISTRO = 'S' and TIPOIVA in ('2', '6')) or "
        "(TIPOREGISTRO = 'R' and TIPOIVA in ('5', '6')))"));
    registro.execute();
    EXPECT_NEAR(double(capturado), double(util::cents(registro.field(0).asFloat())), 1.0);
    registro.close();
    // The file is converted to Windows-1252 before viewFile checks it, and no faults may be
    // reported.
    EXPECT_EQ(viewFile(util::toWin1252(m347.ComponeFichero())).faults, 0);

    // Declarant 3 is expected to have exactly one premises, and its file must name the adviser.
    m347.FijaDeclarante(3);
    EXPECT_EQ(m347.QInmuebles.recordCount(), 1) << "the landlord's premises";
    EXPECT_TRUE(m347.ComponeFichero().contains(QStringLiteral("ASESORES REUNIDOS DEL TURIA SL")));

    TDMM349 m349(main);
    m349.DataModuleCreate();
    // Each quarter's keys go into a set first, so a key counts once per quarter however many
    // operations carry it.
    std::map<QString, int> trimestres; // by key, the quarters that have it
    for (const char* trimestre : {"1T", "2T", "3T", "4T"}) {
        SCOPED_TRACE(trimestre);
        m349.FijaDeclaracion(1, QString::fromLatin1(trimestre));
        m349.QMaestro.post();
        ASSERT_TRUE(m349.CapturaContabilidad());
        std::set<QString> operaciones;
        for (m349.QOperaciones.first(); !m349.QOperaciones.eof(); m349.QOperaciones.next())
            operaciones.insert(m349.QOperaciones.field(QStringLiteral("CLAVE")).asString());
        for (const QString& clave : operaciones)
            ++trimestres[clave];
    }
    EXPECT_GE(trimestres[QStringLiteral("E")], 2) << "deliveries";
    EXPECT_GE(trimestres[QStringLiteral("A")], 2) << "acquisitions";
    // Period "0A" is expected to hold exactly one correction. Its file must view without faults,
    // with one line for the correction record.
    m349.FijaDeclaracion(1, QStringLiteral("0A"));
    EXPECT_EQ(m349.QRectificaciones.recordCount(), 1) << "last year's correction";
    const FileView vista = viewFile(util::toWin1252(m349.ComponeFichero()));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de rectificación")).size(), 1);
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

} // namespace

namespace {

// Sums in cents. capturado stays true unless resumen sets it from a capture, because trimestres
// never touches it.
struct Totales {
    qint64 importe = 0;
    qint64 retenciones = 0;
    bool capturado = true;
};

// What a quarterly withholding return declared over the four quarters, in cents.
template <class Module>
Totales trimestres(TDMMain& main, int taxpayer, std::initializer_list<const char*> importes,
                   std::initializer_list<const char*> retenciones) {
    // Works for any module with QMaestro, DataModuleCreate and CapturaContabilidad. The listed
    // boxes of each quarter are added in cents, for example C3I02 and C3II02 both into importe.
    // Each quarter is then cancelled, so nothing is stored.
    Module dm(main);
    dm.DataModuleCreate();
    Totales t;
    for (const char* quarter : {"1T", "2T", "3T", "4T"}) {
        dm.QMaestro.append();
        dm.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(taxpayer);
        dm.QMaestro.field(QStringLiteral("PERIODO")).setAsString(QString::fromLatin1(quarter));
        EXPECT_TRUE(dm.CapturaContabilidad()) << quarter;
        for (const char* box : importes)
            t.importe += util::cents(dm.QMaestro.field(QLatin1String(box)).asFloat());
        for (const char* box : retenciones)
            t.retenciones += util::cents(dm.QMaestro.field(QLatin1String(box)).asFloat());
        dm.QMaestro.cancel();
    }
    return t;
}

// What a yearly summary captured for the taxpayer adds up to, in cents.
Totales resumen(WithholdingSummary& dm, int taxpayer, const char* importe,
                const char* retenciones) {
    // Fixes the withholder, posts the master row and captures. It then adds up the named columns
    // over every recipient.
    dm.FijaRetenedor(taxpayer);
    dm.QMaestro.post();
    Totales t;
    t.capturado = dm.CapturaContabilidad();
    for (dm.QPerceptores.first(); !dm.QPerceptores.eof(); dm.QPerceptores.next()) {
        t.importe += util::cents(dm.QPerceptores.field(QLatin1String(importe)).asFloat());
        t.retenciones += util::cents(dm.QPerceptores.field(QLatin1String(retenciones)).asFloat());
    }
    return t;
}

} // namespace

// The yearly summaries declare, recipient by recipient, what the four quarterly returns of
// the same books declared: model 190 the employees' and professionals' withholdings of
// model 111, model 180 the rents of model 115.
TEST_F(DemonstrationOffice, ItsYearlyWithholdingSummariesAddUpToItsQuarters) {
    for (int taxpayer : {1, 2, 3}) {
        SCOPED_TRACE(taxpayer);
        const Totales m111 =
            trimestres<TDMM111>(main, taxpayer, {"C3I02", "C3II02"}, {"C3I03", "C3II03"});
        TDMM190 m190(main);
        m190.DataModuleCreate();
        const Totales t190 = resumen(m190, taxpayer, "INTEGRA", "RETENCIONES");
        EXPECT_GT(m111.retenciones, 0);
        EXPECT_TRUE(t190.capturado);
        EXPECT_EQ(t190.importe, m111.importe);
        EXPECT_EQ(t190.retenciones, m111.retenciones);
        EXPECT_EQ(viewFile(util::toWin1252(m190.ComponeFichero())).faults, 0);

        const Totales m115 = trimestres<TDMM115>(main, taxpayer, {"C302"}, {"C303"});
        TDMM180 m180(main);
        m180.DataModuleCreate();
        const Totales t180 = resumen(m180, taxpayer, "BASE", "CUOTA");
        EXPECT_EQ(t180.importe, m115.importe);
        EXPECT_EQ(t180.retenciones, m115.retenciones);
        // The yearly capture must succeed exactly when the quarters declared some rent. A landlord
        // declares none, so its capture is expected to fail.
        EXPECT_EQ(t180.capturado, m115.importe != 0) << "a landlord pays no rent";
    }

    // The company's employees are key A, its professionals key G; an employee's family data,
    // typed after the capture, go into the record's personal block.
    TDMM190 m190(main);
    m190.DataModuleCreate();
    // A new module for taxpayer 1 with no capture. It expects the recipients stored by the loop's
    // capture.
    m190.FijaRetenedor(1);
    std::set<QString> claves;
    db::DataSet& p = m190.QPerceptores;
    for (p.first(); !p.eof(); p.next())
        claves.insert(p.field(QStringLiteral("CLAVE_PER")).asString());
    EXPECT_EQ(claves, (std::set<QString>{QStringLiteral("A"), QStringLiteral("G")}));
    // Locates an employee by name, then edits and posts the family data before the file is
    // composed.
    ASSERT_TRUE(p.locate(QStringLiteral("PERCEPTOR"), {QStringLiteral("SANCHEZ RUIZ MARIA")}));
    p.edit();
    p.field(QStringLiteral("NACIMIENTO")).setAsInteger(1985);
    p.field(QStringLiteral("SIT_FAMILIAR")).setAsString(QStringLiteral("2"));
    p.field(QStringLiteral("DES_MENOR3")).setAsInteger(1);
    p.field(QStringLiteral("DES_MENOR3_PE")).setAsInteger(1);
    p.post();
    const QString fichero = m190.ComponeFichero();
    // Finds the record line in the CRLF-separated file. value(0) gives an empty string if the name
    // is missing, which then fails both checks.
    const QString registro =
        fichero.split(QStringLiteral("\r\n")).filter(QStringLiteral("SANCHEZ RUIZ MARIA")).value(0);
    // The expected text is the values typed above, side by side: year 1985 then situation 2 at
    // offset 152, and the two under-three counts 1 and 1 at offset 222.
    EXPECT_EQ(registro.mid(152, 5), QStringLiteral("19852"));
    EXPECT_EQ(registro.mid(222, 2), QStringLiteral("11"));
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

// The yearly VAT summary of each taxpayer with books declares what its four quarterly
// returns declared: bases and quotas per rate, deductions and the result.
TEST_F(DemonstrationOffice, ItsYearlyVatSummaryAddsUpToItsQuarters) {
    // Box of model 303 and box of model 390 that declare the same.
    const std::pair<const char*, const char*> mismas[] = {
        {"C301", "C5"},  {"C303", "C6"},  {"C304", "C3"},  {"C306", "C4"},   {"C307", "C1"},
        {"C309", "C2"},  {"C316", "C601"}, {"C318", "C602"}, {"C319", "C599"}, {"C321", "C600"},
        {"C322", "C35"}, {"C324", "C36"}, {"C312", "C27"}, {"C313", "C28"},  {"C327", "C47"},
        {"C329", "C49"}, {"C345", "C64"}, {"C346", "C65"},
    };
    // Both modules are created once and reused for all three taxpayers. Every appended row is
    // cancelled, so each capture starts from a new row.
    TDMM300 m303(main);
    m303.DataModuleCreate();
    TDMM390 m390(main);
    m390.DataModuleCreate();
    for (int taxpayer : {1, 2, 3}) {
        SCOPED_TRACE(taxpayer);
        std::map<QString, qint64> trimestres;
        for (const char* quarter : {"1T", "2T", "3T", "4T"}) {
            m303.QMaestro.append();
            m303.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(taxpayer);
            m303.QMaestro.field(QStringLiteral("PERIODO")).setAsString(QString::fromLatin1(quarter));
            ASSERT_TRUE(m303.CapturaContabilidad());
            for (const auto& [de303, de390] : mismas)
                trimestres[QLatin1String(de303)] +=
                    util::cents(m303.QMaestro.field(QLatin1String(de303)).asFloat());
            m303.QMaestro.cancel();
        }
        m390.QMaestro.append();
        m390.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).setAsInteger(taxpayer);
        ASSERT_TRUE(m390.CapturaContabilidad());
        // Each model 390 box must equal, in cents, its paired model 303 box summed over the four
        // quarters.
        for (const auto& [de303, de390] : mismas)
            EXPECT_EQ(util::cents(m390.QMaestro.field(QLatin1String(de390)).asFloat()),
                      trimestres[QLatin1String(de303)])
                << de303 << " / " << de390;
        m390.QMaestro.cancel();
    }
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}

// Every month of every taxpayer's register declared in model 340: each book's lines carry,
// to the cent, the bases and quotas of that month's invoices.
TEST_F(DemonstrationOffice, ItsRegisterBooksDeclarationTakesEveryInvoiceOfTheMonth) {
    TDMM340 m340(main);
    m340.DataModuleCreate();
    TDMBase cuentas(main);
    for (int taxpayer : {1, 2, 3}) {
        ASSERT_TRUE(main.AbreContabilidad(taxpayer));
        // The taxpayer's 2018 accounting company, bound into the register query for every month.
        const int empresa = cuentas.EmpresaContable(2018);
        db::Statement registro(main.DBConta, main.TConta);
        registro.setSql(QStringLiteral(
            "select tiporegistro, sum(base0 + base1 + base2 + base3), sum(iva1 + iva2 + iva3) "
            "from t_registro_iva where empresa = :empresa and ejercicio = 2018 and "
            "extract(month from fecha) = :mes group by tiporegistro"));
        // The statement is closed before its parameters are bound again for each month.
        for (int mes = 1; mes <= 12; ++mes) {
            SCOPED_TRACE(testing::Message() << taxpayer << " " << mes);
            std::map<QString, std::pair<qint64, qint64>> libros;
            registro.close();
            registro.setParam(QStringLiteral("EMPRESA"), empresa);
            registro.setParam(QStringLiteral("MES"), mes);
            for (registro.execute(); !registro.eof(); registro.next())
                libros[registro.field(0).asString() == u"R" ? QStringLiteral("E")
                                                             : QStringLiteral("R")] = {
                    util::cents(registro.field(1).asFloat()),
                    util::cents(registro.field(2).asFloat())};
            registro.close();
            // Commits the accounting transaction after the read, before the capture runs.
            main.TConta.commit();

            m340.QMaestro.append();
            m340.QMaestro.field(QStringLiteral("DECLARANTE")).setAsInteger(taxpayer);
            // The period is the month as two digits, for example 3 becomes "03".
            m340.QMaestro.field(QStringLiteral("PERIODO"))
                .setAsString(QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0')));
            m340.QMaestro.post();
            // The capture must succeed exactly when the month has invoices in the register.
            EXPECT_EQ(m340.CapturaContabilidad(), !libros.empty());
            // Each book's BASE and CUOTA are summed in cents. A book with no invoices compares
            // against the {0, 0} that operator[] puts in the map.
            for (const auto& [libro, lineas] :
                 {std::pair{QStringLiteral("E"), &m340.QEmitidas},
                  std::pair{QStringLiteral("R"), &m340.QRecibidas}}) {
                qint64 bases = 0, cuotas = 0;
                for (lineas->first(); !lineas->eof(); lineas->next()) {
                    bases += util::cents(lineas->field(QStringLiteral("BASE")).asFloat());
                    cuotas += util::cents(lineas->field(QStringLiteral("CUOTA")).asFloat());
                }
                EXPECT_EQ(bases, libros[libro].first) << libro.toStdString();
                EXPECT_EQ(cuotas, libros[libro].second) << libro.toStdString();
            }
            EXPECT_EQ(viewFile(util::toWin1252(m340.ComponeFichero())).faults, 0);
            // Opens the taxpayer's accounting again before the next month's register query.
            ASSERT_TRUE(main.AbreContabilidad(taxpayer));
        }
    }
    EXPECT_TRUE(prompts.log().isEmpty()) << prompts.log().join(u'\n').toStdString();
}
