// The history of what was filed: a row for each file written, whichever model wrote it,
// naming the file by its size and SHA-256, and the command that prints it.
#include "returns/History.h"
#include "M111Fixture.h"
#include "returns/HistoryCommand.h"
#include "returns/HistoryDialog.h"
#include "returns/WrittenFile.h"
#include "returns/Years.h"
#include "returns/office/FileCommand.h"
#include "util/UsageError.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QTableWidget>
#include <QTextStream>

namespace {

// Adds to the M111Test fixture only a way to fingerprint a written file, so that each history
// row's SHA-256 can be checked against the bytes now on disk.
class HistoryTest : public M111Test {
protected:
    // Hashes the whole file and returns lowercase hex, the form that the rows and the command's
    // printed line use. A file that cannot be opened records a failure, but the function still
    // returns, so the caller's comparison fails as well.
    static QString sha256(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromLatin1(
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
};

// Files a 111 for the second quarter and then a 347 with no period for taxpayer 12. When the
// history is read back, the 347, written last, comes first.
TEST_F(HistoryTest, EveryFileWrittenIsARowNewestFirst) {
    // One row of withholdings for 2018's second quarter whose totals are 150; that 150 is what the
    // history later keeps as the amount of box 30.
    execute(QStringLiteral(
        "insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C3I01, C3I02, "
        "C3I03, C3T01, C3T03, C401) values (12, 2018, '2T', 'I', 1, 1000, 150, "
        "150, 150, 150)"));
    // Each run returns 0 on success; any other result would leave no row for the reads below.
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    ASSERT_EQ((FileCommand{"347", 12, "", false}.run(test.main)), 0);

    // With only a taxpayer given, lista returns every model and year of it, newest first, so index
    // 0 is the file written last.
    const auto filas = history::lista(test.main.Database, 12);
    ASSERT_EQ(filas.size(), 2u);
    const history::Entrada& m347 = filas[0];
    const history::Entrada& m111 = filas[1];
    EXPECT_EQ(m347.modelo, QStringLiteral("347"));
    // A yearly return, filed with an empty period, is kept under period 0A and has no box to note.
    EXPECT_EQ(m347.periodo, QStringLiteral("0A"));
    EXPECT_TRUE(m347.casilla.isEmpty());
    EXPECT_EQ(m111.modelo, QStringLiteral("111"));
    EXPECT_EQ(m111.ejercicio, 2018);
    EXPECT_EQ(m111.periodo, QStringLiteral("2T"));
    // O marks an ordinary return.
    EXPECT_EQ(m111.clase, u'O');
    EXPECT_EQ(m111.casilla, QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(m111.importe, 150);
    // The row names the copy written for the agency, and the row's size and hash must match that
    // file's bytes as they are now.
    const QString copia = agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_2T.111"));
    EXPECT_EQ(m111.fichero, copia);
    EXPECT_EQ(m111.bytes, QFileInfo(copia).size());
    EXPECT_EQ(m111.sha256, sha256(copia));
    // The moment is taken when the file is written, so it must lie within a minute of now.
    EXPECT_LE(m111.momento.secsTo(QDateTime::currentDateTime()), 60);

    // Written again, the same key has two rows; the last is the newest.
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    // Narrowed by model and year, both 2018 rows of the 111 come back; another year, or another
    // taxpayer, finds none.
    EXPECT_EQ(history::lista(test.main.Database, 12, QStringLiteral("111"), 2018).size(), 2u);
    EXPECT_TRUE(history::lista(test.main.Database, 12, QStringLiteral("111"), 2019).empty());
    // ultima picks the newest row for one exact key; an id larger than the first row's shows that
    // it is the second writing.
    const auto ultima =
        history::ultima(test.main.Database, 12, QStringLiteral("111"), 2018, QStringLiteral("2T"));
    ASSERT_TRUE(ultima);
    EXPECT_GT(ultima->id, m111.id);
    // No 111 was filed for the third quarter, so that key has no row.
    EXPECT_FALSE(history::ultima(test.main.Database, 12, QStringLiteral("111"), 2018,
                                   QStringLiteral("3T")));
    EXPECT_TRUE(history::lista(test.main.Database, 13).empty());
}

// What the check found when a file was written travels with its row: reading the file back
// only says whether it is still the one written. A row of before the history kept that is
// checked as it is read.
TEST_F(HistoryTest, WhatTheCheckFoundIsKeptWithTheRow) {
    // Both taxpayers get the same typed row, so any difference in what the check found comes from
    // the taxpayers themselves.
    for (int contribuyente : {12, 13})
        execute(QStringLiteral(
                    "insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C3I01, C3I02, "
                    "C3I03, C3T01, C3T03, C401) values (%1, 2018, '2T', 'I', 1, 1000, 150, "
                    "150, 150, 150)")
                    .arg(contribuyente));
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    ASSERT_EQ((FileCommand{"111", 13, "2T", false}.run(test.main)), 0);
    const auto limpia =
        history::ultima(test.main.Database, 12, QStringLiteral("111"), 2018, QStringLiteral("2T"));
    const auto mala =
        history::ultima(test.main.Database, 13, QStringLiteral("111"), 2018, QStringLiteral("2T"));
    ASSERT_TRUE(limpia && mala);
    EXPECT_EQ(limpia->errores, 0);
    EXPECT_EQ(limpia->avisos, 0);
    EXPECT_TRUE(limpia->comprobacion.isEmpty());
    // B30000001 has the wrong control character.
    EXPECT_EQ(mala->errores, 1);
    EXPECT_EQ(mala->avisos, 0);
    EXPECT_TRUE(mala->comprobacion.contains(QStringLiteral("modelo 111, 1 error, 0 avisos")))
        << mala->comprobacion.toStdString();

    // A copy of the clean row with invented counts and report stands for a row whose check was
    // stored. lee must report those stored figures and must not check the file again.
    history::Entrada guardada = *limpia;
    guardada.errores = 2;
    guardada.avisos = 1;
    guardada.comprobacion = QStringLiteral("lo que se halló al grabarlo");
    const WrittenFile leido = WrittenFile::lee(test.main, guardada);
    EXPECT_EQ(leido.resumen(), QStringLiteral("2 errores, 1 aviso")) << "not checked again";
    EXPECT_EQ(leido.informe, guardada.comprobacion);
    // Counts of -1 stand for a row written before the history kept the check, so lee checks the
    // file now; the clean file yields zeros.
    guardada.errores = guardada.avisos = -1;
    EXPECT_EQ(WrittenFile::lee(test.main, guardada).resumen(),
              QStringLiteral("0 errores, 0 avisos"));
}

// A 1T filing with no typed row still writes a file, and the history then holds exactly one line
// for it after the heading.
TEST_F(HistoryTest, TheCommandPrintsALineAFile) {
    ASSERT_EQ((FileCommand{"111", 12, "1T", false}.run(test.main)), 0);
    QString texto;
    QTextStream salida(&texto);
    // An empty model and year 0 list every file of taxpayer 12.
    EXPECT_EQ((HistoryCommand{12, {}, 0}.run(test.main, salida)), 0);
    salida.flush();
    const QStringList lineas = texto.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Grabado")));
    const QString copia = agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111"));
    // The file's line carries model, period, kind, box and amount with a decimal comma, hash and
    // path; the amount is 0,00 because nothing was typed for 1T.
    for (const QString& parte : {QStringLiteral("111"), QStringLiteral("1T"),
                                 QStringLiteral("ordinaria"), QStringLiteral("[30] 0,00"),
                                 sha256(copia), copia})
        EXPECT_TRUE(lineas[1].contains(parte)) << parte.toStdString();

    // The stream is reused after clearing its string. Taxpayer 13 has filed nothing, so only the
    // one-line notice is printed.
    texto.clear();
    EXPECT_EQ((HistoryCommand{13, {}, 0}.run(test.main, salida)), 0);
    salida.flush();
    EXPECT_EQ(texto, QStringLiteral("Ningún fichero grabado para el contribuyente 13\n"));
}

// A database of an earlier version has no history: the file is still written, and the user
// told that it was not noted.
TEST_F(HistoryTest, AHistoryThatCannotBeWrittenDoesNotUndoTheFiling) {
    // With the history table gone, noting the file fails only after the file has been written.
    execute(QStringLiteral("drop table T_HISTORIAL"));
    EXPECT_EQ((FileCommand{"111", 12, "1T", false}.run(test.main)), 0);
    EXPECT_TRUE(QFile::exists(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111"))));
    // The failure reaches the user through the prompts log, not through the result, which stays 0.
    EXPECT_TRUE(test.prompts.log().join(u'\n').contains(QStringLiteral(
        "error: El fichero se ha grabado, pero no se ha podido anotar en el historial")))
        << test.prompts.log().join(u'\n').toStdString();
}

// A second, different ordinary file for a key already filed replaces the first only when
// asked: without --reemplaza the command line writes nothing and says why; with it, the new
// row names the one it replaces. The same file written again replaces nothing.
TEST_F(HistoryTest, TheCommandLineReplacesAFiledReturnOnlyWhenAsked) {
    execute(QStringLiteral(
        "insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C3I01, C3I02, "
        "C3I03, C3T01, C3T03, C401) values (12, 2018, '2T', 'I', 1, 1000, 150, "
        "150, 150, 150)"));
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    // Writing the same data again gives identical bytes, which is accepted without --reemplaza and
    // replaces nothing.
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0) << "the same bytes";
    const QString copia = agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_2T.111"));
    // Keeps the filed bytes to prove that a refused run leaves the copy untouched.
    const QByteArray presentado = read(copia);
    // Raising the amounts to 160 makes the next file differ from the one already filed for this
    // key.
    execute(QStringLiteral("update T_MOD111 set C3I03 = 160, C3T01 = 160, C3T03 = 160, "
                           "C401 = 160 where CONTRIBUYENTE = 12"));

    // Only the prompts logged from here on belong to the refused run.
    const qsizetype antes = test.prompts.log().size();
    // A refusal returns 1, leaves the copy as it was and adds no row, so the history still has its
    // two rows.
    EXPECT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 1);
    EXPECT_EQ(read(copia), presentado);
    const QString log = test.prompts.log().mid(antes).join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral(
        "error: El modelo 111 del periodo 2T de 2018 de este contribuyente ya se grabó el")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("no se reemplaza sin --reemplaza")));
    ASSERT_EQ(history::lista(test.main.Database, 12).size(), 2u);

    // The sixth field asks to replace. The new row's reemplaza holds the id of the newest row
    // before it, and its amount is the raised 160.
    EXPECT_EQ((FileCommand{"111", 12, "2T", false, false, true}.run(test.main)), 0);
    EXPECT_NE(read(copia), presentado);
    const auto filas = history::lista(test.main.Database, 12);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].reemplaza, filas[1].id);
    EXPECT_DOUBLE_EQ(filas[0].importe, 160);
    EXPECT_EQ(filas[1].reemplaza, 0) << "the same file again replaced nothing";
    QString texto;
    QTextStream salida(&texto);
    EXPECT_EQ((HistoryCommand{12, {}, 0}.run(test.main, salida)), 0);
    salida.flush();
    const QStringList lineas = texto.split(u'\n', Qt::SkipEmptyParts);
    // The heading plus three file lines; only the newest, at index 1, says that it replaces.
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("ordinaria, reemplaza"))) << lineas[1].toStdString();
    EXPECT_FALSE(lineas[2].contains(QStringLiteral("reemplaza")));

    // A complementary return adds to the ordinary one: nothing to replace.
    execute(QStringLiteral("update T_MOD111 set C602 = '1110000000001' "
                           "where CONTRIBUYENTE = 12"));
    EXPECT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    EXPECT_EQ(history::lista(test.main.Database, 12).front().clase, u'C');
}

// The register's window of a taxpayer's files: the newest first, narrowed by model and year.
TEST_F(HistoryTest, TheTaxpayersWindowFiltersByModelAndYear) {
    // The dialog opens on every model and year of taxpayer 12, the newest first.
    ASSERT_EQ((FileCommand{"111", 12, "1T", false}.run(test.main)), 0);
    ASSERT_EQ((FileCommand{"347", 12, "", false}.run(test.main)), 0);
    HistoryDialog dialogo(test.main, 12, QStringLiteral("GARCIA"));
    ASSERT_EQ(dialogo.TFicheros->rowCount(), 2);
    // Column 1 is the model, column 3 the period and column 5 the box with its amount.
    EXPECT_EQ(dialogo.TFicheros->item(0, 1)->text(), QStringLiteral("347"));
    EXPECT_EQ(dialogo.TFicheros->item(1, 5)->text(), QStringLiteral("[30] 0,00"));
    // Choosing a model in the combo refills the table at once, with no further call.
    dialogo.CBModelo->setCurrentIndex(dialogo.CBModelo->findData(QStringLiteral("111")));
    ASSERT_EQ(dialogo.TFicheros->rowCount(), 1);
    EXPECT_EQ(dialogo.TFicheros->item(0, 3)->text(), QStringLiteral("1T"));
    // The years offered are those the program files, the latest first.
    EXPECT_EQ(dialogo.CBEjercicio->itemData(1).toInt(), returns::lastYear());
    EXPECT_EQ(dialogo.CBEjercicio->itemData(dialogo.CBEjercicio->count() - 1).toInt(), 2018);
    dialogo.CBEjercicio->setCurrentIndex(dialogo.CBEjercicio->findData(2018));
    EXPECT_EQ(dialogo.TFicheros->rowCount(), 1);
    // Moving every history row to 2017 and then changing the model filter shows that a change of
    // filter reads the database again: 2018 now finds nothing.
    execute(QStringLiteral("update T_HISTORIAL set EJERCICIO = 2017"));
    dialogo.CBModelo->setCurrentIndex(0);
    EXPECT_EQ(dialogo.TFicheros->rowCount(), 0) << "no file of 2018 left";
}

// parse reads flag and value pairs. A missing --contribuyente, or an --ejercicio that is not a
// number, raises UsageError.
TEST(HistorialCommandTest, ReadsItsArguments) {
    const HistoryCommand c = HistoryCommand::parse(
        {QStringLiteral("--contribuyente"), QStringLiteral("7"), QStringLiteral("--modelo"),
         QStringLiteral("303"), QStringLiteral("--ejercicio"), QStringLiteral("2018")});
    EXPECT_EQ(c.contribuyente, 7);
    EXPECT_EQ(c.modelo, QStringLiteral("303"));
    EXPECT_EQ(c.ejercicio, 2018);
    EXPECT_THROW(HistoryCommand::parse({QStringLiteral("--modelo"), QStringLiteral("303")}),
                 tributra::UsageError);
    EXPECT_THROW(HistoryCommand::parse({QStringLiteral("--contribuyente"), QStringLiteral("7"),
                                          QStringLiteral("--ejercicio"), QStringLiteral("dos")}),
                 tributra::UsageError);
}

} // namespace
