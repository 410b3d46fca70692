// The client's draft of a return written as records and model 347's letters to its parties:
// their PDFs read back as text find every declared party with its quarters and annual
// amount, the totals of the declarant record, one letter per party with its own figures,
// and a long list's headings on every page.
#include "FakePrompts.h"
#include "InformativeFixture.h"
#include "PdfText.h"
#include "ScopedCurrentDir.h"
#include "returns/RecordFileDraft.h"
#include "returns/informative/Letters347.h"
#include "returns/informative/TDMM347.h"
#include "returns/office/DraftCommand.h"
#include "returns/office/LettersCommand.h"
#include "taxpayers/Demonstration.h"
#include "util/Cents.h"
#include "util/Win1252.h"

#include <QRegularExpression>

namespace {

// An amount as the forms show it, "#,###,###,##0.00" with a decimal comma.
QString importe(double euros) {
    const qint64 c = util::cents(euros);
    QString entero = QString::number(std::abs(c) / 100);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    return (c < 0 ? QStringLiteral("-") : QString()) + entero + u',' +
           QStringLiteral("%1").arg(std::abs(c) % 100, 2, 10, QChar(u'0'));
}

// What a declared party's record holds, from its row.
struct Declarado {
    QString nif;
    QString nombre;
    QString clave;
    QString trimestres[4];
    QString total;
    qint64 centimos = 0;
};

std::vector<Declarado> declarados(db::DataSet& filas) {
    std::vector<Declarado> todos;
    for (filas.first(); !filas.eof(); filas.next()) {
        Declarado d;
        d.nif = filas.field(QStringLiteral("NIF")).asString().trimmed();
        d.nombre = filas.field(QStringLiteral("DECLARADO")).asString().trimmed();
        d.clave = filas.field(QStringLiteral("CLAVE")).asString();
        const char* const trimestres[] = {"PRIMERO", "SEGUNDO", "TERCERO", "CUARTO"};
        for (int t = 0; t < 4; ++t)
            d.trimestres[t] = importe(filas.field(QLatin1String(trimestres[t])).asFloat());
        d.total = importe(filas.field(QStringLiteral("IMPORTE")).asFloat());
        d.centimos = util::cents(filas.field(QStringLiteral("IMPORTE")).asFloat());
        todos.push_back(d);
    }
    return todos;
}

// A party's row of the draft: its number, key, four quarters and total on one line.
bool enUnaLinea(const QString& texto, const Declarado& d) {
    const auto e = [](const QString& s) { return QRegularExpression::escape(s); };
    // The year's total, then what was received in cash, the property and the cash basis.
    return QRegularExpression(QStringLiteral("(^|\\s)%1\\s.*\\s%2\\s+%3\\s+%4\\s+%5\\s+%6\\s+%7"
                                             "(\\s+[0-9.]+,[0-9]{2}){3}\\s*$")
                                  .arg(e(d.nif), e(d.clave), e(d.trimestres[0]),
                                       e(d.trimestres[1]), e(d.trimestres[2]),
                                       e(d.trimestres[3]), e(d.total)),
                              QRegularExpression::MultilineOption)
        .match(texto)
        .hasMatch();
}

QStringList paginas(const QString& texto) {
    QStringList todas = texto.split(u'\f');
    while (!todas.isEmpty() && todas.last().trimmed().isEmpty())
        todas.removeLast();
    return todas;
}

Demonstration construida(const QString& carpeta) {
    Demonstration demo(carpeta);
    demo.build();
    return demo;
}

// The demonstration office, its company's 347 captured from its books.
class Demostracion347 : public ::testing::Test {
protected:
    void SetUp() override {
        m347.DataModuleCreate();
        m347.FijaDeclarante(1);
        m347.QMaestro.post();
        ASSERT_TRUE(m347.CapturaContabilidad());
        partes = declarados(m347.QDeclarados);
        ASSERT_GE(partes.size(), 2u);
    }

    TempDir dir;
    const Demonstration demo = construida(dir.file("demo"));
    ScopedEnv windir{"TRIBUTRA_WINDIR", demo.settingsFolder().toLocal8Bit()};
    ScopedCurrentDir current{demo.settingsFolder()};
    FakePrompts prompts;
    TDMMain main{prompts};
    TDMM347 m347{main};
    std::vector<Declarado> partes;
};

TEST_F(Demostracion347, TheDraftListsEveryPartyWithItsQuartersAndTheDeclarantsTotals) {
    const QString pdf = dir.file("borrador347.pdf");
    draft::escribe(main.Database, m347, pdf);
    const QString t = pdfText(pdf);

    EXPECT_TRUE(t.contains(QStringLiteral("B30123459"))) << "the declarant";
    EXPECT_TRUE(t.contains(QStringLiteral("TALLERES DEL SEGURA SL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ejercicio 2018")));
    EXPECT_TRUE(t.contains(QStringLiteral("ordinaria")));
    qint64 suma = 0;
    for (const Declarado& d : partes) {
        EXPECT_TRUE(enUnaLinea(t, d)) << d.nif.toStdString() << " " << d.total.toStdString();
        EXPECT_TRUE(t.contains(d.nombre.left(20))) << d.nombre.toStdString();
        suma += d.centimos;
    }
    // The declarant record's count and sum of the annual amounts, under the total column.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total \\(%1\\)\\s.*\\s%2\\s*$")
                                       .arg(partes.size())
                                       .arg(QRegularExpression::escape(importe(double(suma) / 100))),
                                   QRegularExpression::MultilineOption)
                    .match(t)
                    .hasMatch())
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Sin fichero grabado para esta declaración")));
}

TEST_F(Demostracion347, OneLetterAPageForEachDeclaredPartyWithItsOwnAmounts) {
    const QString pdf = dir.file("cartas347.pdf");
    ASSERT_EQ(letters347::escribe(m347, pdf), int(partes.size()));
    const QStringList hojas = paginas(pdfText(pdf));
    ASSERT_EQ(hojas.size(), qsizetype(partes.size()));
    const char* const trimestres[] = {"Primer trimestre", "Segundo trimestre", "Tercer trimestre",
                                      "Cuarto trimestre"};
    for (size_t i = 0; i < partes.size(); ++i) {
        const Declarado& d = partes[i];
        const QString& hoja = hojas[qsizetype(i)];
        SCOPED_TRACE(d.nif.toStdString());
        EXPECT_TRUE(hoja.contains(d.nif));
        EXPECT_TRUE(hoja.contains(QStringLiteral("TALLERES DEL SEGURA SL")));
        const auto cifra = [&](const QString& titulo, const QString& valor) {
            return QRegularExpression(QStringLiteral("%1\\s+%2 €").arg(titulo,
                                                                     QRegularExpression::escape(valor)))
                .match(hoja)
                .hasMatch();
        };
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(cifra(QLatin1String(trimestres[q]), d.trimestres[q])) << hoja.toStdString();
        EXPECT_TRUE(cifra(QStringLiteral("Total del ejercicio"), d.total));
    }
}

class Borrador347Test : public InformativeTest<TDMM347> {
protected:
    // `n` parties typed for taxpayer 12, the i-th with i euros in its second quarter.
    void declara(int n) {
        execute(QStringLiteral(
            "insert into T_MOD347 (DECLARANTE, EJERCICIO, PERSONA, FIRMANTE, CARGO, TIPO, "
            "PRESENTACION) "
            "values (12, 2018, 'ANA GARCIA', 'ANA GARCIA', 'ADMINISTRADORA', 0, '2')"));
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral(
            "insert into T_MOD347_DEC (DECLARANTE, EJERCICIO, ORDEN, NIF, REPRESENTANTE, "
            "DECLARADO, "
            "PROVINCIA, CLAVE, IMPORTE, TIPO_OPERACION, RECIBOMETALICO, RECIBOTRANSMISIONES, "
            "EJERCICIOMETALICO, PRIMERO, SEGUNDO, TERCERO, CUARTO, TI_PRIMERO, TI_SEGUNDO, "
            "TI_TERCERO, TI_CUARTO, CC, SP, BV, IMPORTECC) values (12, 2018, :ORDEN, :NIF, 0, "
            ":DECLARADO, '30', 'A', :IMPORTE, 0, 0, 0, 0, 0, :SEGUNDO, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0)"));
        for (int i = 1; i <= n; ++i) {
            s.setParam(QStringLiteral("ORDEN"), i);
            s.setParam(QStringLiteral("NIF"), QStringLiteral("B%1").arg(i, 8, 10, QChar(u'0')));
            s.setParam(QStringLiteral("DECLARADO"),
                       QStringLiteral("PROVEEDOR %1").arg(i, 3, 10, QChar(u'0')));
            s.setParam(QStringLiteral("IMPORTE"), double(i));
            s.setParam(QStringLiteral("SEGUNDO"), double(i));
            s.execute();
        }
        test.main.TLocal.commit();
    }
};

// A list over three pages or more: each page keeps the draft's heading, each page of the
// list its column headings, and every party is on exactly one page.
TEST_F(Borrador347Test, ALongListKeepsItsHeadingsOnEveryPage) {
    const int n = 150;
    declara(n);
    const QString pdf = test.work.file(QStringLiteral("largo.pdf"));
    ASSERT_EQ((DraftCommand{"347", 12, {}, pdf}.run(test.main)), 0)
        << test.prompts.log().join(u'\n').toStdString();
    const QString t = pdfText(pdf);
    const QStringList hojas = paginas(t);
    const QRegularExpression columnas(
        QStringLiteral("NIF\\s+Declarado\\s+Prov\\.\\s+País\\s+Clave\\s+1T\\s+2T\\s+3T\\s+4T\\s+"
                       "Total\\s+Metálico\\s+Inmuebles\\s+Criterio de caja"));
    int conDeclarados = 0;
    for (qsizetype i = 0; i < hojas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(hojas[i].contains(QStringLiteral("Borrador · Modelo 347 · Ejercicio 2018")));
        EXPECT_TRUE(hojas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(hojas.size())));
        if (!hojas[i].contains(QStringLiteral("PROVEEDOR")))
            continue;
        ++conDeclarados;
        EXPECT_TRUE(columnas.match(hojas[i]).hasMatch()) << hojas[i].toStdString();
    }
    EXPECT_GE(conDeclarados, 3);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(t.count(QStringLiteral("B%1").arg(i, 8, 10, QChar(u'0'))), 1) << i;
    // 1 + 2 + ... + 150 euros.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Total \\(150\\)\\s.*\\s11\\.325,00\\s*$"),
                                   QRegularExpression::MultilineOption)
                    .match(t)
                    .hasMatch());
}

// The office's own letter in its working folder, written with a Windows editor, takes the
// place of the one that comes with the program; a field it misspells stops the letters.
// A draft shows a stored return: of one nobody prepared it says so, writes no PDF and
// stores nothing.
TEST_F(Borrador347Test, ADraftOfAReturnNobodyPreparedIsRefusedAndNothingIsStored) {
    const struct {
        const char* modelo;
        const char* periodo;
        const char* tabla;
        const char* clave;
    } kCasos[] = {
        {"347", "", "T_MOD347", "DECLARANTE"},     {"349", "1T", "T_MOD349", "DECLARANTE"},
        {"190", "", "T_MOD190_RET", "RETENEDOR"}, {"180", "", "T_MOD180_RET", "RETENEDOR"},
        {"340", "03", "T_MOD340", "DECLARANTE"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.modelo);
        const QString pdf = test.work.file(QStringLiteral("nada.pdf"));
        const QString periodo = QString::fromLatin1(c.periodo);
        EXPECT_EQ((DraftCommand{QString::fromLatin1(c.modelo), 12, periodo, pdf}.run(test.main)), 1);
        EXPECT_EQ(test.prompts.log().last(),
                  QStringLiteral("error: No hay modelo %1 del contribuyente 12%2 que mostrar")
                      .arg(QString::fromLatin1(c.modelo),
                           periodo.isEmpty() ? QString()
                                             : QStringLiteral(" para el periodo ") + periodo));
        EXPECT_FALSE(QFileInfo::exists(pdf));
        db::Statement q(test.main.Database, test.main.TLocal);
        q.setSql(QStringLiteral("select count(*) from %1 where %2 = 12")
                     .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.clave)));
        q.execute();
        EXPECT_EQ(q.field(0).asInteger(), 0);
        q.close();
    }
}

TEST_F(Borrador347Test, TheOfficesOwnLetterAndAFieldThatDoesNotExist) {
    declara(2);
    const QString plantilla = QDir(test.main.DirectorioTrabajo()).filePath(QStringLiteral("carta347.txt"));
    const auto escribe = [&](const QString& texto) {
        QFile f(plantilla);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(util::toWin1252(texto));
    };
    escribe(QStringLiteral("Señores de {DECLARADO}:\r\n\r\nSegundo trimestre\t{TRIMESTRE2} €\r\n"));
    const QString pdf = test.work.file(QStringLiteral("cartas.pdf"));
    ASSERT_EQ((LettersCommand{12, pdf}.run(test.main)), 0)
        << test.prompts.log().join(u'\n').toStdString();
    const QStringList hojas = paginas(pdfText(pdf));
    ASSERT_EQ(hojas.size(), 2);
    EXPECT_TRUE(hojas[0].contains(QStringLiteral("Señores de PROVEEDOR 001:")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Segundo trimestre\\s+2,00 €")).match(hojas[1]).hasMatch())
        << hojas[1].toStdString();
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("2 cartas grabadas en")));
    // Or in a folder of the office's, named after the declarant.
    const QString carpeta = test.work.file(QStringLiteral("cartas"));
    ASSERT_EQ((LettersCommand{12, {}, carpeta}.run(test.main)), 0);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files),
              QStringList{QStringLiteral("GARCIA  DE LA FUENTE_cartas347.pdf")});

    escribe(QStringLiteral("Estimado {DECLARADO}, {DIRECCION}"));
    QFile::remove(pdf);
    EXPECT_EQ((LettersCommand{12, pdf}.run(test.main)), 1);
    EXPECT_TRUE(test.prompts.log().last().contains(QStringLiteral("{DIRECCION}")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ((LettersCommand{13, pdf}.run(test.main)), 1);
    EXPECT_TRUE(test.prompts.log().last().contains(
        QStringLiteral("No hay modelo 347 del contribuyente 13 que mostrar")));
}

// Each letter goes to its party's postal address where the office knows it: a taxpayer of the
// register by its address, a counterpart of the books by its postal code; a party neither
// knows gets no address at all rather than a made-up one.
TEST_F(Borrador347Test, EachLetterCarriesThePostalAddressTheOfficeKnows) {
    declara(3);
    execute(QStringLiteral(
        "insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, SIGLAS, DOMICILIO, NUMERO, "
        "PISO, COD_POSTAL, MUNICIPIO, PROVINCIA, FP) values (40, 'B00000001', 'PROVEEDOR UNO', "
        "'CL', 'MAYOR', '5', '2', '30001', 'MURCIA', 'MURCIA', 1)"));
    libros(QStringLiteral(
        "INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);\n"
        "INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF, COD_POSTAL) "
        "VALUES (7, 2018, '40000002', 'DOS', 'B-00.000.002', '28046');\n"));
    const QString pdf = test.work.file(QStringLiteral("cartas.pdf"));
    ASSERT_EQ((LettersCommand{12, pdf}.run(test.main)), 0)
        << test.prompts.log().join(u'\n').toStdString();
    const QStringList hojas = paginas(pdfText(pdf));
    ASSERT_EQ(hojas.size(), 3);
    const auto tras = [](const QString& hoja, const QString& nif) {
        return hoja.section(QStringLiteral("NIF ") + nif, 1)
            .section(QStringLiteral("Asunto"), 0, 0);
    };
    EXPECT_EQ(tras(hojas[0], QStringLiteral("B00000001")).simplified(),
              QStringLiteral("CL MAYOR 5, 2 30001 MURCIA (MURCIA)"))
        << hojas[0].toStdString();
    EXPECT_EQ(tras(hojas[1], QStringLiteral("B00000002")).simplified(),
              QStringLiteral("C.P. 28046"));
    EXPECT_EQ(tras(hojas[2], QStringLiteral("B00000003")).simplified(), QString());
}

} // namespace
