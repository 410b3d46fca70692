// A quarter closed for several taxpayers at once: the ones with books filed and left in the
// batch folders, the ones whose books are missing or do not open listed with their reason and
// left untouched, and a taxpayer whose second model fails filed for none.
#include "returns/office/QuarterClose.h"
#include "M111Fixture.h"
#include "config/AdminAccount.h"
#include "db/Transaction.h"
#include "returns/History.h"
#include "returns/office/QuarterCloseCommand.h"
#include "schema/AccountingSample.h"
#include "schema/ScriptRunner.h"
#include "util/UsageError.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

const QString kMasContribuyentes = kTaxpayers + QStringLiteral(R"(
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE, FP, IBAN, ADMINISTRACION)
VALUES (14, 'B30000014', 'LIBROS SIN LIQUIDAR SL', NULL, 3, 'ES9121000418450200051332', '30600');
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE, FP, IBAN, ADMINISTRACION)
VALUES (15, 'B30000015', 'LIBROS ROTOS SL', NULL, 3, 'ES9121000418450200051332', '30600');
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, NOMBRE, FP, IBAN, ADMINISTRACION)
VALUES (16, 'B30000016', 'SIN LIBROS SL', NULL, 3, 'ES9121000418450200051332', '30600');
)");

QByteArray lee(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class QuarterCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(drive.path()).mkdir(QStringLiteral("aeat"));
        // 12 keeps a company's books; 14 the same books without the VAT settlements the 303
        // reads; 13's books are not where the register says; 15's file is no database; 16
        // has none.
        libros(12, test.work.file(QStringLiteral("empresa.fdb")));
        const QString sinLiquidar = test.work.file(QStringLiteral("sin_liquidar.fdb"));
        libros(14, sinLiquidar);
        {
            db::Database books;
            books.setDatabaseName(sinLiquidar);
            books.setParams(config::adminParams());
            books.open();
            schema::runScript(books, QStringLiteral("DROP PROCEDURE pa_liquida_iva;\n"
                                                    "DROP TABLE T_LIQUIDACIONES_IVA;\n"),
                              QStringLiteral("rotura"));
            books.close();
        }
        enlaza(13, test.work.file(QStringLiteral("no_esta.fdb")));
        const QString roto = test.work.file(QStringLiteral("roto.fdb"));
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
        f.close();
        enlaza(15, roto);
    }
    void libros(int contribuyente, const QString& path) {
        schema::AccountingSample({schema::AccountingSample::Taxpayer::Company, 2, 7})
            .create(path, config::adminParams());
        enlaza(contribuyente, path);
    }
    void enlaza(int contribuyente, const QString& path) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral(
            "update T_CONTRIBUYENTES set FICHERO_CTBLE = :F where CONTRIBUYENTE = :C"));
        s.setParam(QStringLiteral("F"), path);
        s.setParam(QStringLiteral("C"), contribuyente);
        s.execute();
        test.main.TLocal.commit();
    }
    int cuenta(const QString& tabla, int contribuyente) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral("select count(*) from %1 where CONTRIBUYENTE = :C").arg(tabla));
        s.setParam(QStringLiteral("C"), contribuyente);
        s.execute();
        const int n = s.field(0).asInteger();
        s.close();
        test.main.TLocal.commit();
        return n;
    }

    TempDir drive;
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    TestMain test{kMasContribuyentes};
};

TEST_F(QuarterCloseTest, TheOthersAreFiledAndTheFailuresListedWithNothingHalfWritten) {
    QuarterClose cierre(test.main, {QStringLiteral("111"), QStringLiteral("115"),
                                     QStringLiteral("303")},
                         QStringLiteral("1T"), true);
    const std::vector<int> lista = cierre.contribuyentes(QString());
    EXPECT_EQ(lista, (std::vector<int>{12, 13, 14, 15})) << "16 has no books to capture";
    std::vector<int> vistos;
    const auto resultados = cierre.ejecuta(lista, [&](int hechos, int total, int c) {
        EXPECT_EQ(total, 4);
        EXPECT_EQ(hechos, int(vistos.size()));
        vistos.push_back(c);
    });
    EXPECT_EQ(vistos, lista);
    ASSERT_EQ(resultados.size(), 12u);

    std::map<std::pair<int, QString>, QuarterClose::Resultado> por;
    for (const auto& r : resultados)
        por[{r.contribuyente, r.modelo}] = r;
    for (const char* modelo : {"111", "115", "303"}) {
        SCOPED_TRACE(modelo);
        const auto& ok = por.at({12, QLatin1String(modelo)});
        EXPECT_TRUE(ok.error.isEmpty()) << ok.error.toStdString();
        const QByteArray copia = lee(ok.fichero);
        ASSERT_TRUE(copia.endsWith("\r\n"));
        // The batch file is the copy without its end of line, byte for byte.
        const QString lote = QDir(cierre.carpetaLote(QLatin1String(modelo)))
                                 .filePath(QFileInfo(ok.fichero).fileName());
        EXPECT_EQ(lee(lote), copia.chopped(2));
        EXPECT_TRUE(lote.contains(QStringLiteral("lotes/%1_2018_1T").arg(QLatin1String(modelo))));
        for (int fallido : {13, 14, 15})
            EXPECT_FALSE(por.at({fallido, QLatin1String(modelo)}).error.isEmpty()) << fallido;
    }
    EXPECT_EQ(por.at({12, QStringLiteral("303")}).casilla, QStringLiteral("71"));
    EXPECT_NE(por.at({12, QStringLiteral("303")}).importe, 0.0) << "the company pays VAT";

    // 14's 111 and 115 were ready when its 303 failed: none of them is filed.
    EXPECT_TRUE(por.at({14, QStringLiteral("303")}).error.contains(QStringLiteral("T_LIQUIDACIONES_IVA")))
        << por.at({14, QStringLiteral("303")}).error.toStdString();
    EXPECT_EQ(por.at({14, QStringLiteral("111")}).error,
              QStringLiteral("No presentado: falla el modelo 303"));
    for (int fallido : {13, 14, 15}) {
        SCOPED_TRACE(fallido);
        for (const char* tabla : {"T_MOD111", "T_MOD115", "T_MOD303"})
            EXPECT_EQ(cuenta(QLatin1String(tabla), fallido), 0) << tabla;
    }
    EXPECT_EQ(cuenta(QStringLiteral("T_MOD303"), 12), 1);
    for (const QString& carpeta :
         QDir(drive.file(QStringLiteral("aeat"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& nombre :
             QDir(drive.file(QStringLiteral("aeat/") + carpeta)).entryList(QDir::Files))
            EXPECT_TRUE(nombre.startsWith(QStringLiteral("GARCIA"))) << nombre.toStdString();
    const QString tabla = QuarterClose::tabla(resultados);
    EXPECT_TRUE(tabla.contains(QStringLiteral("ERROR: No se ha capturado nada: el contribuyente 13")))
        << tabla.toStdString();

    // A taxpayer's three captures share one connection to its books.
    const int conexiones = test.main.DBConta.generation();
    EXPECT_TRUE(cierre.cierra(12).front().error.isEmpty());
    EXPECT_EQ(test.main.DBConta.generation(), conexiones + 1);
    EXPECT_FALSE(test.main.DBConta.connected()) << "closed once the taxpayer is done";
}

// Closed again after a filed return was changed by hand: the return is listed as not filed
// and its file left as it was, unless the run is told to replace it.
TEST_F(QuarterCloseTest, AFiledReturnIsReplacedOnlyWhenTheRunSaysSo) {
    const QStringList modelos{QStringLiteral("111")};
    ASSERT_TRUE(QuarterClose(test.main, modelos, QStringLiteral("1T"), true)
                    .cierra(12).front().error.isEmpty());
    {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral("update T_MOD111 set C3I03 = C3I03 + 1, C3T01 = C3T01 + 1, "
                                "C3T03 = C3T03 + 1, C401 = C401 + 1 where CONTRIBUYENTE = 12"));
        s.execute();
        test.main.TLocal.commit();
    }
    const auto negado = QuarterClose(test.main, modelos, QStringLiteral("1T"), false).cierra(12);
    EXPECT_TRUE(negado.front().error.contains(QStringLiteral("ya se grabó el")))
        << negado.front().error.toStdString();
    EXPECT_TRUE(negado.front().fichero.isEmpty());
    ASSERT_EQ(history::lista(test.main.Database, 12).size(), 1u);

    QuarterClose reemplaza(test.main, modelos, QStringLiteral("1T"), false);
    reemplaza.setReemplaza(true);
    const auto hecho = reemplaza.cierra(12);
    EXPECT_TRUE(hecho.front().error.isEmpty()) << hecho.front().error.toStdString();
    const auto filas = history::lista(test.main.Database, 12);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].reemplaza, filas[1].id);
}

// A model no design serves in the year is listed with its refusal for every taxpayer, and
// the others are filed as ever: a close of 2019 files the 111, whose 2018 positions serve it,
// and not the 123, whose only design is 2018's.
TEST_F(QuarterCloseTest, AModelWithoutADesignForTheYearIsListedAndTheOthersFiled) {
    test.main.setEjercicio(2019);
    const auto hechos = QuarterClose(test.main, {QStringLiteral("111"), QStringLiteral("123")},
                                     QStringLiteral("1T"), false)
                            .cierra(12);
    ASSERT_EQ(hechos.size(), 2u);
    EXPECT_EQ(hechos[0].modelo, u"111");
    EXPECT_TRUE(hechos[0].error.isEmpty()) << hechos[0].error.toStdString();
    EXPECT_TRUE(hechos[0].fichero.contains(QStringLiteral("111_2019")))
        << hechos[0].fichero.toStdString();
    EXPECT_EQ(hechos[1].modelo, u"123");
    EXPECT_EQ(hechos[1].error, QStringLiteral("El modelo 123 no tiene diseño para el ejercicio "
                                              "2019: el último que Tributra conoce es el de 2018"));
    EXPECT_EQ(history::lista(test.main.Database, 12).size(), 1u);
}

// A close run again (after a workstation was switched off half-way), or another
// workstation's close of the same taxpayers arriving second, files nothing twice: a return
// whose last file holds the same bytes is listed with it and not written again.
TEST_F(QuarterCloseTest, AReturnFiledAlreadyIsNotFiledAgain) {
    const QStringList modelos{QStringLiteral("111")};
    const auto primero = QuarterClose(test.main, modelos, QStringLiteral("1T"), true).cierra(12);
    ASSERT_TRUE(primero.front().error.isEmpty()) << primero.front().error.toStdString();
    const auto otra = QuarterClose(test.main, modelos, QStringLiteral("1T"), true).cierra(12);
    EXPECT_TRUE(otra.front().error.isEmpty()) << otra.front().error.toStdString();
    EXPECT_TRUE(otra.front().hallazgos.contains(
        QStringLiteral("con el mismo contenido; no se graba otra vez")))
        << otra.front().hallazgos.toStdString();
    EXPECT_EQ(otra.front().fichero, primero.front().fichero);
    EXPECT_EQ(history::lista(test.main.Database, 12).size(), 1u);
}

// Two closes of the same taxpayer at once: while one workstation files its returns, the
// other waits its turn; held for longer than filing takes, they are listed as refused, in
// words, and nothing is written; once the first let go, the other can.
TEST_F(QuarterCloseTest, ATaxpayerAnotherWorkstationIsFilingIsListedAndLeftAlone) {
    OtherWorkstationFiling otroPuesto(test.database, 12);

    QuarterClose cierre(test.main, {QStringLiteral("111"), QStringLiteral("303")},
                         QStringLiteral("1T"), true);
    for (const auto& r : cierre.cierra(12))
        EXPECT_TRUE(r.error.startsWith(QStringLiteral(
            "Otro puesto está presentando o modificando este contribuyente en este momento; no "
            "se presenta ahora")))
            << r.modelo.toStdString() << ": " << r.error.toStdString();
    EXPECT_TRUE(history::lista(test.main.Database, 12).empty());
    EXPECT_TRUE(QDir(drive.file(QStringLiteral("aeat/111_2018"))).isEmpty());

    otroPuesto.letGo();
    for (const auto& r : cierre.cierra(12))
        EXPECT_TRUE(r.error.isEmpty()) << r.modelo.toStdString() << ": " << r.error.toStdString();
}

// The server goes away while a taxpayer's second return is prepared: the close lists that
// taxpayer's returns, the lost connection told in words, instead of stopping with the engine's
// text when the first return, dropped, cannot even read its detail again.
TEST_F(QuarterCloseTest, AConnectionLostHalfWayThroughATaxpayerIsListedInWords) {
    const QString seCorta = test.work.file(QStringLiteral("se_corta.fdb"));
    libros(12, seCorta);
    {
        // Its 115 capture ends every other connection to the system database, as a server
        // that stops does.
        db::Database books;
        books.setDatabaseName(seCorta);
        books.setParams(config::adminParams());
        books.open();
        schema::runScript(
            books,
            QStringLiteral(
                "SET TERM ^ ;\n"
                "ALTER PROCEDURE pa_mod115 (EMPRESA INTEGER, EJERCICIO INTEGER, FECHA_INI DATE, "
                "FECHA_FIN DATE) RETURNS (PERCEPTORES INTEGER, IMPORTE DOUBLE PRECISION, "
                "RETENCION DOUBLE PRECISION) AS BEGIN\n"
                "  EXECUTE STATEMENT 'DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                "CURRENT_CONNECTION' ON EXTERNAL '%1' AS USER '%2' PASSWORD '%3';\n"
                "  SUSPEND;\n"
                "END^\n"
                "SET TERM ; ^\n")
                .arg(test.database.path(), config::adminUser(), config::adminPassword()),
            QStringLiteral("corte"));
        books.close();
    }
    QuarterClose cierre(test.main, {QStringLiteral("111"), QStringLiteral("115")},
                         QStringLiteral("1T"), true);
    std::vector<QuarterClose::Resultado> resultados;
    ASSERT_NO_THROW(resultados = cierre.cierra(12));
    ASSERT_EQ(resultados.size(), 2u);
    EXPECT_EQ(resultados[0].error, QStringLiteral("No presentado: falla el modelo 115"));
    EXPECT_TRUE(resultados[1].error.startsWith(
        QStringLiteral("Se ha perdido la conexión con la base de datos")))
        << resultados[1].error.toStdString();
}

// From the command line: the same run, its progress as plain lines when not on a terminal,
// the table on the output and an exit code that says something failed.
TEST_F(QuarterCloseTest, TheCommandLineTellsWhatFailedAndExitsWithOne) {
    const QuarterCloseCommand command = QuarterCloseCommand::parse(
        {QStringLiteral("--modelo"), QStringLiteral("111,115"), QStringLiteral("--periodo"),
         QStringLiteral("1t"), QStringLiteral("--contribuyentes"), QStringLiteral("12-13,16"),
         QStringLiteral("--captura")});
    QString salida, progreso;
    QTextStream out(&salida), err(&progreso);
    EXPECT_EQ(command.run(test.main, out, err, false), 1);
    EXPECT_EQ(progreso.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Contribuyente 12 (1 de 2, quedan 1)"),
                           QStringLiteral("Contribuyente 13 (2 de 2, quedan 0)")}));
    EXPECT_TRUE(salida.contains(
        QStringLiteral("4 declaraciones de 2 contribuyentes: 2 presentadas, 2 con error")))
        << salida.toStdString();
    EXPECT_EQ(QuarterCloseCommand::parse({QStringLiteral("--modelo"), QStringLiteral("111"),
                                    QStringLiteral("--periodo"), QStringLiteral("1T"),
                                    QStringLiteral("--contribuyentes"), QStringLiteral("12")})
                  .run(test.main, out, err, false),
              0);
    for (const QStringList& malos :
         {QStringList{QStringLiteral("--periodo"), QStringLiteral("1T")},
          QStringList{QStringLiteral("--modelo"), QStringLiteral("111")}})
        EXPECT_THROW(QuarterCloseCommand::parse(malos), tributra::UsageError);
    EXPECT_THROW(QuarterClose(test.main, {QStringLiteral("999")}, QStringLiteral("1T"), false),
                 tributra::UsageError);
    EXPECT_THROW(QuarterClose(test.main, {QStringLiteral("115")}, QStringLiteral("13"), false),
                 tributra::UsageError);
    EXPECT_THROW(QuarterClose(test.main, {QStringLiteral("111")}, QStringLiteral("1T"), false)
                     .contribuyentes(QStringLiteral("5-2")),
                 tributra::UsageError);
}

} // namespace
