// What lives in model 111's form: where the focus goes, the complementary mode, and the
// road of a user from a new record to the written file.
#include "returns/periodic/TFMM111.h"
#include "QtPrinters.h"
#include "ReturnFormTest.h"
#include "db/Statement.h"
#include "framework/DBEdit.h"
#include "framework/DataModules.h"
#include "framework/FormManager.h"
#include "framework/TDBComboBoxVC.h"
#include "framework/TDBEDITFIND.h"
#include "framework/TDBNavigatorVC.h"
#include "returns/FileViewerDialog.h"
#include "returns/History.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using Button = TDBNavigatorVC::Button;

using TFMM111Test = ReturnFormTest<TFMM111>;

TEST_F(TFMM111Test, InsertShowsTheFirstPageAndFocusesTheTaxpayerEditFocusesBox01) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Retenciones e ingresos a cuenta   - MODELO 111"));
    // Starting on page 2 shows that Insert itself returns PCModelo to its first page. Page 1
    // before Edit does the same further down.
    form.PCModelo->setCurrentIndex(2);
    form.NavMain->BtnClick(Button::Insert);
    EXPECT_EQ(form.PCModelo->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.EContribuyente);
    type(form.EContribuyente, QStringLiteral("13"));
    choosePeriod(1);
    // Posting taxpayer 13 with the first period stores a record, so the Edit below works on a
    // saved return and not a new one.
    form.NavMain->BtnClick(Button::Post);

    form.PCModelo->setCurrentIndex(1);
    form.NavMain->BtnClick(Button::Edit);
    EXPECT_EQ(form.PCModelo->currentIndex(), 0);
    // Unlike Insert, Edit of the stored record leaves the taxpayer box alone and puts the focus on
    // the first amount box, C3I01.
    EXPECT_EQ(QApplication::focusWidget(), edit("C3I01"));
}

TEST_F(TFMM111Test, TheComplementaryModeShowsTheReceiptAndOpensBox29) {
    // The pointer is taken once, before Insert. Every later check reads the same widget, so the
    // mode changes that widget's read-only flag rather than swapping it for another.
    QLineEdit* box29 = edit("C3T02");
    form.NavMain->BtnClick(Button::Insert);
    EXPECT_FALSE(form.complementaria());
    EXPECT_TRUE(form.LComplementaria->isHidden());
    EXPECT_TRUE(form.EJustificante->isHidden());
    EXPECT_TRUE(box29->isReadOnly());
    // The first click turns the mode on. It shows the label and the receipt edit and opens box 29
    // (C3T02) to typing.
    form.btcomplementaria->click();
    EXPECT_TRUE(form.complementaria());
    EXPECT_FALSE(form.LComplementaria->isHidden());
    EXPECT_FALSE(form.LJustificante->isHidden());
    EXPECT_FALSE(form.EJustificante->isHidden());
    EXPECT_FALSE(box29->isReadOnly());
    // A second click turns the mode back off, so the receipt hides and box 29 closes again.
    form.btcomplementaria->click();
    EXPECT_TRUE(form.EJustificante->isHidden());
    EXPECT_TRUE(box29->isReadOnly());
    // Cancel drops the unsaved new record, so the next Insert starts from browsing.
    form.NavMain->BtnClick(Button::Cancel);

    // A stored receipt turns the mode on when the period has chosen that record.
    db::Statement s(test.main.Database, test.main.TLocal);
    // The row is written straight to the table, past the form. TIPO 'I' and the receipt in C602
    // are all the form has to go on.
    s.setSql(QStringLiteral("insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C602) "
                            "values (13, 2018, '2T', 'I', '1110000000123')"));
    s.execute();
    // The row is committed while the transaction stays usable, so the form's later lookup on the
    // same transaction finds it.
    test.main.TLocal.commitRetaining();
    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("13"));
    choosePeriod(2);
    // Choosing 2T for taxpayer 13 finds the stored row. The form then edits that row instead of
    // inserting a second one.
    EXPECT_EQ(record().state(), db::DataSet::State::Edit);
    EXPECT_TRUE(form.complementaria());
    // The receipt shown is column C602 exactly as stored.
    EXPECT_EQ(form.EJustificante->text(), QStringLiteral("1110000000123"));
    EXPECT_FALSE(box29->isReadOnly());
}

// The period picked with the mouse counts at once: the capture clicked next asks the books
// for that quarter, though the focus never left the period box.
TEST_F(TFMM111Test, ThePeriodPickedWithTheMouseIsTheOneTheCaptureAsksFor) {
    TestDatabase accounting(test.work, kAccounting, QStringLiteral("conta.fdb"));
    // The accounting database is closed once it has been created, before the capture opens the
    // same file.
    accounting.database().close();
    db::Statement s(test.main.Database, test.main.TLocal);
    // Taxpayer 12's FICHERO_CTBLE is set to the new file's path, which the capture reads as that
    // taxpayer's books.
    s.setSql(QStringLiteral("update T_CONTRIBUYENTES set FICHERO_CTBLE = '%1' "
                            "where CONTRIBUYENTE = 12")
                 .arg(accounting.path()));
    s.execute();
    test.main.TLocal.commitRetaining();

    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("12"));
    form.DBComboBoxVC3->showPopup();
    QAbstractItemView* list = form.DBComboBoxVC3->view();
    // The click lands on row 2's centre in the popup's viewport. This picks the period as a user
    // would, with no Tab or focus change afterwards.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    // The pick reaches the record's PERIODO at once, before the combo loses focus.
    EXPECT_EQ(record().field(QStringLiteral("PERIODO")).asString(), QStringLiteral("2T"));
    QTest::mouseClick(form.sbCapturaConta, Qt::LeftButton);

    // An empty prompt log means the capture raised no message. On failure, the log is printed.
    EXPECT_TRUE(test.prompts.log().isEmpty()) << test.prompts.log().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(record().field(QStringLiteral("C3I02")).asFloat(), 430)
        << "the second quarter's dates, 1 April to 30 June";
}

TEST_F(TFMM111Test, FromANewRecordToTheWrittenFile) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("12"));
    // The taxpayer's name is filled as stored, with its double blanks kept.
    EXPECT_EQ(form.ETitulo->text(), QStringLiteral("GARCIA  DE LA FUENTE ANA  MARIA"));
    choosePeriod(3);
    EXPECT_EQ(record().field(QStringLiteral("PERIODO")).asString(), QStringLiteral("3T"));
    // The administration's title appears only once the period has been chosen.
    EXPECT_EQ(edit("TITULO_ADMON")->text(), QStringLiteral("MURCIA"));

    type(edit("C3I01"), QStringLiteral("2")); // an amount comes with its recipients
    type(edit("C3I02"), QStringLiteral("1200.5"));
    type(edit("C3I03"), QStringLiteral("180.07"));
    EXPECT_DOUBLE_EQ(record().field(QStringLiteral("C3I02")).asFloat(), 1200.5)
        << "a typed point is the decimal comma";
    // C3T01 and C3T03 are derived from C3I03 and shown in Spanish format, so 180.07 reads 180,07.
    EXPECT_EQ(edit("C3T01")->text(), QStringLiteral("180,07"));
    EXPECT_EQ(edit("C3T03")->text(), QStringLiteral("180,07"));
    EXPECT_TRUE(edit("C3T01")->isReadOnly());
    EXPECT_FALSE(form.btTelematica->isEnabled()) << "a record being edited is saved first";

    form.NavMain->BtnClick(Button::Post);
    // Only a posted record enables the electronic filing button.
    ASSERT_TRUE(form.btTelematica->isEnabled());
    form.btTelematica->click();
    // The file goes under aeat/111_2018 and is named from the surnames part of the taxpayer's name
    // and the period, with model 111's extension.
    EXPECT_TRUE(
        QFile::exists(drive.file(QStringLiteral("aeat/111_2018/GARCIA  DE LA FUENTE_3T.111"))));
    ASSERT_FALSE(test.prompts.log().isEmpty());
    // The last prompt is an information message that the return was saved.
    EXPECT_TRUE(
        test.prompts.log().last().startsWith(QStringLiteral("information: Declaración grabada")));
}

// A file with an error is written only when the user says so, never silently: the
// question names what is wrong, and No leaves no file behind.
TEST_F(TFMM111Test, AFileWithAnErrorIsWrittenOnlyWhenTheUserConfirms) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("13")); // B30000001: its control character is 1
    choosePeriod(1);
    type(edit("C3I01"), QStringLiteral("1"));
    type(edit("C3I02"), QStringLiteral("100"));
    form.NavMain->BtnClick(Button::Post);
    // The path is worked out first so the file can be checked after both answers.
    const QString file = drive.file(QStringLiteral("aeat/111_2018/TALLERES DEL SEGURA SL_1T.111"));

    // answer(false) sets the reply the next question gets.
    test.prompts.answer(false);
    form.btTelematica->click();
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_FALSE(test.prompts.log().isEmpty());
    const QString question = test.prompts.log().last();
    EXPECT_TRUE(question.startsWith(QStringLiteral("question Comprobación del fichero")));
    // The question counts the file's findings (one error, no warnings) and names NIF as the field
    // at fault.
    EXPECT_TRUE(question.contains(QStringLiteral("modelo 111, 1 error, 0 avisos")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("NIF"))) << question.toStdString();

    // The same click with Yes writes the file at the same path despite the error.
    test.prompts.answer(true);
    form.btTelematica->click();
    EXPECT_TRUE(QFile::exists(file));
}

// A return already filed and then changed: the window asks before its file replaces the
// one filed. No keeps the earlier file; Yes writes the new one, and the history says which
// file it replaced.
TEST_F(TFMM111Test, ReplacingAFiledReturnIsAskedAndTheAnswerKept) {
    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("12"));
    choosePeriod(2);
    type(edit("C3I01"), QStringLiteral("1"));
    type(edit("C3I02"), QStringLiteral("1000"));
    type(edit("C3I03"), QStringLiteral("150"));
    form.NavMain->BtnClick(Button::Post);
    form.btTelematica->click();
    const QString file = drive.file(QStringLiteral("aeat/111_2018/GARCIA  DE LA FUENTE_2T.111"));
    QFile primero(file);
    ASSERT_TRUE(primero.open(QIODevice::ReadOnly));
    // The first file's bytes are kept to compare with what is on disk after each answer.
    const QByteArray presentado = primero.readAll();
    primero.close();

    form.NavMain->BtnClick(Button::Edit);
    edit("C3I03")->setFocus();
    // Selecting all before typing replaces 150 with 160 instead of appending to it.
    edit("C3I03")->selectAll();
    type(edit("C3I03"), QStringLiteral("160"));
    form.NavMain->BtnClick(Button::Post);
    test.prompts.answer(false);
    form.btTelematica->click();
    const QString pregunta = test.prompts.log().last();
    // The question names the model, the period and the year of the return already filed.
    EXPECT_TRUE(pregunta.startsWith(QStringLiteral("question Declaración ya grabada: El modelo "
                                                   "111 del periodo 2T de 2018")))
        << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("¿Reemplaza este fichero al anterior?")));
    QFile despues(file);
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    // No leaves the earlier file byte for byte.
    EXPECT_EQ(despues.readAll(), presentado);
    despues.close();
    // No adds no history row either.
    EXPECT_EQ(history::lista(test.main.Database, 12).size(), 1u);

    test.prompts.answer(true);
    form.btTelematica->click();
    ASSERT_TRUE(despues.open(QIODevice::ReadOnly));
    EXPECT_NE(despues.readAll(), presentado);
    // The history lists the newest row first: row 0 is the 160 return, and its reemplaza holds the
    // id of the first filing.
    const auto filas = history::lista(test.main.Database, 12);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].reemplaza, filas[1].id);
    EXPECT_DOUBLE_EQ(filas[0].importe, 160);
}

// "Ver fichero" shows the file the history names for the return on screen, not the working
// folder's print file another return wrote since; the same bytes written again are neither
// written nor recorded twice; a file gone or changed is said to be so.
TEST_F(TFMM111Test, TheViewerShowsThisReturnsFileAndTheSameFileIsRecordedOnce) {
    // btVerFichero opens a modal dialog, so click() blocks. The zero-delay timer runs inside that
    // dialog's loop, reads its title, its text and the problem label (or an empty string when the
    // label is hidden), and rejects the dialog so click() can return.
    const auto verFichero = [this] {
        QString titulo, texto, problema;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<FileViewerDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            titulo = dialog->windowTitle();
            texto = dialog->Texto->toPlainText();
            problema = dialog->LProblema->isVisible() ? dialog->LProblema->text() : QString();
            dialog->reject();
        });
        form.btVerFichero->click();
        return std::tuple{titulo, texto, problema};
    };
    // Each call inserts, fills, posts and writes a return for one taxpayer and period, which
    // leaves one history row per new file.
    const auto escribe = [this](const char* contribuyente, int periodo) {
        form.NavMain->BtnClick(Button::Insert);
        type(form.EContribuyente, QLatin1String(contribuyente));
        choosePeriod(periodo);
        type(edit("C3I01"), QStringLiteral("1"));
        type(edit("C3I02"), QStringLiteral("1000"));
        type(edit("C3I03"), QStringLiteral("150"));
        form.NavMain->BtnClick(Button::Post);
        form.btTelematica->click();
    };
    form.NavMain->BtnClick(Button::Insert);
    type(form.EContribuyente, QStringLiteral("12"));
    choosePeriod(1);
    form.NavMain->BtnClick(Button::Post);
    // The return has been posted but never written, so the viewer has no file to show and says so.
    form.btVerFichero->click();
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("error: Esta declaración no tiene ningún fichero grabado"));

    escribe("12", 2);
    // A second write of 2T with unchanged figures is refused and adds no row to the history.
    form.btTelematica->click();
    ASSERT_FALSE(test.prompts.log().isEmpty());
    EXPECT_TRUE(test.prompts.log().last().endsWith(
        QStringLiteral("con el mismo contenido: no se graba otra vez")))
        << test.prompts.log().last().toStdString();
    EXPECT_EQ(history::lista(test.main.Database, 12).size(), 1u);

    // The Yes is set before the write so that the error question for taxpayer 13 gets it.
    test.prompts.answer(true); // taxpayer 13's number has a wrong control character
    escribe("13", 1);
    ASSERT_EQ(history::lista(test.main.Database, 13).size(), 1u);
    // Taxpayer 12's 2T return is reopened after 13's file was written last. The viewer must follow
    // this return's history, not the latest file.
    ASSERT_TRUE(form.abre(12, QStringLiteral("2T")));
    form.NavMain->BtnClick(Button::Cancel);
    const QString copia = drive.file(QStringLiteral("aeat/111_2018/GARCIA  DE LA FUENTE_2T.111"));
    auto [titulo, texto, problema] = verFichero();
    EXPECT_EQ(titulo, QStringLiteral("Contenido de ") + QDir::toNativeSeparators(copia));
    // The text holds 12's NIF and not 13's, so the file shown is 12's own.
    EXPECT_TRUE(texto.contains(QStringLiteral("12345678Z"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("B30000001")));
    EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();

    QFile fichero(copia);
    ASSERT_TRUE(fichero.open(QIODevice::Append));
    // Appending one byte makes the file differ from what the history recorded, and the viewer says
    // so in its problem label.
    fichero.write("X");
    fichero.close();
    std::tie(titulo, texto, problema) = verFichero();
    EXPECT_EQ(problema, QStringLiteral("El fichero ha cambiado desde que se grabó"));

    ASSERT_TRUE(QFile::remove(copia));
    // With the file deleted, the viewer reports that the recorded file cannot be found, instead of
    // opening an empty dialog.
    form.btVerFichero->click();
    EXPECT_TRUE(test.prompts.log().last().startsWith(
        QStringLiteral("error: No se encuentra el fichero grabado para esta declaración")))
        << test.prompts.log().last().toStdString();
    // Since the history's file is gone, the unchanged content is written again instead of being
    // refused as a repeat.
    form.btTelematica->click();
    EXPECT_TRUE(QFile::exists(copia)) << "a file gone is written again";
}

} // namespace
