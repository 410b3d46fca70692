// Model 349: the records field by field as the agency's design places them, the cover file,
// and the capture of a period's intra-community operations from the books.
#include "returns/informative/TDMM349.h"
#include "InformativeFixture.h"
#include "returns/FileCheck.h"
#include "returns/FileViewer.h"
#include "returns/History.h"
#include "returns/HistoryCommand.h"
#include "returns/informative/Caratula.h"
#include "returns/office/FileCommand.h"
#include "util/UsageError.h"
#include "util/Win1252.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// Taxpayer 12's books of 2018 (company 7): deliveries to France in two quarters, services to
// Germany, an acquisition from Italy.
const QString kLibros = QStringLiteral(R"(
INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 1, '2018-02-10', 'Dupont  sarl', 'fr 12-345.678', 'R', '5', '9', '43000001', '70000000', 1000);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 2, '2018-03-10', 'DUPONT SARL', 'FR 12-345.678', 'R', '5', '9', '43000001', '70000000', 500.5);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 3, '2018-05-10', 'DUPONT SARL', 'FR12345678', 'R', '5', '9', '43000001', '70000000', 2000);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 4, '2018-02-20', 'MULLER GMBH', 'DE999999999', 'R', '6', '9', '43000002', '70500000', 300);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE0)
VALUES (7, 2018, 5, '2018-01-15', 'ROSSI SPA', 'IT01234567897', 'S', '2', '4', '60000000', '40000001', 800);
)");

class TDMM349Test : public InformativeTest<TDMM349> {
protected:
    // Each operation as "country number key amount".
    QStringList operaciones() {
        // Each entry is "PAIS NIF CLAVE IMPORTE DECLARADO"; IMPORTE goes through the variant's
        // text, so 1500.5 prints without trailing zeros.
        QStringList todas;
        db::DataSet& o = dm.QOperaciones;
        // Walks QOperaciones as it stands, which holds only the return currently set by
        // FijaDeclaracion.
        for (o.first(); !o.eof(); o.next())
            todas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(o.field(QStringLiteral("PAIS")).asString(),
                              o.field(QStringLiteral("NIF")).asString(),
                              o.field(QStringLiteral("CLAVE")).asString(),
                              o.field(QStringLiteral("IMPORTE")).variant().toString(),
                              o.field(QStringLiteral("DECLARADO")).asString());
        return todas;
    }
};

TEST_F(TDMM349Test, TheCaptureTakesThePeriodsOperationsWithTheirCountries) {
    libros(kLibros);
    // Quarter 1T takes the entries of January to March, so Dupont's May delivery is left out.
    dm.FijaDeclaracion(12, QStringLiteral("1T"));
    ASSERT_TRUE(dm.CapturaContabilidad());
    // Dupont's 'fr 12-345.678' and 'FR 12-345.678' both give country FR and number 12345678, and
    // join as 1000 + 500.5 = 1500.5. The name is kept from the first entry, upper-cased with its
    // double space. From these rows, TIPOIVA '5' sales give E, '6' gives S, and the purchase gives
    // A.
    EXPECT_EQ(operaciones(),
              (QStringList{QStringLiteral("IT 01234567897 A 800 ROSSI SPA"), // by account
                           QStringLiteral("FR 12345678 E 1500.5 DUPONT  SARL"),
                           QStringLiteral("DE 999999999 S 300 MULLER GMBH")}))
        << operaciones().join(QStringLiteral(" | ")).toStdString();
    // A second capture adds to the operations of the same country, number and key.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // Capturing again adds to the existing row, 1500.5 * 2 = 3001, rather than appending one.
    EXPECT_EQ(operaciones()[1], QStringLiteral("FR 12345678 E 3001 DUPONT  SARL"));
    // The three rows are still the only rows.
    EXPECT_EQ(operaciones().size(), 3);

    dm.FijaDeclaracion(12, QStringLiteral("0A"));
    // 0A is the whole year: 1000 + 500.5 + 2000 = 3500.5.
    ASSERT_TRUE(dm.CapturaContabilidad());
    EXPECT_TRUE(operaciones().contains(QStringLiteral("FR 12345678 E 3500.5 DUPONT  SARL")))
        << "the whole year";
    dm.FijaDeclaracion(12, QStringLiteral("12"));
    // Period 12 (December) has no entries, so the capture returns false and says so.
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_TRUE(
        test.prompts.log().last().endsWith(QStringLiteral("No existen datos para capturar.")));
    dm.FijaDeclaracion(12, QStringLiteral("00"));
    // "00" is not a period, and the capture throws.
    EXPECT_THROW(dm.CapturaContabilidad(), tributra::Error) << "Debe elegir un período";
}

// However the capture ends, the books are closed after it.
TEST_F(TDMM349Test, TheBooksAreClosedAfterEveryCapture) {
    // The check rejects Dupont's number only within the 0A return, so the 1T capture still stores
    // it.
    libros(kLibros);
    // In the year's return Dupont's operations, the second the books deliver, cannot be
    // recorded.
    execute(QStringLiteral("ALTER TABLE T_MOD349_OP ADD CONSTRAINT CK_PRUEBA CHECK "
                           "(NIF <> '12345678' OR PERIODO <> '0A')"));
    const struct {
        const char* periodo;
        const char* como;
        bool capturada;
        bool falla;
    } casos[] = {
        {"1T", "captured", true, false},
        {"12", "No existen datos para capturar.", false, false},
        {"0A", "failed half-way", false, true},
    };
    // Each way a capture can end (stored, nothing to capture, or a throw) must leave DBConta
    // disconnected and TConta inactive.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        dm.FijaDeclaracion(12, QLatin1String(c.periodo));
        if (c.falla)
            EXPECT_THROW(dm.CapturaContabilidad(), tributra::Error);
        else
            EXPECT_EQ(dm.CapturaContabilidad(), c.capturada);
        EXPECT_FALSE(test.main.DBConta.connected());
        EXPECT_FALSE(test.main.TConta.active());
    }
    // Reopening reads the table back, showing what the failed 0A capture kept.
    dm.QOperaciones.close();
    dm.QOperaciones.open();
    // The operation written before the rejected Dupont row is not undone by the failure.
    EXPECT_EQ(operaciones().size(), 1) << "the operation recorded before the failure stays";
}

TEST_F(TDMM349Test, TheRecordsHoldEveryFieldWhereTheAgencyReadsIt) {
    dm.FijaDeclaracion(12, QStringLiteral("2T"));
    // A new 349 return proposes PRESENTACION "1", which is written as "T" at 58.
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("PRESENTACION")).asString(), QStringLiteral("1"));
    dm.QMaestro.field(QStringLiteral("PERSONA")).setAsString(QStringLiteral("ANA GARCIA"));
    // TIPO 1 is expected as "C " at 121-122, with a zero previous receipt number at 123-135.
    dm.QMaestro.field(QStringLiteral("TIPO")).setAsInteger(1);
    dm.QMaestro.post();
    db::DataSet& o = dm.QOperaciones;
    o.append();
    o.field(QStringLiteral("PAIS")).setAsString(QStringLiteral("FR"));
    o.field(QStringLiteral("NIF")).setAsString(QStringLiteral("12345678"));
    o.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("DUPONT SARL"));
    o.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("E"));
    o.field(QStringLiteral("IMPORTE")).setAsFloat(1500.5);
    o.post();
    db::DataSet& r = dm.QRectificaciones;
    r.append();
    r.field(QStringLiteral("PAIS")).setAsString(QStringLiteral("DE"));
    r.field(QStringLiteral("NIF")).setAsString(QStringLiteral("999999999"));
    r.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("MULLER GMBH"));
    r.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("A"));
    r.field(QStringLiteral("EJERCICIO")).setAsInteger(2017);
    r.field(QStringLiteral("PER_ANT")).setAsString(QStringLiteral("3T"));
    r.field(QStringLiteral("IMPORTE")).setAsFloat(250);
    // A negative previous amount is written with "N", as "N000000004025" at 166-178.
    r.field(QStringLiteral("IMPORTE_ANT")).setAsFloat(-40.25);
    r.post();

    const QStringList registros = dm.ComponeFichero().split(QStringLiteral("\r\n"));
    // Three records, each ended by CR LF, leave an empty string as the fourth piece.
    ASSERT_EQ(registros.size(), 4);
    // The declarant's totals are one operation of 1500.50 (150050 at 147-161) and one
    // rectification of 250 (25000 at 171-185).
    const std::pair<std::pair<int, int>, QString> declarante[] = {
        {{1, 8}, "13492018"},
        {{9, 17}, "12345678Z"},
        {{18, 57}, QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40)},
        {{58, 58}, "T"},
        {{59, 67}, QString(9, u' ')},
        {{68, 107}, QStringLiteral("ANA GARCIA").leftJustified(40)},
        {{108, 120}, "3490000000000"},
        {{121, 122}, "C "},
        {{123, 135}, "0000000000000"},
        {{136, 137}, "2T"},
        {{138, 146}, "000000001"},
        {{147, 161}, "000000000150050"},
        {{162, 170}, "000000001"},
        {{171, 185}, "000000000025000"},
        {{186, 500}, QString(315, u' ')},
    };
    for (const auto& [p, esperado] : declarante)
        EXPECT_EQ(at(registros[0], p.first, p.second), esperado) << "declarante " << p.first;
    // The operation's amount takes 13 digits with no sign slot.
    const std::pair<std::pair<int, int>, QString> operacion[] = {
        {{1, 8}, "23492018"},
        {{9, 17}, "12345678Z"},
        {{18, 75}, QString(58, u' ')},
        {{76, 77}, "FR"},
        {{78, 92}, QStringLiteral("12345678").leftJustified(15)},
        {{93, 132}, QStringLiteral("DUPONT SARL").leftJustified(40)},
        {{133, 133}, "E"},
        {{134, 146}, "0000000150050"},
        {{147, 500}, QString(354, u' ')},
    };
    for (const auto& [p, esperado] : operacion)
        EXPECT_EQ(at(registros[1], p.first, p.second), esperado) << "operación " << p.first;
    // A rectification leaves the operation's amount at 134-146 blank, then writes the rectified
    // year, period, amount and previous amount.
    const std::pair<std::pair<int, int>, QString> rectificacion[] = {
        {{1, 8}, "23492018"},
        {{9, 17}, "12345678Z"},
        {{18, 75}, QString(58, u' ')},
        {{76, 77}, "DE"},
        {{78, 92}, QStringLiteral("999999999").leftJustified(15)},
        {{93, 132}, QStringLiteral("MULLER GMBH").leftJustified(40)},
        {{133, 133}, "A"},
        {{134, 146}, QString(13, u' ')},
        {{147, 150}, "2017"},
        {{151, 152}, "3T"},
        {{153, 165}, "0000000025000"},
        {{166, 178}, "N000000004025"},
        {{179, 500}, QString(322, u' ')},
    };
    for (const auto& [p, esperado] : rectificacion)
        EXPECT_EQ(at(registros[2], p.first, p.second), esperado) << "rectificación " << p.first;
    // The viewer must read the three record types with no faults, naming the rectification.
    const FileView vista = viewFile(util::toWin1252(registros.join(QStringLiteral("\r\n"))));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    EXPECT_TRUE(vista.lines.join(u'\n').contains(QStringLiteral("registro de rectificación")));
}

// The records and their cover file stay in the working folder for the agency's program.
// A party's number is its own state's to check, not a Spanish one; its country must be a
// member state.
TEST_F(TDMM349Test, TheCheckTakesAPartysNumberAsItsStatesAndItsCountryAsAMemberState) {
    dm.FijaDeclaracion(12, QStringLiteral("2T"));
    dm.QMaestro.post();
    // Appends and saves one E operation of 100 for the given country and number.
    const auto parte = [&](const char* pais, const char* nif) {
        db::DataSet& o = dm.QOperaciones;
        o.append();
        o.field(QStringLiteral("PAIS")).setAsString(QLatin1String(pais));
        o.field(QStringLiteral("NIF")).setAsString(QLatin1String(nif));
        o.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("DUPONT SARL"));
        o.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("E"));
        o.field(QStringLiteral("IMPORTE")).setAsFloat(100);
        o.post();
    };
    // France's number "12345678" is not a valid Spanish one, yet the check raises no error for it.
    parte("FR", "12345678");
    parte("US", "87654321");
    const FileCheck check = checkFile(dm.compose());
    // Exactly one error is found, for the US party; the full report is printed if the count
    // differs.
    ASSERT_EQ(check.errores(), 1) << check.report(QStringLiteral("mod349.txt")).toStdString();
    EXPECT_EQ(check.findings[0].text,
              QStringLiteral("«US» no es un estado miembro de la Unión Europea"));
}

TEST_F(TDMM349Test, TheFileAndItsCoverStayInTheWorkingFolder) {
    // Gives taxpayer 12 the address, town, postal code, signatory and position the cover line
    // reads.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set SIGLAS = 'CL', DOMICILIO = 'MAYOR', NUMERO = '7', "
        "MUNICIPIO = 'SAN PEDRO PINATAR', COD_POSTAL = '30740', FIRMANTE = 'ANA GARCIA', "
        "CARGO = 'TITULAR' where CONTRIBUYENTE = 12"));
    dm.FijaDeclaracion(12, QStringLiteral("1T"));
    dm.QMaestro.field(QStringLiteral("FECHA")).setValue(QDate(2018, 4, 20).startOfDay());
    dm.QMaestro.post();
    ASSERT_TRUE(dm.GeneraFichero());
    // 502 bytes are one 500-character declarant record plus CR LF.
    EXPECT_EQ(lee(test.work.file(QStringLiteral("mod349.txt"))).size(), 502);
    const QString caratula =
        QString::fromLatin1(lee(test.work.file(QStringLiteral("caratula.txt"))));
    // The cover is one fixed line: the number 7 is zero-filled to "00007", the town is cut to 12
    // characters, and the date appears as "20180420".
    EXPECT_EQ(caratula, QStringLiteral("13492008") + QStringLiteral("12345678Z") +
                            QStringLiteral("30600") + QStringLiteral("CL") +
                            QStringLiteral("MAYOR").leftJustified(20) + QStringLiteral("00007") +
                            QStringLiteral("SAN PEDRO PI") + QStringLiteral("3030740") +
                            QStringLiteral("20180420") +
                            QStringLiteral("ANA GARCIA").leftJustified(30) +
                            QStringLiteral("TITULAR").leftJustified(25) + QString(20, u' ') +
                            QStringLiteral("\r\n"));
    EXPECT_TRUE(
        test.prompts.log().last().contains(QStringLiteral("Se ha generado el archivo mod349.txt")));
    // Unlike the 347, the 349 leaves no copy in the agency's folder on the drive.
    EXPECT_FALSE(QDir(drive.file(QStringLiteral("aeat/349_2018"))).exists())
        << "no copy for the agency";

    // The history names the cover beside its records, each with its SHA-256; the check reads
    // the cover as the 349's.
    const auto fila =
        history::ultima(test.main.Database, 12, QStringLiteral("349"), 2018, QStringLiteral("1T"));
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->fichero, test.work.file(QStringLiteral("mod349.txt")));
    EXPECT_EQ(fila->caratula, test.work.file(QStringLiteral("caratula.txt")));
    // The history keeps the SHA-256 of the cover's bytes, matched here against history::huella of
    // the same bytes.
    EXPECT_EQ(fila->sha256Caratula, history::huella(caratula.toLatin1()));
    // The check recognises the cover line alone as the 349's and finds nothing in it.
    const FileCheck check = checkFile(caratula.toLatin1());
    EXPECT_EQ(check.model, QStringLiteral("349"));
    EXPECT_TRUE(check.findings.empty())
        << check.report(QStringLiteral("caratula.txt")).toStdString();
    QString texto;
    QTextStream salida(&texto);
    // HistoryCommand prints three non-empty lines for taxpayer 12's 349, and the third carries the
    // cover's hash.
    EXPECT_EQ((HistoryCommand{12, QStringLiteral("349"), 0}.run(test.main, salida)), 0);
    salida.flush();
    const QStringList lineas = texto.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3) << texto.toStdString();
    EXPECT_TRUE(lineas[2].contains(QStringLiteral("carátula  ") + fila->sha256Caratula))
        << texto.toStdString();

    // A taxpayer without a town, a postal code or a number.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set MUNICIPIO = NULL, COD_POSTAL = NULL, NUMERO = NULL "
        "where CONTRIBUYENTE = 12"));
    const QString sinDatos =
        caratula::linea(test.main, QStringLiteral("13492008"), 12, QDate(2018, 4, 20));
    // The offset 8 + 9 + 5 + 2 + 20 = 44 skips to the number, town and province-plus-postal-code
    // fields, 5 + 12 + 7 = 24 characters. Without data they read as zeros, blanks and zeros.
    EXPECT_EQ(sinDatos.mid(8 + 9 + 5 + 2 + 20, 5 + 12 + 7),
              QStringLiteral("00000") + QString(12, u' ') + QStringLiteral("0000000"));
}

// Only a saved return is written: one still being edited writes nothing and says nothing.
TEST_F(TDMM349Test, AnUnsavedReturnWritesNothing) {
    dm.FijaDeclaracion(12, QStringLiteral("1T"));
    // FijaDeclaracion leaves the master in edit mode.
    ASSERT_TRUE(dm.QMaestro.editing());
    // GeneraFichero returns false without writing either file or raising a prompt, and the master
    // stays in edit.
    EXPECT_FALSE(dm.GeneraFichero());
    EXPECT_FALSE(QFileInfo::exists(test.work.file(QStringLiteral("mod349.txt"))));
    EXPECT_FALSE(QFileInfo::exists(test.work.file(QStringLiteral("caratula.txt"))));
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();
    EXPECT_TRUE(dm.QMaestro.editing()) << "the return is left as it was";
}

// The cover first, then its records, never one without the other: records that cannot be
// written take their new cover away; a cover that cannot be made leaves no records.
TEST_F(TDMM349Test, TheCoverIsWrittenBeforeItsRecordsAndNeverWithoutThem) {
    dm.FijaDeclaracion(12, QStringLiteral("1T"));
    dm.QMaestro.post();
    const QString registros = test.work.file(QStringLiteral("mod349.txt"));
    const QString caratula = test.work.file(QStringLiteral("caratula.txt"));
    // A folder at the records' path makes that file impossible to create.
    ASSERT_TRUE(QDir().mkdir(registros)) << "a folder where the print file should go";
    EXPECT_FALSE(dm.GeneraFichero());
    // The cover, written first, is removed when its records fail.
    EXPECT_FALSE(QFileInfo::exists(caratula)) << "no cover without its records";
    // A single prompt names the records file in upper case.
    EXPECT_EQ(test.prompts.log(),
              QStringList{QStringLiteral("information: No se puede crear el fichero MOD349.TXT")})
        << test.prompts.log().join(u'\n').toStdString();

    ASSERT_TRUE(QDir().rmdir(registros));
    // The records' path is freed, and a folder now blocks the cover instead.
    ASSERT_TRUE(QDir().mkdir(caratula));
    EXPECT_FALSE(dm.GeneraFichero());
    // lee on the records' path finds nothing, so no records were left without their cover.
    EXPECT_TRUE(lee(registros).isEmpty()) << "no records without their cover";
    // The first prompt is from the earlier attempt; the second names the cover.
    EXPECT_EQ(test.prompts.log().mid(1),
              QStringList{QStringLiteral(
                  "information: No se puede crear el fichero para la carátula CARATULA.TXT")})
        << test.prompts.log().join(u'\n').toStdString();
}

TEST_F(TDMM349Test, TheCommandLineFilesAPeriod) {
    libros(kLibros);
    // A 349 needs --periodo; with --captura, 1T's three operations are read from the books and
    // filed, and run returns 0.
    EXPECT_EQ(FileCommand::parse({QStringLiteral("349"), QStringLiteral("--contribuyente"),
                                  QStringLiteral("12"), QStringLiteral("--periodo"),
                                  QStringLiteral("1T"), QStringLiteral("--captura")})
                  .run(test.main),
              0)
        << test.prompts.log().join(u'\n').toStdString();
    // The 349 is read from the working folder, since it has no copy on the drive.
    const FileView vista = viewFile(lee(test.work.file(QStringLiteral("mod349.txt"))));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de operación")).size(), 3);
    // Omitting the period is rejected while parsing.
    EXPECT_THROW(FileCommand::parse({QStringLiteral("349"), QStringLiteral("--contribuyente"),
                                     QStringLiteral("12")}),
                 tributra::UsageError)
        << "no period";
    // "5T" gets past parsing, but run returns 1.
    EXPECT_EQ(FileCommand::parse({QStringLiteral("349"), QStringLiteral("--contribuyente"),
                                  QStringLiteral("12"), QStringLiteral("--periodo"),
                                  QStringLiteral("5T")})
                  .run(test.main),
              1);
    // The usage text lists every period the command accepts.
    EXPECT_TRUE(FileCommand::usage().contains(
        QStringLiteral("tributra fichero 349 --contribuyente NUMERO --periodo "
                       "1T|2T|3T|4T|01|02|03|04|05|06|07|08|09|10|11|12|0A "
                       "[--ejercicio AAAA] [--captura]")));
}

} // namespace
