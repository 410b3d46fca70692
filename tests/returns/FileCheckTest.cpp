// A file checked before the agency's tools see it: a sound one has nothing to say; a wrong
// total, a record cut short and a tax number with the wrong letter are three findings, each
// naming its record and field; a box that does not follow its inputs is named by its number.
#include "returns/FileCheck.h"
#include "InformativeFixture.h"
#include "ReturnModuleTest.h"
#include "SimplifiedVatTest.h"
#include "returns/informative/TDMM347.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/periodic/TDMM111.h"
#include "returns/periodic/TDMM115.h"
#include "returns/periodic/TDMM123.h"
#include "returns/periodic/TDMM130.h"
#include "returns/periodic/TDMM131.h"
#include "returns/periodic/TDMM202.h"
#include "returns/periodic/TDMM300.h"
#include "returns/periodic/TDMM310.h"
#include "returns/periodic/TDMM311.h"
#include "schema/TaxNumber.h"
#include "util/Win1252.h"

namespace {

class FileCheck347Test : public InformativeTest<TDMM347> {
protected:
    // Taxpayer 12's return: two declared parties and a premises.
    QStringList registros() {
        dm.FijaDeclarante(12);
        dm.QMaestro.post();
        for (int n : {3000006, 3000007}) {
            dm.QDeclarados.append();
            dm.QDeclarados.field(QStringLiteral("NIF")).setAsString(schema::cifOf(u'B', n));
            dm.QDeclarados.field(QStringLiteral("DECLARADO")).setAsString(QStringLiteral("CLIENTE SL"));
            dm.QDeclarados.field(QStringLiteral("PRIMERO")).setAsFloat(4000);
            dm.QDeclarados.post();
        }
        dm.QInmuebles.append();
        dm.QInmuebles.field(QStringLiteral("NIF")).setAsString(schema::cifOf(u'B', 3000008));
        dm.QInmuebles.field(QStringLiteral("ARRENDATARIO")).setAsString(QStringLiteral("INQUILINO SL"));
        dm.QInmuebles.field(QStringLiteral("IMPORTE")).setAsFloat(6000);
        dm.QInmuebles.field(QStringLiteral("SITUACION")).setAsInteger(3);
        dm.QInmuebles.post();
        return registrosDe(dm.ComponeFichero());
    }
    static QByteArray fichero(const QStringList& registros) {
        return util::toWin1252(registros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
};

TEST_F(FileCheck347Test, AWrongTotalAShortRecordAndABadTaxNumberAreThreeFindings) {
    QStringList r = registros();
    ASSERT_EQ(r.size(), 4);
    const FileCheck sano = checkFile(fichero(r));
    EXPECT_TRUE(sano.recognized);
    EXPECT_EQ(sano.model, QStringLiteral("347"));
    EXPECT_TRUE(sano.findings.empty()) << sano.report(QStringLiteral("sano")).toStdString();

    r[0].replace(135, 9, QStringLiteral("000000003")); // three declared parties, says the total
    r[1].replace(17, 9, QStringLiteral("12345678A"));  // the party's number, its letter spoilt
    r[3].chop(60);                                     // the premises cut short
    const FileCheck roto = checkFile(fichero(r));
    const QString informe = roto.report(QStringLiteral("roto"));
    ASSERT_EQ(roto.findings.size(), 3u) << informe.toStdString();
    EXPECT_FALSE(roto.clean());
    const auto de = [&](int registro) {
        for (const Finding& f : roto.findings)
            if (f.part.startsWith(QStringLiteral("registro %1").arg(registro)))
                return f;
        return Finding{};
    };
    EXPECT_EQ(de(1).field, QStringLiteral("TOTAL_DECLARADOS"));
    EXPECT_EQ(de(1).text, QStringLiteral("dice 3 y hay 2 registros"));
    EXPECT_EQ(de(1).position, 136);
    EXPECT_EQ(de(2).field, QStringLiteral("NIF_TITULAR"));
    EXPECT_TRUE(de(2).text.contains(QStringLiteral("debería ser Z"))) << informe.toStdString();
    EXPECT_EQ(de(2).position, 502 + 18);
    EXPECT_TRUE(de(4).text.contains(QStringLiteral("el texto acaba"))) << informe.toStdString();
    EXPECT_TRUE(de(4).part.contains(QStringLiteral("registro de inmueble")));
    EXPECT_TRUE(informe.contains(QStringLiteral("roto: modelo 347, 3 errores, 0 avisos")));

    // A lower-case letter is not a character the agency takes; a file of nothing known is
    // one finding.
    QStringList minusculas = registros();
    minusculas[1].replace(35, 7, QStringLiteral("Cliente"));
    EXPECT_TRUE(checkFile(fichero(minusculas)).report(QStringLiteral("x"))
                    .contains(QStringLiteral("carácter no admitido «l»")));
    EXPECT_FALSE(checkFile("nada que ver").recognized);
}

class FileCheck303Test : public ReturnModuleTest<TDMM300> {};

// A box the model computes that does not follow its inputs is named by its number.
TEST_F(FileCheck303Test, ABoxThatDoesNotFollowItsInputsIsNamed) {
    choose(12, "1T");
    box("C301").setAsFloat(1000);
    box("C302").setAsFloat(21);
    EXPECT_TRUE(checkFile(util::toWin1252(dm.ComponeFichero() + QStringLiteral("\r\n")))
                    .findings.empty());
    box("C371").setAsFloat(box("C371").asFloat() + 1);
    const FileCheck check =
        checkFile(util::toWin1252(dm.ComponeFichero() + QStringLiteral("\r\n")));
    ASSERT_EQ(check.findings.size(), 1u) << check.report(QStringLiteral("303")).toStdString();
    EXPECT_EQ(check.findings[0].field, QStringLiteral("casilla 71"));
    EXPECT_EQ(check.findings[0].text, QStringLiteral("dice 211,00 y sus casillas dan 210,00"));
    EXPECT_FALSE(check.findings[0].warning);
}

// The agency takes a quota that differs from base × rate by up to 1 % of its base either
// way ("Podrá modificarse el resultado de I_CUOTA01 con un margen positivo o negativo de
// (casilla 01)*0,01"), the surcharge's too; beyond it the quota is an error naming its base,
// rate and margin. A total that adds boxes has no margin.
TEST_F(FileCheck303Test, AQuotaWithinOnePerCentOfItsBaseIsWhatTheAgencyTakes) {
    const struct {
        const char *base, *tipo, *cuota;
        double porcentaje, declarada;
        const char* casilla; // of the finding; empty for none
    } casos[] = {
        {"C301", "C302", "C303", 21, 210.00, ""},   {"C301", "C302", "C303", 21, 220.00, ""},
        {"C301", "C302", "C303", 21, 200.00, ""},   {"C301", "C302", "C303", 21, 220.01, "03"},
        {"C301", "C302", "C303", 21, 199.99, "03"}, {"C316", "C317", "C318", 5.2, 62.00, ""},
        {"C316", "C317", "C318", 5.2, 41.99, "18"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QLatin1String(c.cuota)).arg(c.declarada).toStdString());
        choose(12, "1T");
        box(c.base).setAsFloat(1000);
        box(c.tipo).setAsFloat(c.porcentaje);
        box(c.cuota).setAsFloat(c.declarada);
        const FileCheck check = checkFile(PeriodicReturnFile(dm).compose());
        if (!*c.casilla) {
            EXPECT_TRUE(check.findings.empty())
                << check.report(QStringLiteral("303")).toStdString();
        } else {
            ASSERT_EQ(check.findings.size(), 1u)
                << check.report(QStringLiteral("303")).toStdString();
            const Finding& f = check.findings[0];
            EXPECT_EQ(f.field, QStringLiteral("casilla ") + QLatin1String(c.casilla));
            EXPECT_FALSE(f.warning);
            const QString tipo = c.porcentaje == 21 ? QStringLiteral("21") : QStringLiteral("5,2");
            const QString debe =
                c.porcentaje == 21 ? QStringLiteral("210,00") : QStringLiteral("52,00");
            EXPECT_TRUE(
                f.text.contains(QStringLiteral("base de 1.000,00 al %1 % da %2").arg(tipo, debe)))
                << f.text.toStdString();
            EXPECT_TRUE(f.text.contains(QStringLiteral("margen de 10,00"))) << f.text.toStdString();
        }
    }
}

// Every model that writes an account: a wrong check digit is an error naming the IBAN,
// whether a field or a rule of the model writes it.
template <class Module>
class FileCheckIbanTest : public ReturnModuleTest<Module> {};
template <class Module, const char* Periodo>
struct ConPeriodo : Module {
    using Module::Module;
    static constexpr const char* kPeriodo = Periodo;
};
constexpr char kTrimestre[] = "1T";
constexpr char kPlazo[] = "1";
using ModelosConIban =
    ::testing::Types<ConPeriodo<TDMM111, kTrimestre>, ConPeriodo<TDMM115, kTrimestre>,
                     ConPeriodo<TDMM123, kTrimestre>, ConPeriodo<TDMM130, kPlazo>,
                     ConPeriodo<TDMM131, kPlazo>, ConPeriodo<TDMM202, kPlazo>,
                     ConPeriodo<TDMM300, kTrimestre>>;
TYPED_TEST_SUITE(FileCheckIbanTest, ModelosConIban);

TYPED_TEST(FileCheckIbanTest, AWrongCheckDigitOfTheAccountIsAnError) {
    this->choose(12, TypeParam::kPeriodo);
    const auto hallazgosDelIban = [this](const QString& iban) {
        this->box("IBAN").setAsString(iban);
        const FileCheck check = checkFile(PeriodicReturnFile(this->dm).compose());
        EXPECT_TRUE(check.recognized);
        QStringList textos;
        for (const Finding& f : check.findings)
            if (f.field.compare(QStringLiteral("IBAN"), Qt::CaseInsensitive) == 0)
                textos << f.text;
        return textos;
    };
    EXPECT_TRUE(hallazgosDelIban(kIban).isEmpty());
    QString mal = kIban;
    mal[3] = u'2'; // ES91 to ES92
    const QStringList textos = hallazgosDelIban(mal);
    ASSERT_EQ(textos.size(), 1) << textos.join(u'\n').toStdString();
}

// A direct debit ("U", the designs' "domiciliación") is charged to the account: the agency
// wants the account then, and only then.
TYPED_TEST(FileCheckIbanTest, ADirectDebitWithoutAnAccountIsAnError) {
    const struct {
        const char* tipo;
        QString cuenta;
        bool falta;
    } casos[] = {{"U", {}, true}, {"U", kIban, false}, {"I", {}, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        this->choose(12, TypeParam::kPeriodo);
        this->box("TIPO").setAsString(QString::fromLatin1(c.tipo));
        this->box("IBAN").setAsString(c.cuenta);
        const FileCheck check = checkFile(PeriodicReturnFile(this->dm).compose());
        const auto f =
            std::find_if(check.findings.begin(), check.findings.end(), [](const Finding& f) {
                return f.field.compare(QStringLiteral("IBAN"), Qt::CaseInsensitive) == 0;
            });
        ASSERT_EQ(f != check.findings.end(), c.falta)
            << check.report(QStringLiteral("fichero")).toStdString();
        if (c.falta) {
            EXPECT_FALSE(f->warning);
            EXPECT_TRUE(f->text.contains(QStringLiteral("domiciliación necesita la cuenta")))
                << f->text.toStdString();
        }
    }
}

// Models 310 and 311 charge the account on a debit ("2") or a direct debit ("3") of their
// form of payment: without its number either is an error.
template <class Module> class FileCheckCargoTest : public SimplifiedVatTest<Module> {};
template <class Module, const char* FormaPago, const char* Periodo>
struct ConFormaPago : Module {
    using Module::Module;
    static constexpr const char* kFormaPago = FormaPago;
    static constexpr const char* kPeriodo = Periodo; // empty for a return without one
};
constexpr char kC402[] = "C402";
constexpr char kC701[] = "C701";
constexpr char kSinPeriodo[] = "";
using ModelosConCargo = ::testing::Types<ConFormaPago<TDMM310, kC402, kPlazo>,
                                         ConFormaPago<TDMM311, kC701, kSinPeriodo>>;
TYPED_TEST_SUITE(FileCheckCargoTest, ModelosConCargo);

TYPED_TEST(FileCheckCargoTest, ADebitWithoutAnAccountIsAnError) {
    const struct {
        int forma;
        QString cuenta;
        bool falta;
    } casos[] = {{2, {}, true}, {3, {}, true}, {3, kCcc, false}, {1, {}, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        if (this->dm.QMaestro.editing())
            this->dm.QMaestro.cancel();
        this->dm.QMaestro.append();
        this->box("CONTRIBUYENTE").setAsInteger(12);
        if (*TypeParam::kPeriodo)
            this->box("PERIODO").setAsString(QLatin1String(TypeParam::kPeriodo));
        this->box(TypeParam::kFormaPago).setAsInteger(c.forma);
        this->box("C7CCC").setAsString(c.cuenta);
        const FileCheck check = checkFile(PeriodicReturnFile(this->dm).compose());
        const bool falta =
            std::any_of(check.findings.begin(), check.findings.end(),
                        [](const Finding& f) { return f.field == u"C7CCC" && !f.warning; });
        EXPECT_EQ(falta, c.falta) << check.report(QStringLiteral("fichero")).toStdString();
    }
}

} // namespace
