// What the agency's designs ask of every field, checked in a file before it is written: each
// field's type, the fields the design requires, the values it lists, a Spanish tax number
// where it wants one, and the agency's rules that tie fields together. The records are built
// here from the designs' own positions, so a finding's position is the design's.
#include "returns/FileCheck.h"
#include "ReturnModuleTest.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM111.h"
#include "returns/periodic/TDMM300.h"
#include "schema/TaxNumber.h"
#include "util/Win1252.h"

#include <utility>

namespace {

const QString kDeclarante = schema::cifOf(u'B', 3000006);
const QString kDeclarado = schema::cifOf(u'B', 3000007);

QString ceros(int n) {
    return QString(n, u'0');
}

// A record of 500 characters: blanks, with the fields at their positions (from 1).
QString registro(std::initializer_list<std::pair<int, QString>> campos) {
    QString r(500, u' ');
    for (const auto& [posicion, contenido] : campos)
        r.replace(posicion - 1, contenido.size(), contenido);
    return r;
}

// The records as a file: each ended by CR LF, in the agency's characters.
QByteArray fichero(const QStringList& registros) {
    return util::toWin1252(registros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Model 349 (349.txt): a declarant of the first quarter and one delivery to France.
QStringList fichero349() {
    return {registro({{1, "1"},
                      {2, "349"},
                      {5, "2018"},
                      {9, kDeclarante},
                      {18, "EXPORTADORA DEL SEGURA SL"},
                      {58, "T"},
                      {59, "968000000"},
                      {68, "ANTONIO GOMEZ SOLER"},
                      {108, "349" + ceros(10)},
                      {123, ceros(13)},
                      {136, "1T"},
                      {138, "000000001"},
                      {147, "000000000123456"},
                      {162, ceros(9)},
                      {171, ceros(15)}}),
            registro({{1, "2"},
                      {2, "349"},
                      {5, "2018"},
                      {9, kDeclarante},
                      {76, "FR"},
                      {78, "12345678901"},
                      {93, "DUPONT SARL"},
                      {133, "E"},
                      {134, "0000000123456"}})};
}

// Model 347 (347.txt): a declarant and one customer of 5.000,00 in the first quarter.
QStringList fichero347() {
    const QString cero16 = u' ' + ceros(15);
    const QString cinco16 = QStringLiteral(" 000000000500000");
    return {registro({{1, "1"},
                      {2, "347"},
                      {5, "2018"},
                      {9, kDeclarante},
                      {18, "TALLERES DEL SEGURA SL"},
                      {58, "T"},
                      {59, "968000000"},
                      {68, "ANTONIO GOMEZ SOLER"},
                      {108, "347" + ceros(10)},
                      {123, ceros(13)},
                      {136, "000000001"},
                      {145, cinco16},
                      {161, ceros(9)},
                      {170, cero16}}),
            registro({{1, "2"},        {2, "347"},      {5, "2018"},     {9, kDeclarante},
                      {18, kDeclarado}, {36, "CLIENTE SL"}, {76, "D"},   {77, "30"},
                      {82, "B"},        {83, cinco16},   {101, ceros(15)}, {116, cero16},
                      {132, "0000"},    {136, cinco16},  {152, cero16},  {168, cero16},
                      {184, cero16},    {200, cero16},   {216, cero16},  {232, cero16},
                      {248, cero16},    {284, cero16}})};
}

// Model 190 (the Part's records): a withholder and one recipient of key and subkey
// `clave`, born in `nacimiento`, with the personal block of keys A to D.
QStringList fichero190(const QString& clave, const QString& nacimiento) {
    const QString personales = nacimiento + QStringLiteral("3") + QString(9, u' ') +
                               QStringLiteral("01 0") + ceros(4 * 13) + ceros(28) +
                               QStringLiteral("000") + QStringLiteral("0") + u' ' + ceros(13) +
                               ceros(13);
    return {registro({{1, "11902018"},
                      {9, kDeclarante},
                      {18, "TALLERES DEL SEGURA SL"},
                      {58, "T"},
                      {108, "190" + ceros(10)},
                      {123, ceros(13)},
                      {136, "000000001"},
                      {145, " "},
                      {146, "000000000100000"},
                      {161, "000000000015000"}}),
            registro({{1, "21902018"},
                      {9, kDeclarante},
                      {18, kDeclarado},
                      {36, "PEREZ LOPEZ JUAN"},
                      {76, "30"},
                      {78, clave},
                      {81, " 0000000100000"},
                      {95, "0000000015000"},
                      {108, u' ' + ceros(13)},
                      {122, ceros(13)},
                      {135, ceros(13)},
                      {148, "0000"},
                      {152, "0"},
                      {153, personales},
                      {283, ceros(39)}})};
}

QString informe(const FileCheck& check) {
    return check.report(QStringLiteral("fichero"));
}

// The finding at a position of the file, if any.
const Finding* en(const FileCheck& check, int posicion) {
    for (const Finding& f : check.findings)
        if (f.position == posicion)
            return &f;
    return nullptr;
}

TEST(DesignCheckTest, TheDesignsOwnRecordsAreClean) {
    for (const FileCheck& check : {checkFile(fichero(fichero349())), checkFile(fichero(fichero347())),
                                   checkFile(fichero(fichero190(QStringLiteral("A00"), "1980")))}) {
        EXPECT_TRUE(check.recognized);
        EXPECT_TRUE(check.findings.empty()) << informe(check).toStdString();
    }
}

// One field of a sound file changed as the design does not allow: the finding stands at
// the design's position, names the field and says what is wrong.
struct Cambio {
    const char* modelo;
    int registro; // from 1
    int posicion; // in the record, from the design
    QString texto;
    const char* campo;
    const char* dice;
};

class DesignFieldTest : public ::testing::TestWithParam<Cambio> {};

TEST_P(DesignFieldTest, TheChangedFieldIsNamedAtItsPosition) {
    const Cambio& c = GetParam();
    const QString modelo = QString::fromLatin1(c.modelo);
    QStringList r = modelo == u"349" ? fichero349() : fichero347();
    r[c.registro - 1].replace(c.posicion - 1, c.texto.size(), c.texto);
    const FileCheck check = checkFile(fichero(r));
    const int posicion = (c.registro - 1) * 502 + c.posicion;
    const Finding* f = en(check, posicion);
    ASSERT_TRUE(f) << informe(check).toStdString();
    EXPECT_EQ(f->field, QString::fromLatin1(c.campo));
    EXPECT_TRUE(f->text.contains(QString::fromUtf8(c.dice))) << f->text.toStdString();
    EXPECT_FALSE(f->warning);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DesignFieldTest,
    ::testing::Values(
        // An: left-aligned, capitals without accents (Ñ and Ç are letters of their own).
        Cambio{"349", 1, 18, QStringLiteral(" EXPORTADORA"), "NOMBRE", "alineado a la izquierda"},
        Cambio{"349", 2, 93, QStringLiteral("DUPONT SARL ÉTÉ"), "DECLARADO", "«É»"},
        // N: digits, "N" first below zero; a blank sign only in the amounts of 16.
        Cambio{"349", 1, 147, QStringLiteral(" 00000000123456"), "IMPORTE", "con signo"},
        // An amount of 16 is a sign, blank or "N", and 15 digits.
        Cambio{"347", 2, 83, QStringLiteral("0000000005000000"), "IMPORTE", "signo"},
        // OBLIGATORIO, listed values, a Spanish tax number.
        Cambio{"349", 1, 9, QString(9, u' '), "NIF", "obligatorio"},
        Cambio{"349", 2, 78, QString(15, u' '), "NIF", "obligatorio"},
        Cambio{"349", 1, 58, QStringLiteral("P"), "PRESENTACION", "«P» no es uno de los valores"},
        Cambio{"349", 1, 136, QStringLiteral("5T"), "PERIODO", "no es uno de los valores"},
        Cambio{"349", 2, 133, QStringLiteral("B"), "CLAVE", "no es uno de los valores"},
        Cambio{"347", 1, 121, QStringLiteral("X "), "TIPO", "no es uno de los valores"},
        Cambio{"347", 2, 82, QStringLiteral("Z"), "CLAVE", "no es uno de los valores"},
        Cambio{"347", 1, 9, QStringLiteral("B3000000A"), "NIF", ""},
        // The agency's rules: a negative operation is a correction's.
        Cambio{"349", 2, 134, QStringLiteral("N000000123456"), "IMPORTE",
               "registros de rectificación"},
        // A community number only for a party without a Spanish one.
        Cambio{"347", 2, 264, QStringLiteral("FR12345678901"), "NIFIVA",
               "no se admite junto a NIF_TITULAR"}));

// A year of birth only with keys A, B.01, B.03 and C.
class BirthYearTest : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(BirthYearTest, IsDeclaredOnlyWithTheKeysThatTakeIt) {
    const auto& [clave, admitido] = GetParam();
    const FileCheck check = checkFile(fichero(fichero190(QString::fromLatin1(clave), "1980")));
    const Finding* f = en(check, 502 + 153);
    if (admitido) {
        EXPECT_FALSE(f) << informe(check).toStdString();
        return;
    }
    ASSERT_TRUE(f) << informe(check).toStdString();
    EXPECT_EQ(f->field, QStringLiteral("NACIMIENTO"));
    EXPECT_TRUE(f->text.contains(QStringLiteral("A, B.01, B.03 y C")));
    EXPECT_TRUE(checkFile(fichero(fichero190(QString::fromLatin1(clave), "0000")))
                    .findings.empty())
        << "no year, nothing to say";
}

INSTANTIATE_TEST_SUITE_P(Claves, BirthYearTest,
                         ::testing::Values(std::pair{"A00", true}, std::pair{"B01", true},
                                           std::pair{"B03", true}, std::pair{"C00", true},
                                           std::pair{"B02", false}, std::pair{"D00", false},
                                           std::pair{"G01", false}));

// Model 303: a refund or a direct debit asks for the account (page 3, positions 319-352,
// after the opening tag, the AUX block and page 1 of 1442).
class DesignCheck303Test : public ReturnModuleTest<TDMM300> {};

TEST_F(DesignCheck303Test, ARefundOrADirectDebitWithoutAnAccountNamesTheAccount) {
    const int iban = 17 + 311 + 1442 + 319;
    const struct {
        const char* tipo;
        QString cuenta;
        bool falta;
    } casos[] = {{"D", {}, true}, {"U", {}, true}, {"D", kIban, false}, {"I", {}, false},
                 {"C", {}, false}};
    choose(12, "1T");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        box("TIPO").setAsString(QString::fromLatin1(c.tipo));
        box("IBAN").setAsString(c.cuenta);
        const FileCheck check = checkFile(PeriodicReturnFile(dm).compose());
        const Finding* f = en(check, iban);
        EXPECT_EQ(bool(f), c.falta) << informe(check).toStdString();
        if (f) {
            EXPECT_EQ(f->field, QStringLiteral("IBAN"));
            EXPECT_TRUE(f->text.contains(QStringLiteral("TIPO «%1»").arg(c.tipo)));
        }
    }
}

// Model 111: each group's recipients and amount come together (page 1 after the opening
// tag and the AUX block: boxes 01/02 at 109 and 117, 07/08 at 193 and 201).
class DesignCheck111Test : public ReturnModuleTest<TDMM111> {};

TEST_F(DesignCheck111Test, RecipientsWithoutAmountOrAnAmountWithoutRecipientsNamesTheEmptyBox) {
    const int antes = 17 + 311;
    const struct {
        const char* perceptores;
        const char* importe;
        int cuantos;
        int cuanto;
        int falta; // the position of the finding, 0 for none
        const char* casilla;
    } casos[] = {{"C3I01", "C3I02", 0, 100, antes + 109, "casilla 01"},
                 {"C3I01", "C3I02", 2, 0, antes + 117, "casilla 02"},
                 {"C3II01", "C3II02", 0, 50, antes + 193, "casilla 07"},
                 {"C3I01", "C3I02", 2, 100, 0, ""},
                 {"C3I01", "C3I02", 0, 0, 0, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perceptores);
        choose(12, "1T");
        box(c.perceptores).setAsInteger(c.cuantos);
        box(c.importe).setAsFloat(c.cuanto);
        const FileCheck check = checkFile(PeriodicReturnFile(dm).compose());
        if (!c.falta) {
            EXPECT_TRUE(check.clean()) << informe(check).toStdString();
            continue;
        }
        const Finding* f = en(check, c.falta);
        ASSERT_TRUE(f) << informe(check).toStdString();
        EXPECT_EQ(f->field, QString::fromLatin1(c.casilla));
        EXPECT_TRUE(f->text.contains(QStringLiteral("se declaran juntos")));
    }
}

} // namespace
