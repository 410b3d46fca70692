// Model 347: the records field by field as the agency's design places them, and the
// capture from the VAT register with its threshold, groupings and cash-basis amounts.
#include "returns/informative/TDMM347.h"
#include "InformativeFixture.h"
#include "returns/FileViewer.h"
#include "returns/office/FileCommand.h"
#include "util/UsageError.h"
#include "util/Win1252.h"

#include <QFileInfo>

#include <map>

namespace {

// Taxpayer 12's books of 2018 (company 7): suppliers and customers around the threshold.
const QString kLibros = QStringLiteral(R"(
INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF, COD_POSTAL) VALUES (7, 2018, '40000001', 'JUSTO', 'B30000011', '28046');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF, COD_POSTAL) VALUES (7, 2018, '40000002', 'POR ENCIMA', 'B-30.000.022', '4600');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF, COD_POSTAL) VALUES (7, 2018, '43000001', 'MIXTO', 'A30000033', '03001');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF, COD_POSTAL) VALUES (7, 2018, '40000004', 'SIN NIF', '--', NULL);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 1, '2018-03-10', 'JUSTO  EN  EL UMBRAL', NULL, 'S', '1', '4', '60000000', '40000001', 2483.52, 521.54, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 2, '2018-02-10', 'Por encima', NULL, 'S', '5', '4', '60000000', '40000002', 3005.07, 0, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 3, '2018-05-02', 'MIXTO SA', 'A30000033', 'S', '1', '4', '60000000', '43000001', 4000, 840, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 4, '2018-08-20', 'MIXTO SA', NULL, 'R', '1', '9', '43000001', '70000000', 3000, 630, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 5, '2018-11-20', 'MIXTO SA', NULL, 'R', '1', '9', '43000001', '70000000', 1000, 210, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 6, '2018-04-01', 'FUERA DEL PLAN', NULL, 'S', '1', '4', '60000000', '40000099', 5000, 0, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 7, '2018-04-02', 'SIN NIF', NULL, 'S', '1', '4', '60000000', '40000004', 6000, 0, 0, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 8, '2018-06-01', 'CAJA', 'B30000044', 'R', '1', '9', '43000005', '70000000', 4000, 0, 1, 0);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 9, '2018-07-01', 'CAJA', 'B30000044', 'R', '1', '9', '43000005', '70000000', 9000, 0, 1, 1);
INSERT INTO T_REGISTRO_IVA (EMPRESA, EJERCICIO, ASIENTO, FECHA, NOMBRE, CIF, TIPOREGISTRO, TIPOIVA, TIPOASIENTO, SUBCUENTA_DEBE, SUBCUENTA_HABER, BASE1, IVA1, CC, DEVENGO)
VALUES (7, 2018, 10, '2018-07-01', 'EXENTA', 'B30000055', 'S', '2', '4', '60000000', '40000006', 9000, 0, 0, 0);
)");

class TDMM347Test : public InformativeTest<TDMM347> {
protected:
    // The declared parties by tax number.
    std::map<QString, std::map<QString, QString>> declarados() {
        std::map<QString, std::map<QString, QString>> todos;
        db::DataSet& d = dm.QDeclarados;
        for (d.first(); !d.eof(); d.next())
            for (const char* c : {"CLAVE", "DECLARADO", "PROVINCIA", "PRIMERO", "SEGUNDO",
                                  "TERCERO", "CUARTO", "IMPORTE", "IMPORTECC", "CC", "SP"})
                todos[d.field(QStringLiteral("CLAVE")).asString() + u' ' +
                      d.field(QStringLiteral("NIF")).asString()][QLatin1String(c)] =
                    d.field(QLatin1String(c)).variant().toString();
        return todos;
    }
};

// Threshold trace: JUSTO's entry is 2483.52 base plus 521.54 VAT, 3005.06, equal to the limit, and
// is not declared. POR ENCIMA's 3005.07 is one cent above it and is declared.
TEST_F(TDMM347Test, TheCaptureDeclaresWhoPassesTheThresholdQuarterByQuarter) {
    libros(kLibros);
    // Taxpayer 12's return of 2018 is the one whose books kLibros fills as company 7.
    dm.FijaDeclarante(12);
    ASSERT_TRUE(dm.CapturaContabilidad());
    const auto d = declarados();
    // The register rows of JUSTO and POR ENCIMA carry a null CIF, so the expected key takes the
    // number from the subaccount in T_SUBCUENTAS.
    EXPECT_EQ(d.count(QStringLiteral("A B30000011")), 0u) << "exactly 3.005,06 stays out";
    // The chart stores 'B-30.000.022'; the key expects its dash and dots removed.
    ASSERT_EQ(d.count(QStringLiteral("A B30000022")), 1u) << "the chart's number, normalised";
    const auto& encima = d.at(QStringLiteral("A B30000022"));
    // The entry is dated February, so its whole amount falls in the first quarter and equals the
    // year's total.
    EXPECT_EQ(encima.at("PRIMERO").toDouble(), 3005.07);
    EXPECT_EQ(encima.at("IMPORTE").toDouble(), 3005.07);
    EXPECT_EQ(encima.at("SEGUNDO").toDouble(), 0);
    // The entry is TIPOIVA '5' with zero VAT, and the test expects SP "1" for it.
    EXPECT_EQ(encima.at("SP"), QStringLiteral("1")) << "a reverse-charge purchase";
    // The chart's postal code '4600' has only four digits, so it gives no province; "30" is what
    // the test expects from the office.
    EXPECT_EQ(encima.at("PROVINCIA"), QStringLiteral("30"))
        << "a postal code of four: the office's";
    // DECLARADO is the chart's title "POR ENCIMA", not the register's mixed-case "Por encima".
    EXPECT_EQ(encima.at("DECLARADO"), QStringLiteral("POR ENCIMA"));
    // One counterpart, a purchase and two sales: one party per key; the quarters add up.
    const auto& compra = d.at(QStringLiteral("A A30000033"));
    // Entry 3, dated 2018-05-02, is 4000 base plus 840 VAT, 4840, all in the second quarter under
    // key A.
    EXPECT_EQ(compra.at("SEGUNDO").toDouble(), 4840);
    // The chart's '03001' gives "03", with the leading zero kept.
    EXPECT_EQ(compra.at("PROVINCIA"), QStringLiteral("03"));
    const auto& venta = d.at(QStringLiteral("B A30000033"));
    // Entry 4 of August is 3000 + 630 = 3630 in the third quarter under key B, kept apart from the
    // same number's purchase.
    EXPECT_EQ(venta.at("TERCERO").toDouble(), 3630);
    // Entry 5 of November is 1000 + 210 = 1210 in the fourth quarter.
    EXPECT_EQ(venta.at("CUARTO").toDouble(), 1210);
    // The year's sales are 3630 + 1210 = 4840.
    EXPECT_EQ(venta.at("IMPORTE").toDouble(), 4840);
    // Entry 6 credits 40000099, which has no row in T_SUBCUENTAS, so the party is keyed by that
    // subaccount. Its 5000 passes the threshold.
    EXPECT_EQ(d.count(QStringLiteral("A 40000099")), 1u) << "a subaccount outside the chart";
    // The chart gives SIN NIF the number '--'. With nothing left once punctuation is removed, the
    // test expects the key's number to be "EEEEEEEEE".
    EXPECT_EQ(d.count(QStringLiteral("A EEEEEEEEE")), 1u) << "nothing left of the number";
    // Cash basis: accrued amounts apart, neither in a quarter nor in the threshold.
    const auto& caja = d.at(QStringLiteral("B B30000044"));
    // Entry 8 has CC 1 and DEVENGO 0; its 4000 is IMPORTE.
    EXPECT_EQ(caja.at("IMPORTE").toDouble(), 4000);
    // Entry 9 has CC 1 and DEVENGO 1; its 9000 goes to IMPORTECC only.
    EXPECT_EQ(caja.at("IMPORTECC").toDouble(), 9000);
    // Entries 8 and 9 are dated June and July, yet neither amount lands in SEGUNDO or TERCERO.
    EXPECT_EQ(caja.at("SEGUNDO").toDouble() + caja.at("TERCERO").toDouble(), 0);
    EXPECT_EQ(caja.at("CC"), QStringLiteral("1"));
    // The exempt purchase (TIPOIVA '2') is 9000, well above the threshold, and is still declared
    // under no key.
    EXPECT_EQ(d.count(QStringLiteral("A B30000055")), 0u) << "an exempt purchase is left out";
    // The six are A B30000022, A A30000033, B A30000033, A 40000099, A EEEEEEEEE and B B30000044.
    EXPECT_EQ(d.size(), 6u);
    // The seven counterparts are the six declared plus JUSTO, so the exempt purchase is not
    // counted among them.
    EXPECT_EQ(dm.resumenCaptura(),
              QStringLiteral("Captura de contabilidad: 6 de 7 contrapartes superan los 3.005,06 € "
                             "del año y quedan declaradas"));

    // A second capture adds the parties again, with new order numbers.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // The six records are appended a second time, making 12. The map from declarados would fold
    // each pair into one entry, so recordCount is read instead.
    EXPECT_EQ(dm.QDeclarados.recordCount(), 12);
    // Neither capture raised a prompt; the log is printed if one did.
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();
}

// However the capture ends, the books are closed after it.
TEST_F(TDMM347Test, TheBooksAreClosedAfterEveryCapture) {
    libros(kLibros);
    dm.FijaDeclarante(12);
    ASSERT_TRUE(dm.CapturaContabilidad());
    // A successful capture leaves DBConta disconnected and TConta inactive.
    EXPECT_FALSE(test.main.DBConta.connected()) << "captured";
    EXPECT_FALSE(test.main.TConta.active());

    // A counterpart the working table refuses stops the next capture half-way.
    execute(QStringLiteral("ALTER TABLE T_REGISTRO_IVA ADD CONSTRAINT CK_PRUEBA CHECK "
                           "(NIF_DECLARADO <> 'A30000033')"));
    // The new check on NIF_DECLARADO rejects MIXTO's number, so storing that party throws
    // tributra::Error partway through the capture.
    EXPECT_THROW(dm.CapturaContabilidad(), tributra::Error);
    // Even after the throw, the books' connection and table are closed again.
    EXPECT_FALSE(test.main.DBConta.connected()) << "failed half-way";
    EXPECT_FALSE(test.main.TConta.active());
}

// Builds by hand one party abroad, one represented party and one property, then checks the written
// record types by their 1-based inclusive positions.
TEST_F(TDMM347Test, TheRecordsHoldEveryFieldWhereTheAgencyReadsIt) {
    dm.FijaDeclarante(12);
    dm.QMaestro.field(QStringLiteral("PERSONA")).setAsString(QStringLiteral("ANA GARCIA"));
    // TIPO 2 writes " S" at 121-122 and puts JUSTIFICANTE at 123-135, after the model's own number
    // at 108-120.
    dm.QMaestro.field(QStringLiteral("TIPO")).setAsInteger(2);
    dm.QMaestro.field(QStringLiteral("JUSTIFICANTE")).setAsString(QStringLiteral("3470000000123"));
    // For model 347, PRESENTACION "1" is written as "C" at position 58.
    dm.QMaestro.field(QStringLiteral("PRESENTACION")).setAsString(QStringLiteral("1"));
    // The return is saved before composing, because the other tests show that a return still being
    // edited writes nothing.
    dm.QMaestro.post();
    db::DataSet& d = dm.QDeclarados;
    d.append();
    // An eight-character number is written at 18-26 with a leading zero, as "0X1234567".
    d.field(QStringLiteral("NIF")).setAsString(QStringLiteral("X1234567"));
    // The record collapses the double space to "DUPONT SARL".
    d.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("DUPONT  SARL"));
    d.field(QStringLiteral("PROVINCIA")).setAsString(QStringLiteral("99"));
    // "FRA" has three letters; position 79-80 expects "FR".
    d.field(QStringLiteral("PAIS")).setAsString(QStringLiteral("FRA")); // the register's list
    d.field(QStringLiteral("CLAVE")).setAsString(QStringLiteral("B"));
    // A negative amount is written with "N" in its sign slot, as at 136-151.
    d.field(QStringLiteral("PRIMERO")).setAsFloat(-10.50);
    d.field(QStringLiteral("CUARTO")).setAsFloat(5000);
    // TI_SEGUNDO 100 appears in cents at 184-199 and at 116-131, but is not in the annual total at
    // 83-98.
    d.field(QStringLiteral("TI_SEGUNDO")).setAsFloat(100);
    // TIPO_OPERACION 2 is expected as " X" at 99-100.
    d.field(QStringLiteral("TIPO_OPERACION")).setAsInteger(2);
    d.field(QStringLiteral("EJERCICIOMETALICO")).setAsInteger(2017);
    // 12.34 is written in cents, as 1234, at 101-115; the year 2017 goes to 132-135.
    d.field(QStringLiteral("RECIBOMETALICO")).setAsFloat(12.34);
    // CC 1 writes "X" at 281, and IMPORTECC 7 is written as 700 at 284-299.
    d.field(QStringLiteral("CC")).setAsInteger(1);
    d.field(QStringLiteral("IMPORTECC")).setAsFloat(7);
    d.post();
    d.append();
    d.field(QStringLiteral("NIF")).setAsString(QStringLiteral("B30000066"));
    // REPRESENTANTE 1 moves the number from 18-26 to 27-35.
    d.field(QStringLiteral("REPRESENTANTE")).setAsInteger(1);
    d.field(QStringLiteral("PAIS")).setAsString(QStringLiteral("PT"));
    d.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("REPRESENTADO"));
    d.field(QStringLiteral("TERCERO")).setAsFloat(4000);
    d.post();
    // PAIS "PT" is dropped when the record is posted, because this party has no province 99.
    EXPECT_TRUE(d.field(QStringLiteral("PAIS")).isNull()) << "a country only abroad";
    db::DataSet& i = dm.QInmuebles;
    i.append();
    i.field(QStringLiteral("NIF")).setAsString(QStringLiteral("B30000077"));
    i.field(QStringLiteral("ARRENDATARIO")).setAsString(QStringLiteral("INQUILINO SL"));
    i.field(QStringLiteral("IMPORTE")).setAsFloat(6000);
    i.field(QStringLiteral("CATASTRO")).setAsString(QStringLiteral("OTRA"));
    i.field(QStringLiteral("SITUACION")).setAsInteger(3);
    // With SITUACION 3 the cadastral reference just typed is cleared.
    EXPECT_TRUE(i.field(QStringLiteral("CATASTRO")).isNull()) << "no reference without one";
    i.field(QStringLiteral("SITUACION")).setAsInteger(1);
    // The reference has 20 characters and is left-justified in 116-140.
    i.field(QStringLiteral("CATASTRO")).setAsString(QStringLiteral("1234567AB1234C0001XY"));
    i.field(QStringLiteral("SIGLAS")).setAsString(QStringLiteral("AV"));
    i.field(QStringLiteral("NOMBREVIA")).setAsString(QStringLiteral("LIBERTAD"));
    i.field(QStringLiteral("NUMCASA")).setAsString(QStringLiteral("12"));
    i.field(QStringLiteral("PISO")).setAsString(QStringLiteral("2"));
    i.field(QStringLiteral("MUNICIPIO")).setAsString(QStringLiteral("MURCIA"));
    // The four-character municipality code fills a five-wide field as "0300 ".
    i.field(QStringLiteral("CODMUNICIPIO")).setAsString(QStringLiteral("0300"));
    i.field(QStringLiteral("PROVINCIA")).setAsString(QStringLiteral("30"));
    i.field(QStringLiteral("CODPOSTAL")).setAsString(QStringLiteral("30001"));
    i.post();

    // Each record ends in CR LF, so splitting gives the four records and an empty string after the
    // last one.
    const QStringList registros = dm.ComponeFichero().split(QStringLiteral("\r\n"));
    ASSERT_EQ(registros.size(), 5) << "four records, each ended by CR LF";
    EXPECT_TRUE(registros[4].isEmpty());
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(registros[r].size(), 500) << r;

    const QString& r1 = registros[0];
    // Positions are 1-based and inclusive: {1, 8} covers the eight characters "13472018".
    const std::pair<std::pair<int, int>, QString> declarante[] = {
        {{1, 8}, "13472018"},
        {{9, 17}, "12345678Z"},
        {{18, 57}, QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40)},
        {{58, 58}, "C"},
        {{59, 67}, QString(9, u' ')},
        {{68, 107}, QStringLiteral("ANA GARCIA").leftJustified(40)},
        {{108, 120}, "3470000000000"},
        {{121, 122}, " S"},
        {{123, 135}, "3470000000123"},
        {{136, 144}, "000000002"},
        {{145, 160}, " 000000000898950"}, // 4989.50 + 4000
        {{161, 169}, "000000001"},
        {{170, 185}, " 000000000600000"},
        {{186, 500}, QString(315, u' ')},
    };
    // at() takes the slice between the two positions, and the message names the failing range's
    // start.
    for (const auto& [posiciones, esperado] : declarante)
        EXPECT_EQ(at(r1, posiciones.first, posiciones.second), esperado)
            << "declarante " << posiciones.first;

    // Amounts are in cents, with a blank sign slot for positive and "N" for negative. The annual
    // total 83-98 is -10.50 + 5000 = 4989.50. From 136 to 263 each quarter is an amount followed
    // by its TI amount.
    const QString& extranjero = registros[1];
    const std::pair<std::pair<int, int>, QString> declarado[] = {
        {{1, 8}, "23472018"},
        {{9, 17}, "12345678Z"},
        {{18, 26}, "0X1234567"}, // a short number zero-filled
        {{27, 35}, QString(9, u' ')},
        {{36, 75}, QStringLiteral("DUPONT SARL").leftJustified(40)},
        {{76, 76}, "D"},
        {{77, 78}, "99"},
        {{79, 80}, "FR"}, // "79-80 CÓDIGO PAÍS", two letters
        {{81, 81}, " "},  // "81 BLANCOS"
        {{82, 82}, "B"},
        {{83, 98}, " 000000000498950"},
        {{99, 100}, " X"},
        {{101, 115}, "000000000001234"},
        {{116, 131}, " 000000000010000"},
        {{132, 135}, "2017"},
        {{136, 151}, "N000000000001050"},
        {{152, 167}, " 000000000000000"},
        {{168, 183}, " 000000000000000"},
        {{184, 199}, " 000000000010000"},
        {{200, 215}, " 000000000000000"},
        {{216, 231}, " 000000000000000"},
        {{232, 247}, " 000000000500000"},
        {{248, 263}, " 000000000000000"},
        {{264, 280}, QString(17, u' ')},
        {{281, 283}, "X  "},
        {{284, 299}, " 000000000000700"},
        {{300, 500}, QString(201, u' ')},
    };
    for (const auto& [posiciones, esperado] : declarado)
        EXPECT_EQ(at(extranjero, posiciones.first, posiciones.second), esperado)
            << "declarado " << posiciones.first;

    const QString& representado = registros[2];
    // The represented party's own field 18-26 stays blank.
    EXPECT_EQ(at(representado, 18, 26), QString(9, u' '));
    EXPECT_EQ(at(representado, 27, 35), QStringLiteral("B30000066"));
    // No province was set, so the office's "30" is written, followed by blanks where a country
    // would go.
    EXPECT_EQ(at(representado, 77, 81), QStringLiteral("30   "))
        << "the office's province, no country";
    // Without TIPO_OPERACION, 99-100 stay blank.
    EXPECT_EQ(at(representado, 99, 100), QStringLiteral("  "));

    const QString& local = registros[3];
    // The property's amount has no sign slot: 6000.00 fills 15 digits. SIGLAS "AV" is written as
    // "AVDA ", and NUMCASA "12" is zero-filled to five.
    const std::pair<std::pair<int, int>, QString> inmueble[] = {
        {{1, 8}, "23472018"},
        {{9, 17}, "12345678Z"},
        {{18, 26}, "B30000077"},
        {{27, 35}, QString(9, u' ')},
        {{36, 75}, QStringLiteral("INQUILINO SL").leftJustified(40)},
        {{76, 76}, "I"},
        {{77, 99}, QString(23, u' ')},
        {{100, 114}, "000000000600000"},
        {{115, 115}, "1"},
        {{116, 140}, QStringLiteral("1234567AB1234C0001XY").leftJustified(25)},
        {{141, 145}, "AVDA "},
        {{146, 195}, QStringLiteral("LIBERTAD").leftJustified(50)},
        {{196, 198}, "   "},
        {{199, 203}, "00012"},
        {{204, 215}, QString(12, u' ')},
        {{216, 218}, "2  "},
        {{219, 261}, QString(43, u' ')},
        {{262, 291}, QString(30, u' ')},
        {{292, 321}, QStringLiteral("MURCIA").leftJustified(30)},
        {{322, 326}, "0300 "},
        {{327, 328}, "30"},
        {{329, 333}, "30001"},
        {{334, 500}, QString(167, u' ')},
    };
    for (const auto& [posiciones, esperado] : inmueble)
        EXPECT_EQ(at(local, posiciones.first, posiciones.second), esperado)
            << "inmueble " << posiciones.first;

    // The viewer reads each record through its type; a letter in an amount is named.
    const FileView vista = viewFile(util::toWin1252(registros.join(QStringLiteral("\r\n"))));
    EXPECT_TRUE(vista.recognized);
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    const QString leido = vista.lines.join(u'\n');
    for (const char* tipo :
         {"registro de declarante", "registro de declarado", "registro de inmueble"})
        EXPECT_TRUE(leido.contains(QLatin1String(tipo))) << tipo;
    // The viewer writes the negative first quarter with a decimal comma and the euro sign.
    EXPECT_TRUE(leido.contains(QStringLiteral("-10,50 €")));
    QStringList danado = registros;
    // Zero-based index 150 is position 151, the last digit of the foreign record's first-quarter
    // amount 136-151. A letter there must give exactly one fault.
    danado[1][150] = u'X';
    EXPECT_EQ(viewFile(util::toWin1252(danado.join(QStringLiteral("\r\n")))).faults, 1);
}

// A party identified in another member state: its community number in positions 264-280,
// which the design takes instead of a Spanish number in 18-26, never beside one.
TEST_F(TDMM347Test, APartyWithoutASpanishNumberIsDeclaredByItsCommunityOne) {
    dm.FijaDeclarante(12);
    dm.QMaestro.post();
    db::DataSet& d = dm.QDeclarados;
    // The first party has an empty Spanish number and the second has B30000066; both carry the
    // same NIFIVA.
    for (const char* nif : {"", "B30000066"}) {
        d.append();
        d.field(QStringLiteral("NIF")).setAsString(QLatin1String(nif));
        d.field(QStringLiteral("NIFIVA")).setAsString(QStringLiteral("PT123456789"));
        d.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("LISBOA LDA"));
        d.field(QStringLiteral("PRIMERO")).setAsFloat(4000);
        d.post();
    }
    // Three records come back: the declarant followed by the two parties, in the order added.
    const QStringList r = registrosDe(dm.ComponeFichero());
    ASSERT_EQ(r.size(), 3);
    // With no Spanish number, 18-26 is blank and NIFIVA fills 264-280.
    EXPECT_EQ(at(r[1], 18, 26), QString(9, u' '));
    EXPECT_EQ(at(r[1], 264, 280), QStringLiteral("PT123456789").leftJustified(17));
    EXPECT_EQ(at(r[2], 18, 26), QStringLiteral("B30000066"));
    // With a Spanish number, the community number is not written.
    EXPECT_EQ(at(r[2], 264, 280), QString(17, u' '));
}

// A party abroad (province 99) is declared by its country's two letters: the register's
// three ("DEU") or two ("DE") give them; a country without them, or none, is refused when the
// party is saved, and nothing is stored.
TEST_F(TDMM347Test, APartyAbroadIsSavedOnlyWithACountryOfTwoLetters) {
    dm.FijaDeclarante(12);
    dm.QMaestro.post();
    db::DataSet& d = dm.QDeclarados;
    const struct {
        const char* pais;
        const char* escrito; // at 79-80; null when refused
        const char* motivo;
    } casos[] = {{"DEU", "DE", ""},
                 {"de", "DE", ""},
                 {"XYZ", nullptr, "El país «XYZ» no tiene código de dos letras"},
                 {"", nullptr, "Indique el país del declarado no residente"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pais);
        d.append();
        d.field(QStringLiteral("NIFIVA")).setAsString(QStringLiteral("DE123456789"));
        d.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("BERLIN GMBH"));
        d.field(QStringLiteral("PROVINCIA")).setAsString(QStringLiteral("99"));
        d.field(QStringLiteral("PAIS")).setAsString(QLatin1String(c.pais));
        d.field(QStringLiteral("PRIMERO")).setAsFloat(4000);
        // For a refused country, post throws, the message must begin with the expected text, and
        // cancel discards the appended record so the next case starts clean.
        if (!c.escrito) {
            try {
                d.post();
                ADD_FAILURE() << "saved";
            } catch (const tributra::Error& e) {
                EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.motivo)))
                    << e.text().toStdString();
            }
            d.cancel();
            continue;
        }
        d.post();
        const QStringList r = registrosDe(dm.ComponeFichero());
        // Positions 79-80 hold the two letters and 81 stays blank.
        EXPECT_EQ(at(r.last(), 79, 81), QLatin1String(c.escrito) + u' ');
        // The accepted record is removed so that the count below checks that no case was left
        // stored.
        d.remove();
    }
    EXPECT_EQ(d.recordCount(), 0);
}

// An ordinary return: two blanks and thirteen zeros; the file goes to the agency's folder
// under the taxpayer's surname. A new return proposes the medium its file declares,
// "Telemática" (position 58 "T"); paper, which the design has no letter for, is not stored.
TEST_F(TDMM347Test, TheFileIsCopiedUnderTheSurname) {
    dm.FijaDeclarante(12);
    db::Field& presentacion = dm.QMaestro.field(QStringLiteral("PRESENTACION"));
    // A new 347 return proposes PRESENTACION "2", written as "T".
    EXPECT_EQ(presentacion.asString(), QStringLiteral("2"));
    presentacion.setAsString(QStringLiteral("0"));
    // "0" (paper) is rejected on post.
    EXPECT_THROW(dm.QMaestro.post(), tributra::Error);
    presentacion.setAsString(QStringLiteral("2"));
    // The return is still being edited after the failed post, so GeneraFichero returns false and
    // leaves no file.
    EXPECT_FALSE(dm.GeneraFichero()) << "nothing is written from a return being edited";
    EXPECT_FALSE(QFileInfo::exists(test.work.file(QStringLiteral("mod347.txt"))));
    dm.QMaestro.post();
    ASSERT_TRUE(dm.GeneraFichero());
    const QByteArray escrito = lee(test.work.file(QStringLiteral("mod347.txt")));
    // 502 bytes are the declarant's 500-character record plus CR LF; there are no parties.
    ASSERT_EQ(escrito.size(), 502);
    // mid is zero-based, so index 57 is position 58.
    EXPECT_EQ(escrito.mid(57, 1), "T");
    // Indices 120-134 are positions 121-135: two blanks for TIPO 0, then a zero previous receipt
    // number.
    EXPECT_EQ(escrito.mid(120, 15), "  0000000000000");
    EXPECT_TRUE(escrito.endsWith("\r\n"));
    // The copy on the drive must be byte-for-byte the working file.
    EXPECT_EQ(lee(drive.file(QStringLiteral("aeat/347_2018/GARCIA  DE LA FUENTE_0A.347"))),
              escrito);

    dm.QMaestro.edit();
    // The saved return is edited back to "1", which writes "C".
    presentacion.setAsString(QStringLiteral("1")); // "Soporte"
    dm.QMaestro.post();
    ASSERT_TRUE(dm.GeneraFichero());
    EXPECT_EQ(lee(test.work.file(QStringLiteral("mod347.txt"))).mid(57, 1), "C");
}

// From the command line: captured from the books and filed, like the periodic returns.
TEST_F(TDMM347Test, TheCommandLineFilesAYearWithoutAPeriod) {
    libros(kLibros);
    // A 347 is filed by taxpayer alone; --captura reads the books first, and run returns 0.
    EXPECT_EQ(FileCommand::parse({QStringLiteral("347"), QStringLiteral("--contribuyente"),
                                  QStringLiteral("12"), QStringLiteral("--captura")})
                  .run(test.main),
              0);
    const FileView vista =
        viewFile(lee(drive.file(QStringLiteral("aeat/347_2018/GARCIA  DE LA FUENTE_0A.347"))));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    // The filed copy holds the same six parties as the capture test.
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de declarado")).size(), 6);
    // --periodo is rejected while parsing, before anything runs.
    EXPECT_THROW(FileCommand::parse({QStringLiteral("347"), QStringLiteral("--contribuyente"),
                                     QStringLiteral("12"), QStringLiteral("--periodo"),
                                     QStringLiteral("1T")}),
                 tributra::UsageError);
    // Taxpayer 99 parses, but run returns 1.
    EXPECT_EQ(FileCommand::parse(
                  {QStringLiteral("347"), QStringLiteral("--contribuyente"), QStringLiteral("99")})
                  .run(test.main),
              1);
    EXPECT_TRUE(FileCommand::usage().contains(QStringLiteral(
        "tributra fichero 347 --contribuyente NUMERO [--ejercicio AAAA] [--captura]")));
}

// A taxpayer typed on the return brings its stored return, or starts one with its contact
// person, signatory and position.
TEST_F(TDMM347Test, ChoosingTheTaxpayerBringsItsReturn) {
    // Taxpayer 13 is given a contact person, signatory and position for a new return to take.
    execute(QStringLiteral("update T_CONTRIBUYENTES set PERSONA = 'LUIS', FIRMANTE = 'ANA', "
                           "CARGO = 'ADMINISTRADORA' where CONTRIBUYENTE = 13"));
    dm.FijaDeclarante(12);
    // Taxpayer 12's return is saved with a contact person unlike the taxpayer's.
    dm.QMaestro.field(QStringLiteral("PERSONA")).setAsString(QStringLiteral("GUARDADA"));
    dm.QMaestro.post();
    dm.QMaestro.append();
    dm.QMaestro.field(QStringLiteral("DECLARANTE")).setAsInteger(13);
    // Taxpayer 13 has no stored return, so the record stays an insert filled from
    // T_CONTRIBUYENTES.
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Insert);
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("PERSONA")).asString(), QStringLiteral("LUIS"));
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("CARGO")).asString(),
              QStringLiteral("ADMINISTRADORA"));
    // The new return starts with TIPO 0 and a date within the 2018 exercise.
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("TIPO")).asInteger(), 0);
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("FECHA")).asDate().year(), 2018);
    dm.QMaestro.field(QStringLiteral("DECLARANTE")).setAsInteger(12);
    // Typing 12 brings back its stored return, so the state turns to Edit and the saved "GUARDADA"
    // replaces LUIS.
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Edit);
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("PERSONA")).asString(), QStringLiteral("GUARDADA"));
}

} // namespace
