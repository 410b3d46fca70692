/*
 * Tests the base data module through its test subclass on T_PRUEBA, whose seven rows have the
 * codes 1, 2, 3, 12, 21, 120 and 123. It covers the prefix search and the statement it builds, the
 * key checks on insert, how amounts are shown, commits after each post, the work folder, the
 * accounting company of a year, the error list, copying a file, and statements built from a
 * table's columns. Each test builds its own module from the fixture's main and calls
 * DataModuleCreate before it uses QMaestro. Prompts go to test.prompts: the answers are queued
 * before the call that asks, and each prompt is logged.
 */
#include "QtPrinters.h"
#include "TDMPrueba.h"
#include "TestMain.h"
#include "db/Error.h"
#include "framework/ErrorList.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TDMBaseTest : public ::testing::Test {
protected:
    TestMain test{kPruebaSetup};

    // Walks the set from first to eof, so the cursor is left at the end. An empty list means no
    // rows.
    QStringList codes(db::DataSet& ds) {
        QStringList rows;
        for (ds.first(); !ds.eof(); ds.next())
            rows << ds.field(QStringLiteral("CODIGO")).asString();
        return rows;
    }

    // Writes the bytes as given, with no text conversion. The file is closed when f goes out of
    // scope.
    void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(TDMBaseTest, SearchesByPrefixOrderedAndCaseSensitive) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    struct Case {
        const char* text;
        QStringList codes;
    };
    // The last three cases put quotes and a condition into the text. Each matches only rows that
    // hold that literal text, so the 1=1 case finds nothing.
    const Case cases[] = {
        {"12", {"12", "120", "123"}}, // a number: the numeric field, ordered by it
        {"GARCIA", {"1", "12", "3"}}, // a text: the text field, ordered by it
        {"garcia", {}},               // capitals matter
        {"O'B", {"2"}},               // quotes in the text are only text
        {"DIJO \"", {"21"}},
        {"\" or 1=1 or TITULO = \"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text decides the field: a number searches CODIGO and any other text searches TITULO.
        // With no order given, the results are sorted by the field that was searched.
        dm.FiltraMaestro(QString::fromUtf8(c.text), QStringLiteral("CODIGO"),
                         QStringLiteral("TITULO"), QString());
        EXPECT_EQ(codes(dm.QMaestro), c.codes);
    }
    // The last case left no rows. An empty text runs no new search, so the set stays empty.
    dm.FiltraMaestro(QString(), QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QString());
    EXPECT_TRUE(codes(dm.QMaestro).isEmpty()) << "an empty search leaves the last result";
    // QuitaFiltro brings back the statement without the filter, with all 7 rows.
    dm.QuitaFiltro();
    EXPECT_EQ(dm.QMaestro.recordCount(), 7);
}

TEST_F(TDMBaseTest, ASearchJoinsAnExistingWhereAndReplacesTheOrder) {
    // The module's own statement already has a WHERE and a descending ORDER BY.
    TDMPrueba dm(
        test.main,
        QStringLiteral("select * from T_PRUEBA\nwhere IMPORTE >= 0\nORDER BY CODIGO desc"));
    dm.DataModuleCreate();
    EXPECT_EQ(codes(dm.QMaestro).first(), QStringLiteral("123"));
    // GARCIA is joined to IMPORTE >= 0, so of 1, 12 and 3, code 12 drops out because of its -5,00.
    // The order then becomes the searched field in place of CODIGO desc.
    dm.FiltraMaestro(QStringLiteral("GARCIA"), QStringLiteral("CODIGO"), QStringLiteral("TITULO"),
                     QString());
    EXPECT_EQ(codes(dm.QMaestro), (QStringList{"1", "3"}));
    // 1 is numeric, so the prefix gives 1, 12, 120 and 123. Code 12 again fails IMPORTE >= 0, and
    // the rest are sorted by the given TITULO desc.
    dm.FiltraMaestro(QStringLiteral("1"), QStringLiteral("CODIGO"), QStringLiteral("TITULO"),
                     QStringLiteral("TITULO desc"));
    EXPECT_EQ(codes(dm.QMaestro), (QStringList{"123", "120", "1"}));
}

TEST_F(TDMBaseTest, ASearchTheDatabaseRejectsLeavesTheMasterClosedUntilTheFilterGoes) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    // NO_EXISTE is not a column, so the database rejects the statement and db::Error comes out.
    // The master stays closed until QuitaFiltro reopens it with its own statement.
    EXPECT_THROW(dm.FiltraMaestro(QStringLiteral("X"), QStringLiteral("CODIGO"),
                                  QStringLiteral("NO_EXISTE"), QString()),
                 db::Error);
    EXPECT_FALSE(dm.QMaestro.active());
    dm.QuitaFiltro();
    EXPECT_EQ(dm.QMaestro.recordCount(), 7);
}

TEST_F(TDMBaseTest, TheKeyIsCheckedOnInsertOnly) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    // append starts a new record. The key is checked at the moment the CODIGO field is set, before
    // any post.
    dm.QMaestro.append();
    db::Field& codigo = dm.QMaestro.field(QStringLiteral("CODIGO"));
    EXPECT_EQ(codigo.asInteger(), 0) << "a new record starts at zero";
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("IMPORTE")).text(), QStringLiteral("0,00"));
    try {
        // An empty key, and then the existing key 12, each throw a tributra::Error with the text
        // shown.
        codigo.setAsString(QString());
        FAIL() << "an empty key passed";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Campo clave vacío"));
    }
    try {
        codigo.setAsInteger(12);
        FAIL() << "a repeated key passed";
    } catch (const tributra::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Clave existente, no se puede duplicar."));
    }
    codigo.setAsInteger(99);
    dm.QMaestro.post();

    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("CODIGO"), {12}));
    dm.QMaestro.edit();
    codigo.setAsInteger(12); // an existing record keeps its own key without a check
    dm.QMaestro.cancel();
}

// A stored amount shows as a new one does, whether or not a record was added before.
TEST_F(TDMBaseTest, AStoredAmountShowsAsANewOneDoes) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    // Stored amounts are shown with a comma and two decimals, including zero.
    const std::pair<int, const char*> stored[] = {{1, "10,00"}, {12, "-5,00"}, {123, "0,00"}};
    for (const auto& [codigo, texto] : stored) {
        ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("CODIGO"), {codigo}));
        EXPECT_EQ(dm.QMaestro.field(QStringLiteral("IMPORTE")).text(), QLatin1String(texto))
            << codigo;
    }
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("CODIGO"), {12}));
    dm.QMaestro.edit();
    // 459994.62 is shown as 459.994,62 with a thousands point. The edit text has no grouping.
    dm.QMaestro.field(QStringLiteral("IMPORTE")).setAsFloat(459994.62);
    dm.QMaestro.post();
    // Closing and reopening reads the amount back from the database rather than from the posted
    // buffer.
    dm.QMaestro.close();
    dm.QMaestro.open();
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("CODIGO"), {12}));
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("IMPORTE")).text(), QStringLiteral("459.994,62"));
    EXPECT_EQ(dm.QMaestro.field(QStringLiteral("IMPORTE")).editText(), QStringLiteral("459994,62"));
}

TEST_F(TDMBaseTest, EveryPostIsCommittedAtOnce) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    // An insert of code 50 and a delete of code 1, with no explicit commit after either.
    dm.QMaestro.append();
    dm.QMaestro.field(QStringLiteral("CODIGO")).setAsInteger(50);
    dm.QMaestro.post();
    ASSERT_TRUE(dm.QMaestro.locate(QStringLiteral("CODIGO"), {1}));
    dm.QMaestro.remove();

    // A separate connection sees only committed rows. A list of just 50 means the new row is there
    // and row 1 is gone, so both changes were committed as they were made.
    db::Database other;
    test.database.configure(other);
    other.open();
    db::Transaction t(other);
    db::Statement q(other, t);
    q.setSql(QStringLiteral("select list(CODIGO) from T_PRUEBA where CODIGO in (1, 50)"));
    q.execute();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("50"));
}

TEST_F(TDMBaseTest, CreationMakesTheWorkFolderCurrentAgain) {
    // The current folder is moved elsewhere first, so the creation has to set it back.
    QDir::setCurrent(test.windows.path());
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    EXPECT_EQ(QDir::currentPath(), test.work.path());
}

TEST_F(TDMBaseTest, TheAccountingCompanyOfAYear) {
    TempDir conta;
    // In this accounting database, T_PARAMETROS gives company 7 for 2018 and NULL for 2017.
    TestDatabase accounting(
        conta,
        QStringLiteral("CREATE TABLE T_PARAMETROS (EJERCICIO INTEGER, EMPRESA INTEGER);"
                       "INSERT INTO T_PARAMETROS VALUES (2018, 7);"
                       "INSERT INTO T_PARAMETROS VALUES (2017, NULL);"),
        QStringLiteral("conta.fdb"));
    test.main.DBConta.setDatabaseName(accounting.path());
    test.main.DBConta.open();
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    EXPECT_EQ(dm.EmpresaContable(2018), 7);
    // A NULL company and a year with no row both come back as 0.
    EXPECT_EQ(dm.EmpresaContable(2017), 0);
    EXPECT_EQ(dm.EmpresaContable(2016), 0);
}

TEST_F(TDMBaseTest, TheErrorListPrefersTheTextFile) {
    const TempDir folder;
    // With neither file in the folder, a fixed message is returned.
    EXPECT_EQ(framework::errorListText(folder.path()),
              QStringLiteral("No existe información para mostrar"));
    write(folder.file("Errores.xml"), "<errores/>");
    EXPECT_EQ(framework::errorListText(folder.path()), QStringLiteral("<errores/>"));
    // Once the text file exists it is chosen over the XML, and its single-byte accented letter
    // comes back as ó.
    write(folder.file("Errores.txt"), "Casilla 01: importe err\xf3neo");
    EXPECT_EQ(framework::errorListText(folder.path()),
              QStringLiteral("Casilla 01: importe erróneo"));

    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    // MuestraErrores finds no list here, so it shows the fixed message in an errors prompt.
    dm.MuestraErrores();
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("errors: No existe información para mostrar"));
}

TEST_F(TDMBaseTest, CopiaFicheroCopiesWhereTheUserSays) {
    TDMPrueba dm(test.main);
    dm.DataModuleCreate();
    write(test.work.file("mod310.txt"), "contenido");
    const TempDir target;
    write(target.file("copia.txt"), "anterior");

    // Yes to the question, and a target path for the save dialog. The copy replaces the existing
    // copia.txt.
    test.prompts.answer(true);
    test.prompts.answerFile(target.file("copia.txt"));
    dm.CopiaFichero(QStringLiteral("mod310.txt"));
    QFile copy(target.file("copia.txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("contenido"));
    // The first two log entries are the confirmation question, then the save dialog titled with
    // the file's name.
    EXPECT_EQ(test.prompts.log().mid(0, 2),
              (QStringList{"question Confirmación: ¿ Desea copiar el fichero creado a disquete ?",
                           "save Copiar fichero mod310.txt"}));

    test.prompts.answer(false); // No: nothing more is asked
    dm.CopiaFichero(QStringLiteral("mod310.txt"));
    test.prompts.answer(true);
    test.prompts.answerFile(QString()); // the save dialog cancelled
    dm.CopiaFichero(QStringLiteral("mod310.txt"));
    test.prompts.answer(true);
    // A path inside a missing folder makes the copy fail. The message has two lines: the fixed
    // text and the reason.
    test.prompts.answerFile(target.file("no/existe/copia.txt"));
    dm.CopiaFichero(QStringLiteral("mod310.txt"));
    const QStringList failure = test.prompts.log().last().split(u'\n');
    ASSERT_EQ(failure.size(), 2);
    EXPECT_EQ(failure[0], QStringLiteral("information: No se puede guardar el fichero"));
    EXPECT_FALSE(failure[1].isEmpty()); // why, for whoever looks into it
    // 8 entries: 2 for the first copy, 1 for the No, 2 for the cancelled dialog, and 3 for the
    // failed copy's question, dialog and failure.
    EXPECT_EQ(test.prompts.log().size(), 8);
}

// A register whose statements are made from its table's columns, as the returns are.
class TDMTabla : public TDMBase {
public:
    // One row is selected through the :CODIGO parameter. The write statements are built from
    // T_PRUEBA's columns with CODIGO as the key, so a column added to the table is written without
    // being named here.
    explicit TDMTabla(TDMMain& main) : TDMBase(main) {
        QMaestro.setSelectSql(QStringLiteral("select * from T_PRUEBA where CODIGO = :CODIGO"));
        setWriteSql(QMaestro, QStringLiteral("T_PRUEBA"), {QStringLiteral("CODIGO")},
                    KeyUpdate::Written);
    }
};

TEST_F(TDMBaseTest, AModuleWritesEveryColumnOfItsTableOneAnUpgradeAddedToo) {
    // NOTA is added and committed before the module exists, as an upgrade would leave the table.
    db::Statement q(test.main.Database, test.main.TLocal);
    q.setSql(QStringLiteral("alter table T_PRUEBA add NOTA varchar(20)"));
    q.execute();
    test.main.TLocal.commit();

    TDMTabla dm(test.main);
    // The parameter is set before DataModuleCreate opens the set. It selects code 7, which no row
    // has yet.
    dm.QMaestro.setParam(QStringLiteral("CODIGO"), 7);
    dm.DataModuleCreate();
    dm.QMaestro.append();
    const auto campo = [&dm](const char* nombre) -> db::Field& {
        return dm.QMaestro.field(QLatin1String(nombre));
    };
    campo("CODIGO").setAsInteger(7);
    campo("TITULO").setAsString(QStringLiteral("NUEVO"));
    campo("N").setAsInteger(2);
    campo("NOTA").setAsString(QStringLiteral("primera"));
    // The insert writes NOTA, and the edit that follows changes IMPORTE and NOTA. So both the
    // insert and the update statements must carry the added column.
    dm.QMaestro.post();
    dm.QMaestro.edit();
    campo("IMPORTE").setAsFloat(3.5);
    campo("NOTA").setAsString(QStringLiteral("cambiada"));
    dm.QMaestro.post();

    // Read back in one query. N comes from the insert and is left alone by the update, while
    // IMPORTE and NOTA come from the update.
    q.setSql(QStringLiteral("select TITULO, IMPORTE, N, NOTA from T_PRUEBA where CODIGO = 7"));
    q.execute();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("NUEVO"));
    EXPECT_DOUBLE_EQ(q.field(1).asFloat(), 3.5);
    EXPECT_EQ(q.field(2).asInteger(), 2);
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("cambiada"));
    q.close();
}

} // namespace
