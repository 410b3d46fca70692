/*
 * Exercises the TDMContribuyentes data module and the main object's identification helpers against
 * a test database seeded with taxpayer 7, which has every identification column filled and runs of
 * spaces in its names, and taxpayer 8, a company with only NIF and surname. Each test gets a fresh
 * TestMain and module, and SetUp runs DataModuleCreate before any use of the dataset. The tests
 * cover numbering on insert, a stored number staying fixed, a clash between two modules editing
 * the same row, the IBAN of the default account, the fixed-width identification blocks, and
 * opening the accounting database.
 */
#include "QtPrinters.h"
#include "TestMain.h"
#include "db/Error.h"
#include "taxpayers/TDMContribuyentes.h"

#include <gtest/gtest.h>

namespace {

// The doubled and tripled spaces in APELLIDOS and NOMBRE check that the identification blocks
// squeeze each run down to one space.
const QString kSetup = QStringLiteral(R"(
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, LETRAS, APELLIDOS, NOMBRE, ADMINISTRACION, SIGLAS, DOMICILIO, NUMERO,
    ESCALERA, PISO, PUERTA, COD_POSTAL, MUNICIPIO, PROVINCIA, TELEFONO)
VALUES (7, '12345678Z', 'GRCA', 'GARCIA  DE LA   FUENTE', 'ANA  MARIA', '30600', 'CL', 'MAYOR', '12', 'A', '3', 'B',
    '30001', 'MURCIA', 'MURCIA', '968000000');
INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS) VALUES (8, 'B30000001', 'TALLERES DEL SEGURA SL');
)");

class TaxpayersTest : public ::testing::Test {
protected:
    TestMain test{kSetup};
    // Declared after test so that test.main exists when the module is built from it.
    TDMContribuyentes dm{test.main};

    void SetUp() override { dm.DataModuleCreate(); }

    db::DataSet& taxpayers() { return dm.QMaestro; }
    db::Field& field(const char* name) { return dm.QMaestro.field(QString::fromLatin1(name)); }
};

TEST_F(TaxpayersTest, ANewTaxpayerWithoutNumberGetsTheNextAndIsFoundByName) {
    taxpayers().append();
    // A fresh row starts with an account of twenty zeros before anything is typed.
    EXPECT_EQ(field("CCC").asString(), QStringLiteral("00000000000000000000"));
    field("APELLIDOS").setAsString(QStringLiteral("PEREZ ROS"));
    field("NOMBRE").setAsString(QStringLiteral("LUIS"));
    taxpayers().post();
    // With 7 and 8 seeded, the number left empty becomes 9, the next after the highest.
    EXPECT_EQ(field("CONTRIBUYENTE").asInteger(), 9);
    EXPECT_EQ(field("TITULO").asString(), QStringLiteral("PEREZ ROS LUIS"))
        << "the list shows the title at once";
    dm.FiltraMaestro(QStringLiteral("PEREZ"), QStringLiteral("CONTRIBUYENTE"),
                     QStringLiteral("TITULO"), QString());
    ASSERT_EQ(taxpayers().recordCount(), 1);
    EXPECT_EQ(field("CONTRIBUYENTE").asInteger(), 9);
}

TEST_F(TaxpayersTest, ATypedNumberMustBeFree) {
    taxpayers().append();
    // A number already in use is refused when the field is set, before any post; the free 50 is
    // then accepted.
    EXPECT_THROW(field("CONTRIBUYENTE").setAsInteger(7), tributra::Error);
    field("CONTRIBUYENTE").setAsInteger(50);
    taxpayers().post();
    EXPECT_EQ(field("CONTRIBUYENTE").asInteger(), 50);
    // Two seeded rows plus the one just posted.
    EXPECT_EQ(taxpayers().recordCount(), 3);
}

// The list stays as it was, showing the taxpayer edited with what was typed, and a
// second edit still goes to that taxpayer: another's number, or a free one, changes nothing.
TEST_F(TaxpayersTest, AStoredNumberNeverChangesAndTheListKeepsShowingItsTaxpayer) {
    // 7 is another taxpayer's number and 80 a free one; in both cases the post keeps 8 and stores
    // only the telephone.
    for (int typed : {7, 80}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(taxpayers().locate(QStringLiteral("CONTRIBUYENTE"), {8}));
        taxpayers().edit();
        field("CONTRIBUYENTE").setAsInteger(typed);
        field("TELEFONO").setAsString(QStringLiteral("600000000"));
        taxpayers().post();
        EXPECT_EQ(field("CONTRIBUYENTE").asInteger(), 8);
        EXPECT_EQ(field("APELLIDOS").asString(), QStringLiteral("TALLERES DEL SEGURA SL"));
        EXPECT_EQ(field("TELEFONO").asString(), QStringLiteral("600000000"));

        // A second edit on the same row must still reach taxpayer 8, not a row under the typed
        // number.
        taxpayers().edit();
        field("TELEFONO").setAsString(QStringLiteral("611111111"));
        taxpayers().post();

        QStringList listed;
        for (int row = 0; row < taxpayers().recordCount(); ++row)
            listed << taxpayers().displayText(row, field("CONTRIBUYENTE").index()) + u' ' +
                          taxpayers().displayText(row, field("TELEFONO").index());
        // The edited row keeps its place at the head of the list and shows the second telephone; 7
        // is untouched.
        EXPECT_EQ(listed, (QStringList{"8 611111111", "7 968000000"}));
    }
    // Reading back without the filter shows that 7 kept its data and that neither typed number
    // created a third row.
    dm.QuitaFiltro();
    ASSERT_TRUE(taxpayers().locate(QStringLiteral("CONTRIBUYENTE"), {7}));
    EXPECT_EQ(field("APELLIDOS").asString(), QStringLiteral("GARCIA  DE LA   FUENTE"));
    EXPECT_EQ(field("TELEFONO").asString(), QStringLiteral("968000000"));
    ASSERT_TRUE(taxpayers().locate(QStringLiteral("CONTRIBUYENTE"), {8}));
    EXPECT_EQ(field("TELEFONO").asString(), QStringLiteral("611111111"));
    EXPECT_EQ(taxpayers().recordCount(), 2);
}

// Two advisers with the register open on the same taxpayer: the second to store is told
// that the first stored it meanwhile, keeps what it typed on screen, and overwrites nothing.
TEST_F(TaxpayersTest, AnEditStoredByAnotherWorkstationSinceTheRowWasReadIsNotOverwritten) {
    // A second module on the same main reads the same table, standing in as another workstation.
    TDMContribuyentes other(test.main);
    other.DataModuleCreate();
    const auto edit = [](TDMContribuyentes& module, const char* campo, const char* valor) {
        ASSERT_TRUE(module.QMaestro.locate(QStringLiteral("CONTRIBUYENTE"), {7}));
        module.QMaestro.edit();
        module.QMaestro.field(QString::fromLatin1(campo)).setAsString(QString::fromLatin1(valor));
    };
    edit(other, "TELEFONO", "968111111");
    other.QMaestro.post();

    // dm read row 7 in SetUp, before the other module stored its telephone, so its copy is stale.
    edit(dm, "CARGO", "GERENTE");
    try {
        taxpayers().post();
        ADD_FAILURE() << "stored over the other workstation's edit";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Otro puesto ha grabado este contribuyente después de que usted "
                                 "lo abriera; lo escrito sigue en pantalla: anótelo, cancele y "
                                 "vuelva a abrirlo para ver lo que grabó el otro puesto"));
    }
    // The failed post leaves dm in Edit with the typed CARGO, so nothing the user wrote is lost.
    EXPECT_EQ(taxpayers().state(), db::DataSet::State::Edit);
    EXPECT_EQ(field("CARGO").asString(), QStringLiteral("GERENTE"));
    other.QMaestro.refresh();
    EXPECT_EQ(other.QMaestro.field(QStringLiteral("TELEFONO")).asString(),
              QStringLiteral("968111111"));

    // Cancelling and refreshing re-read the row; the same edit then posts, and the telephone shows
    // the other workstation's value.
    taxpayers().cancel();
    taxpayers().refresh();
    edit(dm, "CARGO", "GERENTE");
    taxpayers().post();
    EXPECT_EQ(field("TELEFONO").asString(), QStringLiteral("968111111")) << "read again, stored";
}

TEST_F(TaxpayersTest, TheIbanOfTheDefaultAccount) {
    taxpayers().append();
    dm.CalculaIBAN();
    // ISO 13616 over 20 zeros: 98 - ("00000000000000000000" "1428" "00" mod 97 = 16) = 82.
    EXPECT_EQ(field("IBAN").asString(), QStringLiteral("ES8200000000000000000000"));
}

TEST_F(TaxpayersTest, TheIdentificationBlocksLayEachColumnInItsWidth) {
    const QString completa = test.main.IdentificacionCompleta(7);
    // 141 is where the last column ends: the telephone starts at 132 and is 9 wide.
    ASSERT_EQ(completa.size(), 141);
    struct Piece {
        int at, width;
        const char* text;
    };
    // Each column sits at a fixed offset, left-justified and padded with blanks; "GARCIA  DE LA
    // FUENTE" comes out as "GARCIA DE LA FUENTE".
    const Piece pieces[] = {{0, 5, "30600"},       {5, 9, "12345678Z"},
                            {14, 4, "GRCA"},       {18, 30, "GARCIA DE LA FUENTE"},
                            {48, 15, "ANA MARIA"}, {63, 2, "CL"},
                            {65, 17, "MAYOR"},     {82, 4, "12"},
                            {86, 2, "A"},          {88, 2, "3"},
                            {90, 2, "B"},          {92, 5, "30001"},
                            {97, 20, "MURCIA"},    {117, 15, "MURCIA"},
                            {132, 9, "968000000"}};
    for (const Piece& p : pieces)
        EXPECT_EQ(completa.mid(p.at, p.width), QString::fromLatin1(p.text).leftJustified(p.width))
            << p.at;

    // The short block is the first 63 characters, ending after NOMBRE (48 + 15).
    EXPECT_EQ(test.main.IdentificacionCorta(7), completa.left(63));

    const QString declarante = test.main.IdentificacionDeclarante(8);
    // 89 = 9 for the NIF + 60 for the name + 20 more.
    ASSERT_EQ(declarante.size(), 89);
    EXPECT_EQ(declarante.left(9), QStringLiteral("B30000001"));
    EXPECT_EQ(declarante.mid(9, 60), QStringLiteral("TALLERES DEL SEGURA SL").leftJustified(60));
    EXPECT_EQ(declarante.mid(69), QString(20, u' ')) << "a null name gives blanks";

    try {
        // 99 was never seeded, so the lookup throws instead of returning blanks.
        test.main.IdentificacionDeclarante(99);
        FAIL() << "a missing taxpayer passed";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" No existe el contribuyente "));
    }
}

TEST_F(TaxpayersTest, ASurnameOfFortyIsStoredCutToThirtyAndFillsTheDeclarantBlock) {
    taxpayers().append();
    field("CONTRIBUYENTE").setAsInteger(60);
    field("APELLIDOS").setAsString(QStringLiteral("FERNANDEZ DE LA CUEVA Y ALVAREZ DE TOLEDO"));
    taxpayers().post();
    const QString declarante = test.main.IdentificacionDeclarante(60);
    EXPECT_EQ(declarante.size(), 89);
    // The 41-character surname keeps its first 30 characters ("…ALVARE"), which then fill the
    // 60-wide slot padded with blanks.
    EXPECT_EQ(declarante.mid(9, 60),
              QStringLiteral("FERNANDEZ DE LA CUEVA Y ALVARE").leftJustified(60));
}

TEST_F(TaxpayersTest, TheAccountingDatabaseOpensOnlyWhenThereIsOne) {
    // Taxpayer 7 has no FICHERO_CTBLE yet, so the call returns false without any prompt.
    EXPECT_FALSE(test.main.AbreContabilidad(7)) << "no database: nothing said";
    EXPECT_TRUE(test.prompts.log().isEmpty());

    // Creates an empty database file, conta.fdb, in the work directory, for taxpayer 8 to point
    // at.
    TestDatabase conta(test.work, {}, QStringLiteral("conta.fdb"));
    db::Statement set(test.main.Database, test.main.TLocal);
    set.setSql(
        QStringLiteral("update T_CONTRIBUYENTES set FICHERO_CTBLE = :f where CONTRIBUYENTE = :c"));
    set.setParam(QStringLiteral("f"), test.work.file("no-existe.fdb"));
    set.setParam(QStringLiteral("c"), 7);
    set.execute();
    set.setParam(QStringLiteral("f"), conta.path());
    set.setParam(QStringLiteral("c"), 8);
    set.execute();

    // 7 now names a file that does not exist: the user is told the path and false comes back; 8
    // names the real file and connects DBConta.
    EXPECT_FALSE(test.main.AbreContabilidad(7));
    EXPECT_EQ(test.prompts.log(), QStringList{QStringLiteral("error: Imposible abrir ") +
                                              test.work.file("no-existe.fdb")});
    EXPECT_TRUE(test.main.AbreContabilidad(8));
    EXPECT_TRUE(test.main.DBConta.connected());
    EXPECT_EQ(test.main.DBConta.databaseName(), conta.path());
}

} // namespace
