// Model 180: the landlords' records field by field as the agency's design places them, the
// coded fields (medium, street type, rate), the quota that follows the base and the rate, the
// capture of the rents from the books, the cover file and the copy for the agency.
#include "returns/informative/TDMM180.h"
#include "FixedFields.h"
#include "InformativeFixture.h"
#include "returns/FileCheck.h"
#include "returns/FileReading.h"
#include "returns/FileViewer.h"
#include "returns/History.h"
#include "returns/office/FileCommand.h"
#include "util/Error.h"
#include "util/UsageError.h"
#include "util/Win1252.h"

#include <initializer_list>

namespace {

// Taxpayer 12's books of 2018 (company 7): the rent of the premises, withheld at 19 %, and a
// payroll whose withholdings belong to model 190, not here.
const QString kLibros = QStringLiteral(R"(
INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000002', 'INMUEBLES DEL SUR SL', 'B-30.000.033');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '46500001', 'LOPEZ PEREZ JUAN', '46123456K');
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 1, '2018-01-05', 1, '62100000', 1000, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 2, '2018-01-05', 1, '47510003', 0, 190);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 3, '2018-01-05', 1, '41000002', 0, 810);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 1, '2018-01-31', 1, '64000000', 2000, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 2, '2018-01-31', 1, '47510001', 0, 300);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 3, '2018-01-31', 1, '46500001', 0, 1700);
)");

// A landlord whose tax number, once its punctuation is gone, is too long for the return.
const QString kNifLargo = QStringLiteral(R"(
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000001', 'DEMASIADO LARGO SA', 'ESB-30000022-X9');
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 1, '2018-02-05', 2, '62100000', 500, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 2, '2018-02-05', 2, '47510003', 0, 95);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 3, '2018-02-05', 2, '41000001', 0, 405);
)");

// Path of the copy under the agency folder for 2018 and period 0A, where both the filing test and
// the command-line test expect it.
const QString kCopia = QStringLiteral("aeat/180_2018/GARCIA  DE LA FUENTE_0A.180");
// The landlord's name as the records write it; the error for an unwritable rate must contain it.
const QString kArrendador = QStringLiteral("INMUEBLES DEL SUR SL");

// Fixture for model 180: QMaestro holds the return's header row and QPerceptores its landlords.
class TDMM180Test : public InformativeTest<TDMM180> {
protected:
    // A field of the return's header row.
    db::Field& retenedor(const char* nombre) { return dm.QMaestro.field(QLatin1String(nombre)); }
    // A field of the current landlord row.
    db::Field& arrendador(const char* nombre) {
        return dm.QPerceptores.field(QLatin1String(nombre));
    }

    // Composes the file in memory and splits it into records: the withholder's first, then one per
    // landlord.
    QStringList registros() { return registrosDe(dm.ComponeFichero()); }

    // A return of taxpayer 12 with one landlord of 1.000 euros.
    void unArrendador() {
        // The header is posted before the landlord is appended. BASE 1000 at the default 20 %
        // gives a quota of 200.
        dm.FijaRetenedor(12);
        dm.QMaestro.post();
        dm.QPerceptores.append();
        arrendador("NIF").setAsString(QStringLiteral("B30000033"));
        arrendador("PERCEPTOR").setAsString(kArrendador);
        arrendador("BASE").setAsFloat(1000);
        dm.QPerceptores.post();
    }

    // The landlord's field changed and saved.
    void cambia(const char* nombre, const QVariant& valor) {
        // The row is put in edit, changed and posted, so the next composition reads the saved
        // value.
        dm.QPerceptores.edit();
        arrendador(nombre).setValue(valor);
        dm.QPerceptores.post();
    }

    // Each landlord as the capture fills it.
    QStringList arrendadores() {
        // Walks every landlord from first to end and joins ten fields with '|' in the order the
        // capture test's expected strings follow. The cursor is left at the end.
        QStringList todos;
        db::DataSet& p = dm.QPerceptores;
        for (p.first(); !p.eof(); p.next()) {
            QStringList campos;
            for (const char* c : {"NIF", "PERCEPTOR", "PROVINCIA", "MODALIDAD", "SIGNO", "BASE",
                                  "RETENCION", "CUOTA", "EJERCICIO_DEV", "REPRESENTANTE"})
                campos << p.field(QLatin1String(c)).variant().toString();
            todos << campos.join(u'|');
        }
        return todos;
    }
};

TEST_F(TDMM180Test, TheRecordsHoldEveryFieldWhereTheAgencyReadsIt) {
    // A withholder's number shorter than nine.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set NIF = 'B3000001' where CONTRIBUYENTE = 12"));
    // Chosen after the update, so the header reads the eight-character number.
    dm.FijaRetenedor(12);
    // PERSONA is written as the contact at 68. PRESENTACION "1" writes "D" at 58, and TIPO 1
    // writes "C" at 121 with a zeroed justificante.
    retenedor("PERSONA").setAsString(QStringLiteral("ANA GARCIA"));
    retenedor("PRESENTACION").setAsString(QStringLiteral("1"));
    retenedor("TIPO").setAsInteger(1);
    dm.QMaestro.post();

    db::DataSet& p = dm.QPerceptores;
    p.append();
    arrendador("NIF").setAsString(QStringLiteral("B30000033"));
    // Typed with a double blank; the record writes the name with a single one.
    arrendador("PERCEPTOR").setAsString(QStringLiteral("INMUEBLES  DEL SUR SL"));
    arrendador("PROVINCIA").setAsString(QStringLiteral("03"));
    arrendador("MODALIDAD").setAsString(QStringLiteral("2"));
    arrendador("BASE").setAsFloat(1000);
    arrendador("RETENCION").setAsFloat(19);
    // The accrual year is written at 110; SITUACION 1 goes to 114 and lets the address fields
    // after it be written.
    arrendador("EJERCICIO_DEV").setAsInteger(2017);
    arrendador("SITUACION").setAsInteger(1);
    // Address of the premises. PZ is written as PLAZA, the double blank in the street name becomes
    // one, NUMCASA is zero-filled to "00012", and block to door are padded to three characters.
    const std::pair<const char*, const char*> domicilio[] = {
        {"CATASTRO", "1234567AB1234C0001XY"},
        {"TIPOVIA", "PZ"},
        {"NOMBREVIA", "DE LA  LIBERTAD"},
        {"NUMERACION", "NUM"},
        {"NUMCASA", "12"},
        {"NUMCAL", "BIS"},
        {"BLOQUE", "A"},
        {"PORTAL", "2"},
        {"ESCALERA", "B"},
        {"PLANTA", "3"},
        {"PUERTA", "C"},
        {"COMPLEMENTO", "CENTRO COMERCIAL"},
        {"LOCALIDAD", "EL PALMAR"},
        {"MUNICIPIO", "MURCIA"},
        {"CODMUNICIPIO", "30030"},
        {"CODPROVINCIA", "30"},
        {"CODPOSTAL", "30120"},
    };
    for (const auto& [campo, valor] : domicilio)
        arrendador(campo).setAsString(QString::fromLatin1(valor));
    p.post();

    // Through a representative, a refund, and a street type the agency does not have.
    p.append();
    // With REPRESENTANTE set, the number moves from position 18 to 27.
    arrendador("NIF").setAsString(QStringLiteral("X1234567"));
    arrendador("REPRESENTANTE").setAsInteger(1);
    arrendador("PERCEPTOR").setAsString(QStringLiteral("PEREZ PEREZ LUIS"));
    // A base of −200 at 19,5 % gives a quota of −39. The record writes N at 79 with the base
    // unsigned, and puts N in the quota's first position.
    arrendador("BASE").setAsFloat(-200);
    arrendador("RETENCION").setAsFloat(19.5);
    // SITUACION 3 leaves the cadastral reference, the street type and the rest of the address
    // blank, yet NUMCASA is still written as "00000".
    arrendador("SITUACION").setAsInteger(3);
    arrendador("TIPOVIA").setAsString(QStringLiteral("XX"));
    p.post();

    const QStringList r = registros();
    // One withholder record and one for each of the two landlords.
    ASSERT_EQ(r.size(), 3);
    {
        SCOPED_TRACE("retenedor");
        // The name at 18 is the taxpayer's, not PERSONA. Position 136 counts the landlords.
        expectFields(r[0], {
            {1, 8, "11802018"},
            {9, 9, "0B3000001"}, // zero-filled
            {18, 40, QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40)},
            {58, 1, "D"},
            {59, 9, blanks(9)},
            {68, 40, QStringLiteral("ANA GARCIA").leftJustified(40)},
            {108, 13, "1800000000000"},
            {121, 2, "C "},
            {123, 13, "0000000000000"},
            {136, 9, "000000002"},
            {145, 1, " "}, // 1000 - 200
            {146, 15, "000000000080000"},
            {161, 15, "000000000015100"}, // 190 - 39
            {176, 325, blanks(325)},
        });
    }
    {
        SCOPED_TRACE("arrendador");
        // The province typed as "03" is written as typed. Modality 2 and a positive base leave 79
        // blank.
        expectFields(r[1], {
            {1, 8, "21802018"},
            {9, 9, "0B3000001"},
            {18, 9, "B30000033"},
            {27, 9, blanks(9)},
            {36, 40, kArrendador.leftJustified(40)},
            {76, 2, "03"},
            {78, 1, "2"},
            {79, 1, " "},
            {80, 13, "0000000100000"},
            {93, 4, "1900"},
            {97, 13, "0000000019000"},
            {110, 4, "2017"},
            {114, 1, "1"},
            {115, 20, "1234567AB1234C0001XY"},
            {135, 5, "PLAZA"},
            {140, 50, QStringLiteral("DE LA LIBERTAD").leftJustified(50)},
            {190, 3, "NUM"},
            {193, 5, "00012"},
            {198, 3, "BIS"},
            {201, 3, "A  "},
            {204, 3, "2  "},
            {207, 3, "B  "},
            {210, 3, "3  "},
            {213, 3, "C  "},
            {216, 40, QStringLiteral("CENTRO COMERCIAL").leftJustified(40)},
            {256, 30, QStringLiteral("EL PALMAR").leftJustified(30)},
            {286, 30, QStringLiteral("MURCIA").leftJustified(30)},
            {316, 5, "30030"},
            {321, 2, "30"},
            {323, 5, "30120"},
            {328, 173, blanks(173)},
        });
    }
    {
        SCOPED_TRACE("arrendador representado");
        // PROVINCIA and MODALIDAD were never typed, so the defaults given on append appear: 30 and
        // 1. EJERCICIO_DEV left at 0 is written as "0000".
        expectFields(r[2], {
            {1, 8, "21802018"},
            {18, 9, blanks(9)},
            {27, 9, "0X1234567"}, // a short number zero-filled
            {36, 40, QStringLiteral("PEREZ PEREZ LUIS").leftJustified(40)},
            {76, 2, "30"}, // the tax office's province
            {78, 1, "1"},
            {79, 1, "N"},
            {80, 13, "0000000020000"},
            {93, 4, "1950"},
            {97, 13, "N000000003900"},
            {110, 4, "0000"},
            {114, 1, "3"},
            {115, 20, blanks(20)},
            {135, 5, blanks(5)},
            {140, 53, blanks(53)},
            {193, 5, "00000"},
            {198, 303, blanks(303)},
        });
    }

    // The viewer reads each record through its type.
    QString texto;
    // Each record is followed by CRLF, as in the written file.
    for (const QString& registro : r)
        texto += registro + QStringLiteral("\r\n");
    // Encoded to Windows-1252 bytes, the form the viewer reads.
    const FileView vista = viewFile(util::toWin1252(texto));
    EXPECT_TRUE(vista.recognized);
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    // The viewer names each record's type on a line: one withholder and two landlords.
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de retenedor (tipo 1)")).size(), 1);
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de perceptor (tipo 2)")).size(), 2);
}

TEST_F(TDMM180Test, CodedFieldsAreWrittenByTheirTables) {
    unArrendador();
    // PRESENTACION codes and the letter each one writes at position 58.
    const std::pair<const char*, const char*> medios[] = {{"0", "P"}, {"1", "D"}, {"2", "T"}};
    for (const auto& [presentacion, letra] : medios) {
        // The header is chosen and posted in each round, so the composition reads the new medium.
        dm.FijaRetenedor(12);
        retenedor("PRESENTACION").setAsString(QString::fromLatin1(presentacion));
        dm.QMaestro.post();
        // at takes an inclusive 1-based range; value(0) gives an empty string if no record came
        // back.
        EXPECT_EQ(at(registros().value(0), 58, 58), QString::fromLatin1(letra)) << presentacion;
    }
    dm.FijaRetenedor(12);
    retenedor("TIPO").setAsInteger(2);
    retenedor("JUSTIFICANTE").setAsString(QStringLiteral("1800000000123"));
    dm.QMaestro.post();
    // TIPO 2 writes "S" at 122 and the earlier justificante at 123 to 135.
    EXPECT_EQ(at(registros().value(0), 121, 135), QStringLiteral(" S1800000000123"));

    // Street types and the five characters each one writes. A code with trailing blanks is still
    // matched, while AVDA and no value leave five blanks.
    const std::pair<QString, QString> vias[] = {
        {QStringLiteral("CL"), QStringLiteral("CALLE")},
        {QStringLiteral("AV"), QStringLiteral("AVDA ")},
        {QStringLiteral("PZ"), QStringLiteral("PLAZA")},
        {QStringLiteral("PZ   "), QStringLiteral("PLAZA")}, // as the lookup leaves it
        {QStringLiteral("PJ"), QStringLiteral("PSAJE")},
        {QStringLiteral("PS"), QStringLiteral("PASEO")},
        {QStringLiteral("AVDA"), blanks(5)},
        {QString(), blanks(5)},
    };
    for (const auto& [via, escrito] : vias) {
        // A null string is saved as a null value, which clears the field.
        cambia("TIPOVIA", via.isNull() ? QVariant() : QVariant(via));
        EXPECT_EQ(at(registros().value(1), 135, 139), escrito) << '"' << via.toStdString() << '"';
    }

    // The rate is written in hundredths over four digits, so 7,25 becomes 0725.
    const std::pair<double, QString> tasas[] = {
        {19, QStringLiteral("1900")},   {19.5, QStringLiteral("1950")},
        {15, QStringLiteral("1500")},   {7.25, QStringLiteral("0725")},
        {0, QStringLiteral("0000")},
    };
    for (const auto& [tasa, escrito] : tasas) {
        cambia("RETENCION", tasa);
        EXPECT_EQ(at(registros().value(1), 93, 96), escrito) << tasa;
    }
    // A rate the four positions cannot hold stops the file and names the landlord.
    for (const double tasa : {19.125, 100.0}) {
        cambia("RETENCION", tasa);
        try {
            // Reaching the next line means the file was composed with that rate.
            dm.ComponeFichero();
            ADD_FAILURE() << "a rate of " << tasa << " was written";
        } catch (const tributra::Error& e) {
            EXPECT_TRUE(e.message().contains(kArrendador)) << e.message().toStdString();
        }
    }
}

TEST_F(TDMM180Test, ANewLandlordIsWithheldAtTwentyAndItsQuotaFollows) {
    dm.FijaRetenedor(12);
    db::DataSet& p = dm.QPerceptores;
    p.append();
    EXPECT_NE(dm.QMaestro.state(), db::DataSet::State::Insert) << "the return is saved first";
    // Defaults on append: the chosen withholder, province 30, modality 1, rate 20 and situation 1.
    EXPECT_EQ(arrendador("RETENEDOR").asInteger(), 12);
    EXPECT_EQ(arrendador("PROVINCIA").asString(), QStringLiteral("30"));
    EXPECT_EQ(arrendador("MODALIDAD").asString(), QStringLiteral("1"));
    EXPECT_EQ(arrendador("RETENCION").asFloat(), 20);
    EXPECT_EQ(arrendador("SITUACION").asInteger(), 1);
    // These start at zero rather than null.
    for (const char* campo : {"ORDEN", "REPRESENTANTE", "BASE", "CUOTA", "EJERCICIO_DEV"}) {
        EXPECT_FALSE(arrendador(campo).isNull()) << campo;
        EXPECT_EQ(arrendador(campo).asFloat(), 0) << campo;
    }

    // The quota is the base at the rate, in cents, whichever of the two changes.
    const struct {
        const char* campo;
        double valor;
        double cuota;
    } pasos[] = {
        {"BASE", 1000, 200},
        {"RETENCION", 15, 150},
        {"BASE", 1234.56, 185.18},  // 185.184
        {"RETENCION", 19.5, 240.74}, // 240.7392
        {"BASE", -200, -39},
    };
    for (const auto& paso : pasos) {
        arrendador(paso.campo).setAsFloat(paso.valor);
        EXPECT_DOUBLE_EQ(arrendador("CUOTA").asFloat(), paso.cuota)
            << paso.campo << " " << paso.valor;
    }

    // On saving: the next order number and the sign of the base.
    p.post();
    EXPECT_EQ(arrendador("ORDEN").asInteger(), 1);
    EXPECT_EQ(arrendador("SIGNO").asString(), QStringLiteral("N"));
    p.append();
    arrendador("BASE").setAsFloat(50);
    p.post();
    EXPECT_EQ(arrendador("ORDEN").asInteger(), 2);
    EXPECT_EQ(arrendador("SIGNO").asString(), QStringLiteral(" "));
}

TEST_F(TDMM180Test, ARefusedValueLeavesTheFieldAsItWas) {
    dm.FijaRetenedor(12);
    // The date must fall between 2008 and 2050. Both ends are accepted, and the day beyond each
    // end is refused.
    const QString fecha = QStringLiteral("La fecha debe de estar comprendida entre 2008 y 2050");
    // Each pair is a value typed and the message expected, where none means the value is accepted.
    teclea(retenedor("FECHA"), {
            {QDate(2050, 12, 31).startOfDay(), {}},
            {QDate(2051, 1, 1).startOfDay(), fecha},
            {QDate(2007, 12, 31).startOfDay(), fecha},
            {QDate(2008, 1, 1).startOfDay(), {}},
        });
    // The earlier return's number: model 180's, under either of its prefixes.
    const QString justificante = QStringLiteral("Número de justificante no válido");
    // Thirteen digits starting with 167 or 180 are accepted, and so is no value; another prefix or
    // twelve digits are refused.
    teclea(retenedor("JUSTIFICANTE"), {
            {QStringLiteral("1670000000123"), {}},
            {QStringLiteral("1900000000123"), justificante},
            {QStringLiteral("167000000012"), justificante},
            {QStringLiteral("1800000000123"), {}},
            {QStringLiteral("3470000000123"), justificante},
            {QVariant(), {}},
        });
    // A landlord row is appended so its field can be typed.
    dm.QPerceptores.append();
    const QString devengo =
        QStringLiteral("Ejercicio devengo tiene que ser diferente al de la declaración");
    // The accrual year may be anything but the return's own 2018, and 0 is accepted.
    teclea(arrendador("EJERCICIO_DEV"), {
            {2017, {}},
            {2018, devengo},
            {0, {}},
        });
}

TEST_F(TDMM180Test, TheCaptureTakesTheRentsWithTheirAccountingQuota) {
    // Both sets of books are loaded: the valid rent and the landlord whose number is too long.
    libros(kLibros + kNifLargo);
    dm.FijaRetenedor(12);
    // The capture returns true even though one landlord fails.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // The books' quota, and the rate it was withheld at.
    const QString alquiler =
        QStringLiteral("B30000033|INMUEBLES DEL SUR SL|30|1| |1000|19|190|0|0");
    // Only the rent credited to 41000002 is taken. Its number B-30.000.033 loses its punctuation,
    // the rate 19 is 190 of 1000, and the quota is the books' 190. The payroll's accounts add no
    // landlord.
    EXPECT_EQ(arrendadores(), QStringList{alquiler}) << arrendadores().join(u'\n').toStdString();
    const QString aviso =
        QStringLiteral("Se ha producido un error en el perceptor :DEMASIADO LARGO SA");
    // The landlord with the overlong number is reported once and is not added.
    EXPECT_EQ(test.prompts.log().filter(aviso).size(), 1)
        << test.prompts.log().join(u'\n').toStdString();
    // The withholder's record and the captured landlord's.
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 2);
    // Positions 78 to 113: modality 1, a blank sign, base 1000 in cents, rate 1900, quota 190 in
    // cents and year 0000.
    EXPECT_EQ(at(r[1], 78, 113), QStringLiteral("1 0000000100000") + QStringLiteral("1900") +
                                     QStringLiteral("0000000019000") + QStringLiteral("0000"));

    // A second capture adds the landlord again.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // Capturing again appends the landlord instead of replacing it.
    EXPECT_EQ(arrendadores(), (QStringList{alquiler, alquiler}));

    // Taxpayer 13 has no books, so capture fails and that return has no landlords.
    dm.FijaRetenedor(13);
    EXPECT_FALSE(dm.CapturaContabilidad()) << "a taxpayer without books";
    EXPECT_EQ(dm.QPerceptores.recordCount(), 0);
}

TEST_F(TDMM180Test, TheFileAndItsCoverAreWrittenAndCopiedUnderTheSurname) {
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set SIGLAS = 'CL', DOMICILIO = 'MAYOR', NUMERO = '7', "
        "MUNICIPIO = 'SAN PEDRO PINATAR', COD_POSTAL = '30740', FIRMANTE = 'ANA GARCIA', "
        "CARGO = 'TITULAR' where CONTRIBUYENTE = 12"));
    unArrendador();
    dm.FijaRetenedor(12);
    // The date is written in the cover as 20190125.
    retenedor("FECHA").setValue(QDate(2019, 1, 25).startOfDay());
    dm.QMaestro.post();
    ASSERT_TRUE(dm.GeneraFichero());
    const QByteArray escrito = lee(test.work.file(QStringLiteral("mod180.txt")));
    // Two records of 500 characters, each followed by CRLF.
    ASSERT_EQ(escrito.size(), 2 * 502);
    EXPECT_EQ(escrito.left(8), "11802018");
    EXPECT_EQ(escrito.mid(502, 8), "21802018");
    // The copy under the agency folder matches the work file byte for byte.
    EXPECT_EQ(lee(drive.file(kCopia)), escrito);
    const QString caratula =
        QString::fromLatin1(lee(test.work.file(QStringLiteral("caratula.txt"))));
    // The street number 7 becomes 00007 and the town is cut to its first twelve characters; the
    // other fields are expected exactly as listed.
    EXPECT_EQ(caratula, QStringLiteral("11802018") + QStringLiteral("12345678Z") +
                            QStringLiteral("30600") + QStringLiteral("CL") +
                            QStringLiteral("MAYOR").leftJustified(20) + QStringLiteral("00007") +
                            QStringLiteral("SAN PEDRO PI") + QStringLiteral("3030740") +
                            QStringLiteral("20190125") +
                            QStringLiteral("ANA GARCIA").leftJustified(30) +
                            QStringLiteral("TITULAR").leftJustified(25) + blanks(20) +
                            QStringLiteral("\r\n"));
    // The last prompt reports the filing and names the copy.
    EXPECT_TRUE(test.prompts.log().last().contains(
        QStringLiteral("Declaración grabada para su validación/presentacion")));
    EXPECT_TRUE(
        test.prompts.log().last().contains(QStringLiteral("GARCIA  DE LA FUENTE_0A.180")));
    // The cover opens as the records do, and is read as the cover all the same; the history
    // names it beside them.
    const FileReading cubierta = readFile(caratula.toLatin1());
    EXPECT_EQ(cubierta.caratulaDe, &TDMM180::kFichero);
    EXPECT_TRUE(checkFile(caratula.toLatin1()).findings.empty())
        << checkFile(caratula.toLatin1()).report(QStringLiteral("caratula.txt")).toStdString();
    EXPECT_EQ(readFile(escrito).recordFile, &TDMM180::kFichero);
    // The latest history row for taxpayer 12, model 180, 2018 and period 0A keeps the cover's path
    // and the fingerprint history::huella gives for its bytes.
    const auto fila =
        history::ultima(test.main.Database, 12, QStringLiteral("180"), 2018, QStringLiteral("0A"));
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->caratula, test.work.file(QStringLiteral("caratula.txt")));
    EXPECT_EQ(fila->sha256Caratula, history::huella(caratula.toLatin1()));

    // Without the agency's folder the copy fails, and the file is still filed.
    ASSERT_TRUE(QDir(drive.file(QStringLiteral("aeat"))).removeRecursively());
    // The work file is removed, so the later read proves it is written again.
    QFile::remove(test.work.file(QStringLiteral("mod180.txt")));
    // Filing still succeeds: the work file is rewritten identically, one warning is logged and no
    // copy appears.
    EXPECT_TRUE(dm.GeneraFichero());
    EXPECT_EQ(lee(test.work.file(QStringLiteral("mod180.txt"))), escrito);
    EXPECT_EQ(test.prompts.log().filter(QStringLiteral("No se ha podido copiar el archivo en :"))
                  .size(),
              1)
        << test.prompts.log().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(drive.file(kCopia)));
}

TEST_F(TDMM180Test, TheCommandLineFilesAYearWithoutAPeriod) {
    libros(kLibros);
    // With --captura the command reads taxpayer 12's books and files the year with no period, so
    // the copy lands under 0A.
    EXPECT_EQ(FileCommand::parse({QStringLiteral("180"), QStringLiteral("--contribuyente"),
                                  QStringLiteral("12"), QStringLiteral("--captura")})
                  .run(test.main),
              0)
        << test.prompts.log().join(u'\n').toStdString();
    // The copy exists, and the viewer finds one landlord and no fault.
    const FileView vista = viewFile(lee(drive.file(kCopia)));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de perceptor (tipo 2)")).size(), 1);
    // --periodo is refused while parsing a model 180 command.
    EXPECT_THROW(FileCommand::parse({QStringLiteral("180"), QStringLiteral("--contribuyente"),
                                     QStringLiteral("12"), QStringLiteral("--periodo"),
                                     QStringLiteral("4T")}),
                 tributra::UsageError);
    // The usage text lists the 180 form with an optional year and capture but no period.
    EXPECT_TRUE(FileCommand::usage().contains(QStringLiteral(
        "tributra fichero 180 --contribuyente NUMERO [--ejercicio AAAA] [--captura]")));
}

} // namespace
