// The digital deposit file: one line of XML in the registry program's code page, key by
// key in the questionnaire's order, the equity keys worked out from the books, and an
// earlier file never lost by a transfer that does not finish.
#include "../returns/M111Fixture.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "accounts/DepositCommand.h"
#include "accounts/TDMDepositoXML.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "util/Error.h"
#include "util/Win1252.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Taxpayer 12 has every sheet, accents in its texts, amounts with none, one or two decimals
// and an average staff with three; 13 has the identification only, with markup characters in
// its name, and a balance sheet of zeros, as saved before a capture.
const QString kAccounts = QStringLiteral(R"(
UPDATE T_CONTRIBUYENTES SET FIRMANTE = 'José Ramón Muñoz' WHERE CONTRIBUYENTE = 12;
INSERT INTO IDENTIFICACION (EMPRESA, DEPOSITO, DESCRIPCION, NIF, SA, SL, OTRAS, NOMBRESOCIAL,
    DOMISOCIAL, MUNICIPIO, IDPROVINCIA, CODPOSTAL, TELEFONO, CNAE, ACTIVIDAD, FIJO, FIJO_ANT,
    NOFIJO, NOFIJO_ANT, FECHA_CIERRE, MICROEMPRESA)
VALUES (12, 'CUENTAS', 'Depósito 2017', 'B30123456', 0, 1, ' Coop. agrícola',
    'Compañía Eléctrica Ñandú', ' Calle Ávila, 3 ', 'Águilas', 8, '08001', '968111222', '3514',
    'Distribución de energía', 12, 10.5, 0, 2.375, '2017-06-30', 1);
INSERT INTO BALANCE (EMPRESA, C11100, C10000) VALUES (12, 1500.75, 1500.75);
INSERT INTO PyG (EMPRESA, C40100, C40400, C49500, C401009, C495009)
VALUES (12, 1534.5, -300, 1234.5, 12, 0.004);
INSERT INTO SOLICITUD (EMPRESA, TOMO, FOLIO, HOJA, PRESENTADOR, DNI, DOMICILIO, CODPOSTAL,
    MUNICIPIO, IDPROVINCIA, TELEFONO, FAX, EMAIL)
VALUES (12, 1234, 56, 7890, 'María Pérez Núñez', '23456789D', ' Plaza Mayor, 1 ', '30001',
    'Murcia', 30, '968000111', '968000222', 'maria@example.com');
INSERT INTO IDENTIFICACION (EMPRESA, DEPOSITO, DESCRIPCION, NIF, SA, SL, NOMBRESOCIAL, DOMISOCIAL,
    FECHA_CIERRE)
VALUES (13, '', 'Cuentas <2017> & más', 'B30000001', 1, 1, 'Talleres Sánchez & Hijos <SL>',
    'Mayor, 5 < 7', '2017-12-31');
INSERT INTO BALANCE (EMPRESA, C11100) VALUES (13, 0);
)");

// What 13 lacks for the registry, the request with none of its details.
const QString kSheets13 = QStringLiteral(R"(
UPDATE BALANCE SET C11100 = 10, C10000 = 10 WHERE EMPRESA = 13;
INSERT INTO PyG (EMPRESA, C49500) VALUES (13, -5);
INSERT INTO SOLICITUD (EMPRESA, TOMO, FOLIO, HOJA, IDPROVINCIA) VALUES (13, 0, 0, 0, 0);
)");

// The file as the registry program reads it.
struct Deposit {
    // Filled only from a declaration with the prefix "xsi" on the Esquema root. It stays empty
    // when the root declares none, so the comparison in the first test fails.
    QString xsi;        // the root's xsi namespace
    // Each child of Cabecera is stored as its element name, "=", and its text, so one list
    // comparison checks names, values and their order together.
    QStringList header; // "Element=text", in order
    QStringList keys;   // "code=value", in order
};

// Failures are recorded with ADD_FAILURE and EXPECT rather than thrown. A malformed file still
// yields whatever was read, so the caller's list comparisons show the difference.
Deposit parse(const QByteArray& bytes) {
    Deposit d;
    // The file declares utf-8 but is written in Windows-1252. Decoding here and giving the reader
    // a string rather than bytes keeps that declaration from deciding how accented letters are
    // read.
    const QString text = util::fromWin1252(bytes);
    QXmlStreamReader xml(text);
    // A wrong or unreadable root gives back an empty Deposit, so every later expectation on it
    // fails instead of the test crashing.
    if (!xml.readNextStartElement() || xml.name() != u"Esquema") {
        ADD_FAILURE() << "no Esquema root: " << xml.errorString().toStdString();
        return d;
    }
    // namespaceDeclarations belongs to the current start element, so only declarations on Esquema
    // itself are seen.
    for (const QXmlStreamNamespaceDeclaration& ns : xml.namespaceDeclarations())
        if (ns.prefix() == u"xsi")
            d.xsi = ns.namespaceUri().toString();
    // Walks the root's children; readNextStartElement returns false on reaching </Esquema>.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Cabecera") {
            // readElementText leaves the reader on each child's end tag, so the next call moves to
            // the following sibling and stops at </Cabecera>.
            while (xml.readNextStartElement())
                d.header << xml.name().toString() + u'=' + xml.readElementText();
        } else if (xml.name() == u"Claves") {
            // Every child of Claves must be a Clave. A wrong name is reported, but its children
            // are still read as a key.
            while (xml.readNextStartElement()) {
                EXPECT_TRUE(xml.name() == u"Clave") << xml.name().toString().toStdString();
                // Records the child names in order, so a missing, repeated or swapped Codigo or
                // Valor shows up below.
                QStringList children;
                QString code, value;
                // Any child not named Codigo writes into value, so a stray element overwrites the
                // value; the children check below still catches it.
                while (xml.readNextStartElement()) {
                    const QString name = xml.name().toString();
                    children << name;
                    (name == QLatin1String("Codigo") ? code : value) = xml.readElementText();
                }
                // The count names the position: "after 3" means the fourth Clave was malformed.
                EXPECT_EQ(children, (QStringList{"Codigo", "Valor"})) << "after " << d.keys.size();
                // A code must be non-empty and all digits: "1010" passes, while "" or "10a" fails.
                EXPECT_TRUE(!code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
                    return c.isDigit();
                })) << code.toStdString();
                // Stored even when malformed, so the list keeps its length and later keys stay at
                // their expected positions.
                d.keys << code + u'=' + value;
            }
        } else {
            // Unknown root children are reported and skipped whole, so their inner elements are
            // never taken for header or keys.
            ADD_FAILURE() << "unexpected " << xml.name().toString().toStdString();
            xml.skipCurrentElement();
        }
    }
    // Reading on past the root makes content after </Esquema> surface as a reader error in the
    // check below.
    while (!xml.atEnd())
        xml.readNext();
    // characterOffset counts characters of the decoded text, not bytes of the file.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at "
                                 << xml.characterOffset();
    return d;
}

// The keys that follow the signatory's: the statement of changes in equity.
QStringList equityKeys(const QStringList& keys) {
    // The "=" in the prefix makes this an exact match on code 8091001, so a longer code such as
    // 80910010 is not taken for it.
    const auto signatory = std::find_if(keys.begin(), keys.end(),
                                        [](const QString& k) { return k.startsWith(u"8091001="); });
    // Without a signatory key, the one-item list "no signatory" makes the caller's comparison fail
    // with a readable value instead of matching an empty list.
    return signatory == keys.end() ? QStringList{"no signatory"}
                                   : QStringList(signatory + 1, keys.end());
}

// Each test gets its own copy of the taxpayer data with kAccounts applied, an empty temporary
// folder as the deposit folder, and the data module under test.
class DepositoTest : public ::testing::Test {
protected:
    // Every deposit in these tests lands in the temporary folder, so checks on emptiness and
    // layout see only what GeneraDeposito wrote.
    void SetUp() override { test.main.DirectorioDeposito = d2.path(); }

    // Taxpayer 12's DEPOSITO is 'CUENTAS', so its file goes in a subfolder of that name. Taxpayer
    // 13's is empty, and its file sits directly in the folder.
    QString file12() const { return d2.file(QStringLiteral("CUENTAS/Deposito.Xml")); }
    // Runs kSheets13 one statement at a time, since execute takes one statement. SkipEmptyParts
    // drops the empty piece after the last ';'.
    void sheets13() {
        for (const QString& sql : kSheets13.trimmed().split(u';', Qt::SkipEmptyParts))
            execute(sql);
    }
    // commitRetaining makes each change visible to the data module's later reads while keeping
    // TLocal usable for the next statement.
    void execute(const QString& sql) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(sql.trimmed());
        s.execute();
        test.main.TLocal.commitRetaining();
    }

    // Members are built in declaration order, so test exists before dm receives test.main.
    TestMain test{kTaxpayers + kAccounts};
    TempDir d2;
    TDMDepositoXML dm{test.main};
};

TEST_F(DepositoTest, TheDocumentIsOneLineWithEveryKeyInTheQuestionnairesOrder) {
    // ASSERT stops the test if no file was made, rather than reading a missing file.
    ASSERT_TRUE(dm.GeneraDeposito(12));
    const QByteArray bytes = readBytes(file12());

    // The declaration is pinned exactly, with no space between it and the root element.
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="utf-8"?><Esquema )"));
    EXPECT_TRUE(bytes.endsWith("</Claves></Esquema>\r\n"));
    // One LF and one CR: the whole document is a single line ended by CRLF.
    EXPECT_EQ(bytes.count('\n'), 1);
    EXPECT_EQ(bytes.count('\r'), 1);
    // No whitespace between elements; the first key follows the header directly.
    EXPECT_TRUE(bytes.contains("</Cabecera><Claves><Clave><Codigo>1010</Codigo><Valor>B30123456"
                               "</Valor></Clave><Clave>"));
    EXPECT_TRUE(bytes.contains(
        util::toWin1252(QStringLiteral("<RazonSocial>Compañía Eléctrica Ñandú</RazonSocial>"))))
        << "the registry program reads its own code page whatever the declaration says";

    const Deposit d = parse(bytes);
    EXPECT_EQ(d.xsi, QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    // The header keeps every accent. Key 1020 below drops the accents on vowels but keeps Ñ:
    // "Compañía Eléctrica Ñandú" becomes "Compañia Electrica Ñandu".
    EXPECT_EQ(d.header, (QStringList{"CIF=B30123456", "RazonSocial=Compañía Eléctrica Ñandú",
                                     "Descripcion=Depósito 2017", "TipoCuestionario=Pymes",
                                     "IdiomaCuestionario=Castellano", "MemoriaNormalizada=False",
                                     "Ejercicio=2017"}));
    // Not S.A.: no 1011. The other form only trimmed, its accent kept. No accounting
    // database: no equity keys after the signatory.
    const QStringList expected{
        "1010=B30123456", "1012=1", "1013=Coop. agrícola", "1020=Compañia Electrica Ñandu",
        "1022=Calle Ávila, 3", "1023=Águilas", "1024=08001", "1025=8", "1031=968111222",
        "2009=Distribucion de energia", "2001=3514", "4001=12", "4002=0", "40019=10.5",
        "40029=2.375", "1102=01.01.2017", "11021=2017", "11022=1", "11023=1", "110219=2016",
        "110229=1", "110239=1", "1101=30.06.2017", "11011=2017", "11012=06", "11013=30",
        "110119=2016", "110129=06", "110139=30", "1901=7", "1902=1", "11100=1500.75",
        "10000=1500.75",
        // 0.004 in 2016's result has no cents: no key.
        "40100=1534.5", "40400=-300", "49500=1234.5", "401009=12", "8099000=1", "8009050=1",
        "8081001=29023", "8081002=1234", "8081003=56", "8081004=7890", "8081201=Maria Perez Nuñez",
        "8081202=23456789D", "8081203=Plaza Mayor, 1", "8081205=30001", "8081204=Murcia",
        "8081206=30", "8081208=968000111", "8081207=968000222", "8081209=maria@example.com",
        "8091001=Jose Ramon Muñoz"};
    // Comparing the whole list checks presence and order together. FIJO_ANT 10.5 and NOFIJO_ANT
    // 2.375 keep their decimals as 40019 and 40029, and 1534.5 has no trailing zero.
    EXPECT_EQ(d.keys, expected);
}

// A deposit without what the registry needs is no deposit: nothing is written, and the user
// is told what is missing.
TEST_F(DepositoTest, ADepositWithoutItsStatementsOrRequestIsRefusedNamingThem) {
    // Taxpayer 13's balance holds only zeros, so it counts as missing together with the results
    // and the request. After C11100 is set, the second message names only the other two.
    EXPECT_FALSE(dm.GeneraDeposito(13));
    execute(QStringLiteral("UPDATE BALANCE SET C11100 = 216700.84 WHERE EMPRESA = 13"));
    EXPECT_FALSE(dm.GeneraDeposito(13));
    EXPECT_EQ(
        test.prompts.log(),
        (QStringList{"error: No se crea el depósito de Talleres Sánchez & Hijos <SL>: faltan el "
                     "balance, la cuenta de pérdidas y ganancias y la solicitud de depósito.",
                     "error: No se crea el depósito de Talleres Sánchez & Hijos <SL>: faltan la "
                     "cuenta de pérdidas y ganancias y la solicitud de depósito."}));
    // A refusal creates neither the file nor its folder.
    EXPECT_TRUE(QDir(d2.path()).isEmpty()) << "not even a folder";

    ASSERT_TRUE(dm.GeneraDeposito(12));
    // The confirmation ends with the written file's path in native separators.
    EXPECT_EQ(dm.creado(), QStringLiteral("Deposito creado con éxito\nEn : ") +
                               QDir::toNativeSeparators(file12()));
}

// The taxpayer's texts carry &, < and >, which must come out as legal XML.
TEST_F(DepositoTest, MissingDetailsLeaveEmptyValuesAndMarkupIsEscaped) {
    // Adds the balance, results and an empty request, so the deposit is accepted.
    sheets13();
    ASSERT_TRUE(dm.GeneraDeposito(13));
    // An empty DEPOSITO puts the file at the top of the deposit folder.
    const QByteArray bytes = readBytes(d2.file(QStringLiteral("Deposito.Xml")));
    // & and < are escaped, while > is left as it is, which XML text allows; the test pins that
    // exact form.
    EXPECT_TRUE(bytes.contains(util::toWin1252(
        QStringLiteral("<RazonSocial>Talleres Sánchez &amp; Hijos &lt;SL></RazonSocial>"))));
    EXPECT_TRUE(bytes.contains(
        util::toWin1252(QStringLiteral("<Descripcion>Cuentas &lt;2017> &amp; más</Descripcion>"))));
    // Key 1020 is escaped the same way with its accent dropped; being pure ASCII, it is searched
    // for without conversion.
    EXPECT_TRUE(
        bytes.contains("<Codigo>1020</Codigo><Valor>Talleres Sanchez &amp; Hijos &lt;SL></Valor>"));

    const Deposit d = parse(bytes);
    // Once parsed, the entities read back as the original characters.
    EXPECT_TRUE(d.header.contains(QStringLiteral("RazonSocial=Talleres Sánchez & Hijos <SL>")));
    // Both SA and SL set give 1011 and 1012; a missing CODPOSTAL gives an empty 1024, and a
    // missing IDPROVINCIA gives 1025=0.
    for (const char* key : {"1011=1", "1012=1", "1020=Talleres Sanchez & Hijos <SL>",
                            "1022=Mayor, 5 < 7", "1024=", "1025=0", "1101=31.12.2017"})
        EXPECT_TRUE(d.keys.contains(QString::fromUtf8(key))) << key;
    // OTRAS is absent from 13's row, so no 1013 key is written.
    EXPECT_FALSE(std::any_of(d.keys.begin(), d.keys.end(), [](const QString& k) {
        return k.startsWith(u"1013=");
    })) << "no other legal form";

    // A request with none of its details, no signatory.
    const qsizetype micro = d.keys.indexOf(QStringLiteral("1902=0"));
    // ASSERT guards the slicing below against a missing index of -1.
    ASSERT_GE(micro, 0);
    // The three skipped keys after 1902 are 13's sheets from kSheets13: 11100=10, 10000=10 and
    // 49500=-5. Zero request fields keep 0, empty ones give empty values, and 13 has no signatory,
    // so no equity keys follow 8091001.
    EXPECT_EQ(d.keys.mid(micro + 1).mid(3),
              (QStringList{"8099000=1", "8009050=1", "8081001=29023", "8081002=0", "8081003=0",
                           "8081004=0", "8081201=", "8081202=", "8081203=", "8081205=", "8081204=",
                           "8081206=0", "8081208=", "8081207=", "8081209=", "8091001="}));
}

// CUENTAS/Documentos exists beforehand with a file in it, to show an existing folder is reused.
TEST_F(DepositoTest, TheFileGoesIntoTheDepositFolderWithItsFourDocumentFolders) {
    const QString cuentas = d2.file(QStringLiteral("CUENTAS"));
    ASSERT_TRUE(QDir().mkpath(cuentas + QStringLiteral("/Documentos")));
    writeBytes(cuentas + QStringLiteral("/Documentos/escritura.pdf"), QByteArray("pdf"));

    ASSERT_TRUE(dm.GeneraDeposito(12));
    sheets13();
    // Taxpayer 13's empty DEPOSITO builds the same layout at the top of the deposit folder.
    ASSERT_TRUE(dm.GeneraDeposito(13)) << "an empty name: straight into the working folder";

    // Sorted by QDir::Name: "Deposito.Xml" comes before "Documentos", and each plain name before
    // its " TMP" twin.
    const QStringList layout{"Deposito.Xml", "Documentos", "Documentos TMP", "Otros Documentos",
                             "Otros Documentos TMP"};
    const auto entries = [](const QString& path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(entries(cuentas), layout);
    // CUENTAS sorts ahead of "Deposito.Xml", so the top folder lists it first and then its own
    // layout.
    EXPECT_EQ(entries(d2.path()), QStringList{"CUENTAS"} + layout);
    // Only Deposito.Xml is a file; the four other entries must be directories.
    for (const QString& folder : {cuentas, d2.path()})
        for (const QString& name : layout)
            EXPECT_EQ(QFileInfo(folder + u'/' + name).isDir(), name != layout.first())
                << name.toStdString();
    EXPECT_EQ(readBytes(cuentas + QStringLiteral("/Documentos/escritura.pdf")), QByteArray("pdf"))
        << "a folder already there keeps what it holds";
}

// Taxpayer 99 has no IDENTIFICACION row.
TEST_F(DepositoTest, ATaxpayerWithoutIdentificationWritesNothing) {
    EXPECT_FALSE(dm.GeneraDeposito(99));
    ASSERT_EQ(test.prompts.log().size(), 1);
    // Only the end of the message is checked; its prefix is not pinned.
    EXPECT_TRUE(test.prompts.log().first().endsWith(u": No Existen datos de la empresa"))
        << test.prompts.log().first().toStdString();
    EXPECT_TRUE(QDir(d2.path()).isEmpty()) << "not even a folder";
}

TEST_F(DepositoTest, AnEarlierFileIsReplacedOnlyWhenTheUserAgrees) {
    ASSERT_TRUE(dm.GeneraDeposito(12));
    const QByteArray first = readBytes(file12());
    // Contents that differ from any generated file, so each check can tell which one is on disk.
    const QByteArray earlier("de otra transferencia\r\n");
    writeBytes(file12(), earlier);

    // Declining the question makes GeneraDeposito return false and leaves the earlier bytes
    // unchanged.
    test.prompts.answer(false);
    EXPECT_FALSE(dm.GeneraDeposito(12));
    EXPECT_EQ(readBytes(file12()), earlier);
    ASSERT_EQ(test.prompts.log().size(), 1);
    EXPECT_TRUE(test.prompts.log().first().endsWith(
        QStringLiteral(": Fichero Deposito.Xml ya existe. ¿Desea reemplazarlo?")))
        << test.prompts.log().first().toStdString();

    test.prompts.answer(true);
    EXPECT_TRUE(dm.GeneraDeposito(12));
    // Regenerating from the same data gives back exactly the first file's bytes.
    EXPECT_EQ(readBytes(file12()), first);

    writeBytes(file12(), earlier);
    // A true second argument replaces without asking, so the log keeps only the two earlier
    // questions.
    EXPECT_TRUE(dm.GeneraDeposito(12, true));
    EXPECT_EQ(readBytes(file12()), first);
    EXPECT_EQ(test.prompts.log().size(), 2) << "replacing by request asks nothing";
}

// D2's working directory must be there: none chosen, or one that does not exist, is refused
// by the window and by the command line, and nothing is written anywhere.
TEST_F(DepositoTest, AMissingWorkingDirectoryIsRefusedAndNamed) {
    // A path inside the temporary folder that was never created.
    const QString falta = d2.file(QStringLiteral("no/existe"));
    test.main.DirectorioDeposito.clear();
    EXPECT_FALSE(dm.GeneraDeposito(12));
    test.main.DirectorioDeposito = falta;
    EXPECT_FALSE(dm.GeneraDeposito(12));
    // The command line reports the same message as the window and ends with exit code 1.
    EXPECT_EQ(DepositCommand::parse({"--contribuyente", "12", "--carpeta", falta}).run(test.main),
              1);
    const QString noExiste =
        QStringLiteral("error: No existe el directorio de trabajo D2_2017 %1. Créelo o elija otro.")
            .arg(QDir::toNativeSeparators(falta));
    EXPECT_EQ(test.prompts.log(),
              (QStringList{"error: Es obligatorio definir el directorio de trabajo D2_2017",
                           noExiste, noExiste}));
    // Nothing was created in the deposit folder, and the check below shows no CUENTAS in the
    // current directory either.
    EXPECT_TRUE(QDir(d2.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("CUENTAS"))) << "nothing in the work folder";
}

// One journal line, summed by the stored procedure in booksScript.
struct Entry {
    int company;
    int year;
    int period;
    const char* account;
    double debit;
    double credit;
};

// One accounting company per way the equity can move; the test points both exercises at
// one of them. Company 99 stands for damaged books: its balances fail.
const Entry kJournal[] = {
    // 1: capital only, raised in 2017; no result in either year.
    {1, 2016, 0, "10000000", 0, 3000},
    {1, 2017, 0, "10000000", 0, 3000},
    {1, 2017, 5, "10000000", 0, 1000},

    // 2: every amount moves. 118 and 130 are equity too, but none of these keys'.
    {2, 2016, 0, "10000000", 0, 3000},
    {2, 2016, 0, "11200000", 0, 400},
    {2, 2016, 0, "12000000", 0, 100},
    {2, 2016, 0, "12900000", 0, 200},
    {2, 2016, 0, "11800000", 0, 77},
    {2, 2016, 4, "12900000", 200, 0},
    {2, 2016, 4, "11200000", 0, 200},
    {2, 2016, 13, "12900000", 0, 900},
    {2, 2017, 0, "10000000", 0, 3000},
    {2, 2017, 0, "11200000", 0, 600},
    {2, 2017, 0, "12000000", 0, 100},
    {2, 2017, 0, "12900000", 0, 900},
    {2, 2017, 0, "13000000", 0, 999},
    {2, 2017, 5, "12900000", 900, 0},
    {2, 2017, 5, "11300000", 0, 900},
    {2, 2017, 6, "10000000", 0, 2000},
    {2, 2017, 13, "12900000", 0, 1250.5},

    // 3: a loss carried into 2017 and offset against reserves; no capital.
    {3, 2017, 0, "12900000", 300, 0},
    {3, 2017, 0, "11300000", 0, 300},
    {3, 2017, 7, "12900000", 0, 300},
    {3, 2017, 7, "11300000", 300, 0},

    // 4: 2016 opens with a profit taken to reserves; 2017 opens at 0 and closes in loss.
    {4, 2016, 0, "12900000", 0, 50},
    {4, 2016, 6, "12900000", 50, 0},
    {4, 2016, 6, "11900000", 0, 50},
    {4, 2017, 0, "11900000", 0, 50},
    {4, 2017, 13, "12900000", 75.25, 0},
};

// Builds the books: both exercises under one company, the journal, and a procedure returning
// debit, credit and their difference for accounts starting with a prefix over a range of periods.
// For company 1, prefix "100", 2017 and periods 0 to 13, that gives 0, 4000 and -4000. Company 99
// always raises E_CONTABILIDAD.
QString booksScript() {
    QString script = QStringLiteral(R"(
CREATE TABLE T_PARAMETROS (EJERCICIO INTEGER, EMPRESA INTEGER);
INSERT INTO T_PARAMETROS VALUES (2016, 1);
INSERT INTO T_PARAMETROS VALUES (2017, 1);
CREATE TABLE T_APUNTES (EMPRESA INTEGER, EJERCICIO INTEGER, PERIODO SMALLINT,
    SUBCUENTA VARCHAR(8), DEBE DOUBLE PRECISION, HABER DOUBLE PRECISION);
CREATE EXCEPTION E_CONTABILIDAD 'Contabilidad corrupta';
SET TERM ^ ;
CREATE PROCEDURE pa_saldos_acumula (EMPRESA INTEGER, EJERCICIO INTEGER, CUENTA VARCHAR(30),
    INICIO SMALLINT, FIN SMALLINT)
RETURNS (DEBE DOUBLE PRECISION, HABER DOUBLE PRECISION, SALDO_EXTERNO DOUBLE PRECISION)
AS
BEGIN
    IF (EMPRESA = 99) THEN EXCEPTION E_CONTABILIDAD;
    SELECT COALESCE(SUM(DEBE), 0), COALESCE(SUM(HABER), 0) FROM T_APUNTES
        WHERE EMPRESA = :EMPRESA AND EJERCICIO = :EJERCICIO
          AND SUBCUENTA STARTING WITH :CUENTA AND PERIODO BETWEEN :INICIO AND :FIN
        INTO :DEBE, :HABER;
    SALDO_EXTERNO = DEBE - HABER;
    SUSPEND;
END ^
SET TERM ; ^
)");
    // arg without %L formats in the C locale, so 1250.5 becomes the literal 1250.50 with a point.
    for (const Entry& e : kJournal)
        script += QStringLiteral("INSERT INTO T_APUNTES VALUES (%1, %2, %3, '%4', %5, %6);\n")
                      .arg(e.company)
                      .arg(e.year)
                      .arg(e.period)
                      .arg(QLatin1String(e.account))
                      .arg(e.debit, 0, 'f', 2)
                      .arg(e.credit, 0, 'f', 2);
    return script;
}

// Links taxpayer 12 to a separate books database through FICHERO_CTBLE, so its deposit gains
// equity keys.
class DepositoEquityTest : public DepositoTest {
protected:
    void SetUp() override {
        DepositoTest::SetUp();
        // The books are kept closed between uses; keepBooksOf opens them only for its update.
        books.database().close();
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral(
            "update T_CONTRIBUYENTES set FICHERO_CTBLE = :f where CONTRIBUYENTE = 12"));
        s.setParam(QStringLiteral("f"), books.path());
        s.execute();
        test.main.TLocal.commit();
    }

    // Both exercises of the books kept under one accounting company.
    void keepBooksOf(int company) {
        db::Database& conta = books.database();
        conta.open();
        {
            db::Transaction t(conta);
            db::Statement s(conta, t);
            // No WHERE clause: both T_PARAMETROS rows, for 2016 and 2017, move to the chosen
            // company together.
            s.setSql(QStringLiteral("UPDATE T_PARAMETROS SET EMPRESA = :e"));
            s.setParam(QStringLiteral("e"), company);
            s.execute();
            t.commit();
        }
        conta.close();
    }

    // Built after the base members, so test.work already exists.
    TestDatabase books{test.work, booksScript(), QStringLiteral("conta.fdb")};
};

TEST_F(DepositoEquityTest, TheEquityKeysFollowTheCapitalReservesAndResultsOfBothYears) {
    struct Case {
        int company;
        const char* amounts; // A..H worked by hand from the journal above
        QStringList keys;
    };
    // One row per step of the statement: opening, capital, reserves and results, totals.
    // clang-format off
    const Case cases[] = {
        {1, "A 3000, B 4000, the rest 0",
         {"511019=3000", "514019=3000", "51101=3000", "51401=3000", "52501=4000",
          "511139=3000", "514139=3000", "528139=0", "51113=3000", "51413=3000", "52813=0",
          "52513=3000"}},
        {2, "A 3000, B 5000, C 500, D 200, E 700, F 900, G 1600, H 1250.5",
         {"511019=3000", "514019=3000", "51101=3000", "51401=3000", "52501=5000",
          "511049=500", "514049=500", "524049=200", "532049=200", "51104=700", "51404=700",
          "52404=900", "53204=900", "52504=1600",
          "511069=200", "514069=200", "524069=-200", "532069=-200",
          "528089=900", "51108=900", "51408=900", "52408=-900", "53208=-900",
          "52808=1250.5", "52508=1250.5",
          "511139=3700", "514139=3700", "528139=900", "51113=4600", "51413=4600",
          "52813=1250.5", "52513=5850.5"}},
        {3, "F -300, the rest 0: no capital is 0, not -0",
         {"511019=0", "514019=0", "51101=0", "51401=0", "52501=0",
          "52404=-300", "53204=-300",
          "528089=-300", "51108=-300", "51408=-300", "52408=300", "53208=300",
          "511139=0", "514139=0", "528139=-300", "51113=-300", "51413=-300", "52813=0",
          "52513=-300"}},
        {4, "D 50, E 50, G 50, H -75.25, the rest 0",
         {"511019=0", "514019=0", "51101=0", "51401=0", "52501=0",
          "524049=50", "532049=50", "51104=50", "51404=50", "52504=50",
          "511069=50", "514069=50", "524069=-50", "532069=-50",
          "52808=-75.25", "52508=-75.25",
          "511139=50", "514139=50", "528139=0", "51113=50", "51413=50", "52813=-75.25",
          "52513=-25.25"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each failure is labelled with the amounts of its case.
        SCOPED_TRACE(c.amounts);
        keepBooksOf(c.company);
        // A new data module per case, so each case starts from a fresh module.
        TDMDepositoXML deposit{test.main};
        // True replaces the previous case's file without a prompt.
        ASSERT_TRUE(deposit.GeneraDeposito(12, true));
        const Deposit d = parse(readBytes(file12()));
        // For company 1, the 2016 capital of 3000 opens both years (511019, 51101). The 2017
        // opening of 3000 plus the period-5 entry of 1000 gives 52501=4000.
        EXPECT_EQ(equityKeys(d.keys), c.keys);
        // Checks that the keys outside the equity statement are unchanged.
        EXPECT_TRUE(d.keys.contains(QStringLiteral("11100=1500.75"))) << "the rest as before";
    }
}

TEST_F(DepositoEquityTest, AnAccountingErrorLeavesNoFileAndTheEarlierOneUntouched) {
    // The procedure raises for company 99, so reading the balances fails.
    keepBooksOf(99);
    // The error propagates out of GeneraDeposito, and no file is left behind.
    EXPECT_THROW(dm.GeneraDeposito(12), tributra::Error);
    EXPECT_FALSE(QFile::exists(file12()));

    const QByteArray earlier("de otra transferencia\r\n");
    ASSERT_TRUE(QDir().mkpath(d2.file(QStringLiteral("CUENTAS"))));
    writeBytes(file12(), earlier);
    // Even when replacing by request, a failed generation leaves the earlier file exactly as it
    // was.
    EXPECT_THROW(dm.GeneraDeposito(12, true), tributra::Error);
    EXPECT_EQ(readBytes(file12()), earlier);
}

} // namespace
