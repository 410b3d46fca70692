// Model 190: the records field by field as the agency's design places them, the personal
// block only for keys A to D, the checks on what the user types, the capture of the
// recipients from the books, the cover file and the copy for the agency.
#include "returns/informative/TDMM190.h"
#include "FixedFields.h"
#include "InformativeFixture.h"
#include "returns/FileViewer.h"
#include "returns/office/FileCommand.h"
#include "util/Error.h"
#include "util/UsageError.h"
#include "util/Win1252.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Taxpayer 12's books of 2018 (company 7): a payroll (key A, with the employee's social
// security), a professional's invoice (key G), and withholdings under keys the model does not
// have: "M", a lower-case "b" and, from the books' procedure itself, a row without a key.
const QString kLibros = QStringLiteral(R"(
INSERT INTO T_PARAMETROS (EJERCICIO, EMPRESA) VALUES (2018, 7);
INSERT INTO T_CLAVES_RETENCION VALUES ('47510004', 111, 'M', '629', '410', 'CLAVE INEXISTENTE');
INSERT INTO T_CLAVES_RETENCION VALUES ('47510005', 111, 'b', '640', '465', 'CLAVE EN MINUSCULA');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '46500001', 'LOPEZ PEREZ JUAN', ' 46.123.456-K');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '46500002', 'MARTINEZ ROS LUIS', '22222222J');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000001', 'ASESORES SL', 'B-30.000.011');
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000003', 'SERVICIOS VARIOS SL', 'B30000033');
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 1, '2018-01-31', 1, '64000000', 2000, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 2, '2018-01-31', 1, '47510001', 0, 300);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 3, '2018-01-31', 1, '47600000', 0, 127);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 1, 4, '2018-01-31', 1, '46500001', 0, 1573);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 1, '2018-03-15', 3, '62300000', 1000, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 2, '2018-03-15', 3, '47510002', 0, 150);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 2, 3, '2018-03-15', 3, '41000001', 0, 850);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 1, '2018-04-10', 4, '62900000', 300, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 2, '2018-04-10', 4, '47510004', 0, 45);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 3, 3, '2018-04-10', 4, '41000003', 0, 255);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 4, 1, '2018-05-31', 5, '64000000', 800, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 4, 2, '2018-05-31', 5, '47510005', 0, 120);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 4, 3, '2018-05-31', 5, '46500002', 0, 680);
SET TERM ^ ;
CREATE OR ALTER PROCEDURE pa_mod190 (EMPRESA INTEGER, EJERCICIO INTEGER)
RETURNS (NIF VARCHAR(16), TITULO VARCHAR(40), HIJOS CHAR(1), CLAVE CHAR(1),
    PERCEPCIONES DOUBLE PRECISION, RETENCIONES DOUBLE PRECISION, GASTOS DOUBLE PRECISION)
AS
BEGIN
    HIJOS = '0';
    FOR SELECT NIF, TITULO, CLAVE, PERCEPCIONES, RETENCIONES, GASTOS
        FROM pa_retenciones_anuales(:EMPRESA, :EJERCICIO, 111)
        INTO :NIF, :TITULO, :CLAVE, :PERCEPCIONES, :RETENCIONES, :GASTOS DO
        SUSPEND;
    NIF = 'B30000099'; TITULO = 'SIN CLAVE'; CLAVE = NULL;
    PERCEPCIONES = 100; RETENCIONES = 15; GASTOS = 0;
    SUSPEND;
END ^
SET TERM ; ^
)");

// A professional whose tax number, once its punctuation is gone, is too long for the return.
const QString kNifLargo = QStringLiteral(R"(
INSERT INTO T_SUBCUENTAS (EMPRESA, EJERCICIO, SUBCUENTA, TITULO, CIF) VALUES (7, 2018, '41000002', 'DEMASIADO LARGO SA', 'ESB-30000022-X9');
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 5, 1, '2018-06-20', 6, '62300000', 500, 0);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 5, 2, '2018-06-20', 6, '47510002', 0, 75);
INSERT INTO T_APUNTES (EMPRESA, EJERCICIO, ASIENTO, APUNTE, FECHA, PERIODO, SUBCUENTA, DEBE, HABER) VALUES (7, 2018, 5, 3, '2018-06-20', 6, '41000002', 0, 425);
)");

// Path on the shared drive where filing leaves the copy for the agency. The tests compare it byte
// for byte with the work file, or check that a refused filing leaves no copy.
const QString kCopia = QStringLiteral("aeat/190_2018/GARCIA  DE LA FUENTE_0A.190");

// Runs each test against the TDMM190 module dm. Its QMaestro holds the return of the chosen
// taxpayer and QPerceptores holds that return's recipients; the helpers reach their fields by name
// and turn the composed text into records.
class TDMM190Test : public InformativeTest<TDMM190> {
protected:
    // Field of the return's master row, loaded by FijaRetenedor. Edits reach the records only
    // after a post on QMaestro.
    db::Field& retenedor(const char* nombre) { return dm.QMaestro.field(QLatin1String(nombre)); }
    // Field of the recipient under the cursor of QPerceptores, so a test sets a recipient's fields
    // between its append and its post.
    db::Field& perceptor(const char* nombre) {
        return dm.QPerceptores.field(QLatin1String(nombre));
    }

    // Composes the text with ComponeFichero and splits it with registrosDe. The tests read the
    // first entry as the withholder's record and the rest as one record per recipient.
    QStringList registros() { return registrosDe(dm.ComponeFichero()); }

    // The records as the file holds them.
    static QByteArray fichero(const QStringList& registros) {
        // Ends each record with CRLF and converts the whole text to Windows-1252. That gives the
        // layout GeneraFichero writes later: 500 positions plus two bytes, 502 per record.
        QString texto;
        for (const QString& r : registros)
            texto += r + QStringLiteral("\r\n");
        return util::toWin1252(texto);
    }

    // Each recipient as the capture fills it, sorted.
    QStringList perceptores() {
        // Builds one string per recipient with thirteen columns joined by '|'; a null field gives
        // an empty column.
        QStringList todos;
        db::DataSet& p = dm.QPerceptores;
        // The walk runs from first to eof and leaves the cursor past the last row, so a later
        // field read must move the cursor first.
        for (p.first(); !p.eof(); p.next()) {
            QStringList campos;
            for (const char* c : {"NIF", "PERCEPTOR", "CLAVE_PER", "SUBCLAVE", "INTEGRA",
                                  "RETENCIONES", "GASTOS", "PROVINCIA", "REPRESENTANTE",
                                  "RELACION", "SIT_FAMILIAR", "CEUTA_MELILLA", "DISCAPACIDAD"})
                campos << p.field(QLatin1String(c)).variant().toString();
            todos << campos.join(u'|');
        }
        // Sorting makes the comparison independent of the order in which the capture inserted the
        // rows.
        todos.sort();
        return todos;
    }
};

// Fills one return with a key-A employee and a key-G professional, checks all three records
// position by position, then feeds the file to the viewer.
TEST_F(TDMM190Test, TheRecordsHoldEveryFieldWhereTheAgencyReadsIt) {
    // The phone comes from the taxpayer row, not from the return, and record 1 carries it at 59 to
    // 67.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set TELEFONO = '968123456' where CONTRIBUYENTE = 12"));
    // Starts taxpayer 12's return. The fields set below override what it took from the taxpayer
    // row, once posted.
    dm.FijaRetenedor(12);
    retenedor("PERSONA").setAsString(QStringLiteral("ANA GARCIA"));
    // Type 2 writes " S" at 121 and keeps the number at 123 to 135. Any other type clears the
    // number on post, as the next test shows.
    retenedor("TIPO").setAsInteger(2);
    retenedor("JUSTIFICANTE").setAsString(QStringLiteral("1900000000123"));
    dm.QMaestro.post();

    // An employee, with the personal block filled.
    db::DataSet& p = dm.QPerceptores;
    p.append();
    perceptor("NIF").setAsString(QStringLiteral("X1234567"));
    // The doubled blank inside the name becomes a single blank when written at 36.
    perceptor("PERCEPTOR").setAsString(QStringLiteral("LOPEZ  PEREZ JUAN"));
    perceptor("CLAVE_PER").setAsString(QStringLiteral("A"));
    // A negative amount is written as "N" followed by its absolute value in cents, so -1500
    // becomes "N0000000150000" at 81.
    perceptor("INTEGRA").setAsFloat(-1500);
    // Amounts are written in cents with no decimal point: 225.5 becomes "0000000022550" at 95.
    perceptor("RETENCIONES").setAsFloat(225.5);
    // Positions 108 to 121 also keep a sign position, which a positive value leaves blank: "
    // 0000000030025".
    perceptor("VALORACION").setAsFloat(300.25);
    perceptor("ACUENTA").setAsFloat(45.05);
    perceptor("REPERCUTIDOS").setAsFloat(10);
    perceptor("CEUTA_MELILLA").setAsString(QStringLiteral("1"));
    perceptor("NACIMIENTO").setAsInteger(1980);
    perceptor("SIT_FAMILIAR").setAsString(QStringLiteral("2"));
    perceptor("NIF_CONYUGE").setAsString(QStringLiteral("Y7654321"));
    perceptor("DISCAPACIDAD").setAsString(QStringLiteral("1"));
    perceptor("RELACION").setAsString(QStringLiteral("2"));
    perceptor("PROLONGACION").setAsInteger(1);
    perceptor("MOVILIDAD").setAsInteger(1);
    perceptor("REDUCCIONES").setAsFloat(2000);
    perceptor("GASTOS").setAsFloat(127.4);
    perceptor("PENSION").setAsFloat(100);
    perceptor("ALIMENTOS").setAsFloat(50.5);
    // Neighbouring values differ, so two swapped fields would change the record. One-position
    // fields take the count as it is and two-position ones are zero-filled: DIS_MENOR65 4 reads
    // "04" at 229 and DIS_MAYOR65 12 reads "12" at 237.
    const std::pair<const char*, int> cuentas[] = {
        {"DES_MENOR3", 2},      {"DES_MENOR3_PE", 1},      {"DES_RESTO", 11},
        {"DES_PE", 10},         {"DIS_MENOR65", 4},        {"DIS_MENOR65_PE", 3},
        {"DIS_MR", 2},          {"DIS_PE", 1},             {"DIS_MAYOR65", 12},
        {"DIS_MAYOR65_PE", 0},  {"ASC_MENOR75", 2},        {"ASC_MENOR75_PE", 1},
        {"ASC_MAYOR75", 3},     {"ASC_MAYOR75_PE", 2},     {"ASC_DIS_MENOR65", 1},
        {"ASC_DIS_MENOR65_PE", 0}, {"ASC_DIS_MR", 2},      {"ASC_DIS_PE", 1},
        {"ASC_DIS_MAYOR65", 3}, {"ASC_DIS_MAYOR65_PE", 2}, {"PRESTAMO_VIVDA", 1},
    };
    for (const auto& [campo, n] : cuentas)
        perceptor(campo).setAsInteger(n);
    // The incapacity block follows the personal one: 640.5 becomes " 0000000064050" at 255 and
    // 96.08 becomes "0000000009608" at 269.
    perceptor("INCAPACIDAD_VALORACION").setAsFloat(640.5);
    perceptor("INCAPACIDAD_RET").setAsFloat(96.08);
    perceptor("INCAPACIDAD_ACUENTA").setAsFloat(5);
    p.post();

    // A professional through its representative: key G writes no personal data, whatever
    // its fields hold.
    p.append();
    // With REPRESENTANTE set, this number goes at 27 to 35 and 18 to 26 stay blank, the reverse of
    // the employee's record.
    perceptor("NIF").setAsString(QStringLiteral("B30000011"));
    perceptor("REPRESENTANTE").setAsInteger(1);
    perceptor("PERCEPTOR").setAsString(QStringLiteral("ASESORES SL"));
    // Written as typed at 76. The employee typed no province and carries 30, the value a new
    // recipient starts with.
    perceptor("PROVINCIA").setAsString(QStringLiteral("28"));
    perceptor("CLAVE_PER").setAsString(QStringLiteral("G"));
    // A null subkey is written as "00" at 79.
    perceptor("SUBCLAVE").clear();
    perceptor("INTEGRA").setAsFloat(1000);
    perceptor("RETENCIONES").setAsFloat(150);
    // The accrual year goes at 148 to 151. The employee left it at its default of 0 and gets
    // "0000" there.
    perceptor("EJERCICIO_DEV").setAsInteger(2017);
    // These personal fields all hold values, yet key G writes only zeros and blanks from 152 on.
    // The record shows that the block follows the key, not the fields.
    perceptor("NACIMIENTO").setAsInteger(1970);
    perceptor("NIF_CONYUGE").setAsString(QStringLiteral("Y7654321"));
    perceptor("PROLONGACION").setAsInteger(1);
    perceptor("MOVILIDAD").setAsInteger(1);
    perceptor("REDUCCIONES").setAsFloat(10);
    perceptor("DES_MENOR3").setAsInteger(1);
    perceptor("PRESTAMO_VIVDA").setAsInteger(1);
    perceptor("INCAPACIDAD_VALORACION").setAsFloat(5);
    p.post();

    // One withholder record plus one record per recipient.
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 3);
    {
        SCOPED_TRACE("retenedor");
        // Totals over both recipients: the amounts sum to -1500 + 1000 = -500, written "N" and
        // 50000 cents. The withholdings 225.5 + 150 = 375.5 give 37550, and 136 counts the two
        // recipients.
        expectFields(r[0], {
            {1, 8, "11902018"},
            {9, 9, "12345678Z"},
            {18, 40, QStringLiteral("GARCIA DE LA FUENTE ANA MARIA").leftJustified(40)},
            {58, 1, "T"},
            {59, 9, "968123456"},
            {68, 40, QStringLiteral("ANA GARCIA").leftJustified(40)},
            {108, 13, "1900000000000"},
            {121, 2, " S"},
            {123, 13, "1900000000123"},
            {136, 9, "000000002"},
            {145, 1, "N"}, // -1500 + 1000
            {146, 15, "000000000050000"},
            {161, 15, "000000000037550"},
            {176, 325, blanks(325)},
        });
    }
    {
        SCOPED_TRACE("perceptor de la clave A");
        // The personal block from 152 to 254 is written because the key is A. The subkey, never
        // typed, keeps its default 01, and the 2000 of reductions becomes 200000 cents at 171.
        expectFields(r[1], {
            {1, 8, "21902018"},
            {9, 9, "12345678Z"},
            {18, 9, "0X1234567"}, // a short number zero-filled
            {27, 9, blanks(9)},
            {36, 40, QStringLiteral("LOPEZ PEREZ JUAN").leftJustified(40)},
            {76, 2, "30"}, // the tax office's province
            {78, 1, "A"},
            {79, 2, "01"},
            {81, 14, "N0000000150000"},
            {95, 13, "0000000022550"},
            {108, 14, " 0000000030025"},
            {122, 13, "0000000004505"},
            {135, 13, "0000000001000"},
            {148, 4, "0000"},
            {152, 1, "1"},
            {153, 4, "1980"},
            {157, 1, "2"},
            {158, 9, " Y7654321"}, // blank-filled, unlike the others
            {167, 1, "1"},
            {168, 1, "2"},
            {169, 1, "X"},
            {170, 1, "1"},
            {171, 13, "0000000200000"},
            {184, 13, "0000000012740"},
            {197, 13, "0000000010000"},
            {210, 13, "0000000005050"},
            {223, 1, "2"},
            {224, 1, "1"},
            {225, 2, "11"},
            {227, 2, "10"},
            {229, 2, "04"},
            {231, 2, "03"},
            {233, 2, "02"},
            {235, 2, "01"},
            {237, 2, "12"},
            {239, 2, "00"},
            {241, 1, "2"},
            {242, 1, "1"},
            {243, 1, "3"},
            {244, 1, "2"},
            {245, 1, "1"},
            {246, 1, "0"},
            {247, 1, "2"},
            {248, 1, "1"},
            {249, 1, "3"},
            {250, 1, "2"},
            {251, 3, "000"},
            {254, 1, "1"},
            {255, 14, " 0000000064050"},
            {269, 13, "0000000009608"},
            {282, 1, " "},
            {283, 39, QString(39, u'0')},
            {322, 179, blanks(179)},
        });
    }
    {
        SCOPED_TRACE("perceptor de la clave G");
        // Only the identity, the amounts and the accrual year carry data; from 152 on the record
        // holds zeros and blanks.
        expectFields(r[2], {
            {1, 8, "21902018"},
            {9, 9, "12345678Z"},
            {18, 9, blanks(9)},
            {27, 9, "B30000011"},
            {36, 40, QStringLiteral("ASESORES SL").leftJustified(40)},
            {76, 2, "28"},
            {78, 1, "G"},
            {79, 2, "00"}, // no subkey
            {81, 14, " 0000000100000"},
            {95, 13, "0000000015000"},
            {108, 14, " 0000000000000"},
            {122, 13, "0000000000000"},
            {135, 13, "0000000000000"},
            {148, 4, "2017"},
            {152, 1, "0"},
            {153, 5, "00000"},
            {158, 9, blanks(9)},
            {167, 3, "00 "},
            {170, 85, QString(85, u'0')},
            {255, 1, " "},
            {256, 26, QString(26, u'0')},
            {282, 1, " "},
            {283, 39, QString(39, u'0')},
            {322, 179, blanks(179)},
        });
    }

    // The viewer reads each record through its type; a letter in an amount is named.
    const FileView vista = viewFile(fichero(r));
    // The file is recognized as this model's layout, and none of its fields is counted as a fault.
    EXPECT_TRUE(vista.recognized);
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    const QString leido = vista.lines.join(u'\n');
    EXPECT_TRUE(leido.contains(QStringLiteral("registro de retenedor (tipo 1)")));
    // One viewer line per type-2 record, one for each recipient.
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de perceptor (tipo 2)")).size(), 2);
    // Index 95 counts from 0, so this is position 96, inside the withholding amount at 95 to 107.
    // The letter there is the single fault.
    QStringList danado = r;
    danado[1][95] = u'X';
    EXPECT_EQ(viewFile(fichero(danado)).faults, 1);

    // A withholder's number shorter than nine is zero-filled in every record.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set NIF = 'B3000001' where CONTRIBUYENTE = 12"));
    // Loading the same taxpayer again picks up the new number from its row, with no recipients
    // re-entered.
    dm.FijaRetenedor(12);
    // Every record, the withholder's and each recipient's, repeats the withholder's number at 9 to
    // 17.
    for (const QString& registro : registros())
        EXPECT_EQ(at(registro, 9, 17), QStringLiteral("0B3000001"));
}

// The kind of return sits at 121 and 122 and the replaced return's number at 123 to 135; a
// substitute without that number cannot be filed.
TEST_F(TDMM190Test, TheKindOfReturnAndTheEarlierNumberFillPositions121To135) {
    // A substitute return another workstation stored with a short number: written as it is.
    execute(QStringLiteral("insert into T_MOD190_RET (RETENEDOR, EJERCICIO, TIPO, JUSTIFICANTE, "
                           "PRESENTACION) values (12, 2018, 2, '190123', '0')"));
    // Finding the stored row, FijaRetenedor loads it instead of starting a new return.
    dm.FijaRetenedor(12);
    EXPECT_EQ(at(registros().value(0), 121, 135),
              QStringLiteral(" S") + QStringLiteral("190123").leftJustified(13));

    // Type 0 writes two blanks, type 1 writes "C " and type 2 writes " S". Only type 2 keeps its
    // number; the other two write thirteen zeros.
    const struct {
        int tipo;
        QString justificante;
        QString esperado;
    } casos[] = {
        {0, QStringLiteral("1900000000123"), QStringLiteral("  0000000000000")},
        {1, QStringLiteral("1900000000123"), QStringLiteral("C 0000000000000")},
        {2, QStringLiteral("1900000000456"), QStringLiteral(" S1900000000456")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Reloads the row saved by the previous case, so every case edits the same stored return.
        dm.FijaRetenedor(12);
        retenedor("TIPO").setAsInteger(c.tipo);
        retenedor("JUSTIFICANTE").setAsString(c.justificante);
        dm.QMaestro.post();
        // The post itself clears the number for types 0 and 1.
        EXPECT_EQ(retenedor("JUSTIFICANTE").isNull(), c.tipo != 2)
            << "only a substitute return keeps the earlier number";
        EXPECT_EQ(at(registros().value(0), 121, 135), c.esperado);
    }

    // A substitute return without the number it replaces is not filed.
    dm.FijaRetenedor(12);
    // The last case left the type at 2, so this is now a substitute return with no number.
    retenedor("JUSTIFICANTE").clear();
    dm.QMaestro.post();
    // The refusal comes before anything is written: afterwards neither the work file nor the
    // agency copy exists.
    EXPECT_THROW(dm.ComponeFichero(), tributra::Error);
    EXPECT_THROW(dm.GeneraFichero(), tributra::Error);
    EXPECT_FALSE(QFile::exists(test.work.file(QStringLiteral("mod190.txt"))));
    EXPECT_FALSE(QFile::exists(drive.file(kCopia)));
}

// Each teclea call types its values into one field in order. A value paired with a message must be
// refused with exactly that text; a value paired with none must be accepted.
TEST_F(TDMM190Test, ARefusedValueLeavesTheFieldAsItWas) {
    dm.FijaRetenedor(12);
    // The first and last days of the accepted years are taken, and the day just outside on each
    // side is refused.
    const QString fecha = QStringLiteral("La fecha debe de estar comprendida entre 2008 y 2050");
    teclea(retenedor("FECHA"), {
            {QDate(2008, 1, 1).startOfDay(), {}},
            {QDate(2007, 12, 31).startOfDay(), fecha},
            {QDate(2051, 1, 1).startOfDay(), fecha},
            {QDate(2050, 12, 31).startOfDay(), {}},
        });
    const QString justificante = QStringLiteral("Número de justificante no válido");
    // The three refused numbers differ from the accepted one in their leading digits or are one
    // digit short. A null is accepted, so the number may stay empty.
    teclea(retenedor("JUSTIFICANTE"), {
            {QStringLiteral("1900000000123"), {}},
            {QStringLiteral("3470000000123"), justificante},
            {QStringLiteral("190000000012"), justificante},
            {QStringLiteral("1800000000123"), justificante},
            {QVariant(), {}},
        });
    // A recipient row must be open before its key can be typed.
    dm.QPerceptores.append();
    // The leading blank is part of the message the module raises.
    const QString clave = QStringLiteral(" Clave de percepción no válida");
    // L is accepted while M and the empty string are refused; typing A last leaves the row with a
    // valid key.
    teclea(perceptor("CLAVE_PER"), {
            {QStringLiteral("L"), {}},
            {QStringLiteral("M"), clave},
            {QStringLiteral(""), clave},
            {QStringLiteral("A"), {}},
        });
    const QString devengo =
        QStringLiteral("Ejercicio devengo tiene que ser diferente al de la declaración");
    // The return's own year is refused and 0 is accepted, so the field may stay at zero.
    teclea(perceptor("EJERCICIO_DEV"), {
            {2017, {}},
            {2018, devengo},
            {0, {}},
        });
}

// Covers the defaults of a new return and of a new recipient, the order numbers and signs set on
// saving, and a saved return loading back as stored.
TEST_F(TDMM190Test, ANewReturnAndANewRecipientStartFromTheirDefaults) {
    // A new return copies these three fields from the taxpayer row.
    execute(QStringLiteral("update T_CONTRIBUYENTES set PERSONA = 'LUIS', FIRMANTE = 'ANA', "
                           "CARGO = 'ADMINISTRADORA' where CONTRIBUYENTE = 12"));
    dm.FijaRetenedor(12);
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Insert);
    EXPECT_EQ(retenedor("RETENEDOR").asInteger(), 12);
    EXPECT_EQ(retenedor("PERSONA").asString(), QStringLiteral("LUIS"));
    EXPECT_EQ(retenedor("FIRMANTE").asString(), QStringLiteral("ANA"));
    EXPECT_EQ(retenedor("CARGO").asString(), QStringLiteral("ADMINISTRADORA"));
    // The filing date starts in the exercise's year.
    EXPECT_EQ(retenedor("FECHA").asDate().year(), 2018);
    EXPECT_EQ(retenedor("TIPO").asInteger(), 0);
    // TIPO 0 is the kind that writes blanks at 121, as the previous test shows.
    EXPECT_EQ(retenedor("PRESENTACION").asString(), QStringLiteral("0"));

    db::DataSet& p = dm.QPerceptores;
    // Appending a recipient first saves the still unsaved return, as the state check below shows.
    p.append();
    EXPECT_NE(dm.QMaestro.state(), db::DataSet::State::Insert) << "the return is saved first";
    const std::pair<const char*, QString> textos[] = {
        {"PROVINCIA", "30"}, {"CLAVE_PER", "A"},    {"SUBCLAVE", "01"},
        {"CEUTA_MELILLA", "0"}, {"DISCAPACIDAD", "0"}, {"RELACION", "0"},
        {"SIT_FAMILIAR", "3"},
    };
    for (const auto& [campo, valor] : textos)
        EXPECT_EQ(perceptor(campo).asString(), valor) << campo;
    EXPECT_EQ(perceptor("RETENEDOR").asInteger(), 12);
    // Every amount and count starts at 0 rather than null, so a new recipient's record holds zeros
    // where the layout reads numbers.
    for (const char* campo :
         {"ORDEN", "REPRESENTANTE", "INTEGRA", "RETENCIONES", "VALORACION", "ACUENTA",
          "REPERCUTIDOS", "EJERCICIO_DEV", "NACIMIENTO", "PROLONGACION", "MOVILIDAD",
          "REDUCCIONES", "GASTOS", "PENSION", "ALIMENTOS", "DES_MENOR3", "DES_MENOR3_PE",
          "DES_RESTO", "DES_PE", "DIS_MENOR65", "DIS_MENOR65_PE", "DIS_MR", "DIS_PE",
          "DIS_MAYOR65", "DIS_MAYOR65_PE", "ASC_MENOR75", "ASC_MENOR75_PE", "ASC_MAYOR75",
          "ASC_MAYOR75_PE", "ASC_DIS_MENOR65", "ASC_DIS_MENOR65_PE", "ASC_DIS_MR",
          "ASC_DIS_PE", "ASC_DIS_MAYOR65", "ASC_DIS_MAYOR65_PE", "PRESTAMO_VIVDA",
          "INCAPACIDAD_VALORACION", "INCAPACIDAD_RET", "INCAPACIDAD_ACUENTA"}) {
        EXPECT_FALSE(perceptor(campo).isNull()) << campo;
        EXPECT_EQ(perceptor(campo).asFloat(), 0) << campo;
    }

    // On saving: the next order number, and the signs of the amounts.
    perceptor("INTEGRA").setAsFloat(-10);
    perceptor("VALORACION").setAsFloat(5);
    p.post();
    // ORDEN takes the next number within the return: 1 for the first recipient, 2 for the second.
    EXPECT_EQ(perceptor("ORDEN").asInteger(), 1);
    EXPECT_EQ(perceptor("SIGNO_INTEGRA").asString(), QStringLiteral("N"));
    EXPECT_EQ(perceptor("SIGNO_VALORACION").asString(), QStringLiteral(" "));
    p.append();
    perceptor("INTEGRA").setAsFloat(10);
    perceptor("VALORACION").setAsFloat(-5);
    p.post();
    EXPECT_EQ(perceptor("ORDEN").asInteger(), 2);
    EXPECT_EQ(perceptor("SIGNO_INTEGRA").asString(), QStringLiteral(" "));
    EXPECT_EQ(perceptor("SIGNO_VALORACION").asString(), QStringLiteral("N"));

    // The stored return comes back as it was saved.
    dm.QMaestro.edit();
    retenedor("PERSONA").setAsString(QStringLiteral("GUARDADA"));
    dm.QMaestro.post();
    dm.FijaRetenedor(13);
    EXPECT_EQ(p.recordCount(), 0);
    dm.FijaRetenedor(12);
    // The state is Edit, not Insert, because the stored row was found.
    EXPECT_EQ(dm.QMaestro.state(), db::DataSet::State::Edit);
    EXPECT_EQ(retenedor("PERSONA").asString(), QStringLiteral("GUARDADA"));
    EXPECT_EQ(p.recordCount(), 2);
}

// Captures recipients from taxpayer 12's books: which withholding keys are kept, how tax numbers
// are cleaned, the warning for one too long, a second capture and a taxpayer without books.
TEST_F(TDMM190Test, TheCaptureTakesTheRecipientsOfTheModelsKeys) {
    // The books plus a professional whose cleaned number is too long.
    libros(kLibros + kNifLargo);
    dm.FijaRetenedor(12);
    // Returns true once recipients were captured.
    ASSERT_TRUE(dm.CapturaContabilidad());
    // Keys A (subkey 00) and G (subkey 01), the numbers without punctuation; "M", "b" and the
    // row without a key are left out, the number too long is reported and skipped.
    const QStringList esperados = {
        QStringLiteral("46123456K|LOPEZ PEREZ JUAN|A|00|2000|300|127|30|0|1|3|0|0"),
        QStringLiteral("B30000011|ASESORES SL|G|01|1000|150|0|30|0|1|3|0|0"),
    };
    // Dots, hyphens and blanks are stripped, so " 46.123.456-K" becomes "46123456K". The employee
    // gets subkey 00 and the professional 01. Both rows take province 30, relation 1 and family
    // situation 3, whereas a recipient typed by hand starts with relation 0.
    EXPECT_EQ(perceptores(), esperados) << perceptores().join(u'\n').toStdString();
    const QString aviso =
        QStringLiteral("Se ha producido un error en el perceptor :DEMASIADO LARGO SA");
    // A single warning names the recipient whose number was too long, yet the capture still
    // returns true with the other two kept.
    EXPECT_EQ(test.prompts.log().filter(aviso).size(), 1)
        << test.prompts.log().join(u'\n').toStdString();

    // What the capture leaves empty is written as zeros.
    const QStringList r = registros();
    ASSERT_EQ(r.size(), 3);
    // The test does not fix the order of the records, so the employee's record is picked by the
    // key at 78.
    const QString empleado = at(r[1], 78, 78) == QStringLiteral("A") ? r[1] : r[2];
    // What the capture left unset comes out as zeros, except family situation 3 at 157 and
    // relation 1 at 168. The 127 of expenses becomes 12700 cents at 184.
    expectFields(empleado, {
            {108, 14, " 0000000000000"},
            {148, 4, "0000"},
            {152, 1, "0"},
            {153, 4, "0000"},
            {157, 1, "3"},
            {158, 9, blanks(9)},
            {167, 1, "0"},
            {168, 1, "1"},
            {169, 1, " "},
            {170, 1, "0"},
            {184, 13, "0000000012700"},
            {223, 32, QString(32, u'0')},
            {255, 14, " 0000000000000"},
        });

    // A second capture lists everyone again under new order numbers.
    ASSERT_TRUE(dm.CapturaContabilidad());
    QStringList dobles = esperados + esperados;
    dobles.sort();
    EXPECT_EQ(perceptores(), dobles);
    QList<int> ordenes;
    for (dm.QPerceptores.first(); !dm.QPerceptores.eof(); dm.QPerceptores.next())
        ordenes << perceptor("ORDEN").asInteger();
    std::sort(ordenes.begin(), ordenes.end());
    EXPECT_EQ(ordenes, (QList<int>{1, 2, 3, 4}));

    // A taxpayer without books has nothing to capture.
    dm.FijaRetenedor(13);
    EXPECT_FALSE(dm.CapturaContabilidad());
    EXPECT_EQ(dm.QPerceptores.recordCount(), 0);
}

// Files a return and checks the work file, the cover and the copy, then files again with one
// recipient more.
TEST_F(TDMM190Test, TheFileAndItsCoverAreWrittenAndCopiedUnderTheSurname) {
    // The cover takes its address and signer from these taxpayer fields.
    execute(QStringLiteral(
        "update T_CONTRIBUYENTES set SIGLAS = 'CL', DOMICILIO = 'MAYOR', NUMERO = '7', "
        "MUNICIPIO = 'SAN PEDRO PINATAR', COD_POSTAL = '30740', FIRMANTE = 'ANA GARCIA', "
        "CARGO = 'TITULAR' where CONTRIBUYENTE = 12"));
    dm.FijaRetenedor(12);
    retenedor("FECHA").setValue(QDate(2019, 1, 25).startOfDay());
    dm.QMaestro.post();
    // Writes mod190.txt and caratula.txt in the work folder and the copy on the drive.
    ASSERT_TRUE(dm.GeneraFichero());
    // With no recipients, only the withholder's record is written: 500 positions plus CRLF.
    EXPECT_EQ(lee(test.work.file(QStringLiteral("mod190.txt"))).size(), 502);
    // The cover is a single line ending in CRLF. The street is padded to 20, the street number
    // zero-filled to five, the municipality cut to twelve characters, and the signer and post
    // padded to 30 and 25.
    const QString caratula =
        QString::fromLatin1(lee(test.work.file(QStringLiteral("caratula.txt"))));
    EXPECT_EQ(caratula, QStringLiteral("11902008") + QStringLiteral("12345678Z") +
                            QStringLiteral("30600") + QStringLiteral("CL") +
                            QStringLiteral("MAYOR").leftJustified(20) + QStringLiteral("00007") +
                            QStringLiteral("SAN PEDRO PI") + QStringLiteral("3030740") +
                            QStringLiteral("20190125") +
                            QStringLiteral("ANA GARCIA").leftJustified(30) +
                            QStringLiteral("TITULAR").leftJustified(25) + blanks(20) +
                            QStringLiteral("\r\n"));
    // The last message confirms the filing and names the copy's file.
    EXPECT_TRUE(test.prompts.log().last().contains(
        QStringLiteral("Declaración grabada para su validación/presentacion")));
    EXPECT_TRUE(
        test.prompts.log().last().contains(QStringLiteral("GARCIA  DE LA FUENTE_0A.190")));

    // A second filing with a recipient more rewrites the file and its copy.
    dm.QPerceptores.append();
    perceptor("NIF").setAsString(QStringLiteral("B30000011"));
    perceptor("INTEGRA").setAsFloat(1000);
    dm.QPerceptores.post();
    ASSERT_TRUE(dm.GeneraFichero());
    const QByteArray escrito = lee(test.work.file(QStringLiteral("mod190.txt")));
    // Two records: filing again rewrites the file instead of adding to it.
    ASSERT_EQ(escrito.size(), 2 * 502);
    // The second record starts at byte 502, right after the first record's CRLF, and is a
    // recipient's.
    EXPECT_EQ(escrito.mid(502, 8), "21902018");
    EXPECT_TRUE(escrito.endsWith("\r\n"));
    // The copy is rewritten as well and matches the work file.
    EXPECT_EQ(lee(drive.file(kCopia)), escrito);
}

// From the command line: captured from the books and filed, like the other yearly returns.
TEST_F(TDMM190Test, TheCommandLineFilesAYearWithoutAPeriod) {
    // Only the books are loaded, so the two recipients filed come from the capture that --captura
    // runs.
    libros(kLibros);
    // Captures and files taxpayer 12's return and ends with 0; on failure the prompt log is
    // printed.
    EXPECT_EQ(FileCommand::parse({QStringLiteral("190"), QStringLiteral("--contribuyente"),
                                  QStringLiteral("12"), QStringLiteral("--captura")})
                  .run(test.main),
              0)
        << test.prompts.log().join(u'\n').toStdString();
    const FileView vista = viewFile(lee(drive.file(kCopia)));
    EXPECT_EQ(vista.faults, 0) << vista.lines.join(u'\n').toStdString();
    EXPECT_EQ(vista.lines.filter(QStringLiteral("registro de perceptor (tipo 2)")).size(), 2);
    // A period is refused while the arguments are parsed, before anything runs.
    EXPECT_THROW(FileCommand::parse({QStringLiteral("190"), QStringLiteral("--contribuyente"),
                                     QStringLiteral("12"), QStringLiteral("--periodo"),
                                     QStringLiteral("1T")}),
                 tributra::UsageError);
    // Taxpayer 99 makes the run end with code 1 rather than throwing.
    EXPECT_EQ(FileCommand::parse(
                  {QStringLiteral("190"), QStringLiteral("--contribuyente"), QStringLiteral("99")})
                  .run(test.main),
              1);
    // The usage shows the 190 with an optional year and no period.
    EXPECT_TRUE(FileCommand::usage().contains(QStringLiteral(
        "tributra fichero 190 --contribuyente NUMERO [--ejercicio AAAA] [--captura]")));
}

} // namespace
