/*
 * Tests the command that files a return from the command line. `FileCommand::parse` turns an
 * argument list into the command's fields, or throws a `UsageError` that names the argument it
 * cannot take; the model number always comes first. `run` files the return on the `M111Test`
 * fixture's database. It returns 0 when the file is written and 1 otherwise, and the last line of
 * the prompt log gives the reason. Further tests check the file before it is written: against the
 * agency's design, and against the quarters stored for the taxpayer. They also cover a run
 * interrupted between steps, and boxes read from a text file.
 */
#include "returns/office/FileCommand.h"
#include "AgencyDesign.h"
#include "M111Fixture.h"
#include "platform/TerminationSignals.h"
#include "returns/Years.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "util/UsageError.h"

#include <csignal>

namespace {

TEST(FileCommandTest, ReadsItsArguments) {
    struct Case {
        QStringList arguments;
        int contribuyente;
        const char* periodo;
        bool captura;
    };
    // Options may come in any order, in the `--opt value` or `--opt=value` form. A lower-case
    // period such as 4t comes back as 4T. Model 311 is a return of the year, so its period stays
    // empty.
    const Case cases[] = {
        {{"111", "--contribuyente", "12", "--periodo", "1T"}, 12, "1T", false},
        {{"111", "--periodo", "4t", "--captura", "--contribuyente", "3"}, 3, "4T", true},
        {{"111", "--contribuyente=7", "--periodo=2T"}, 7, "2T", false},
        {{"311", "--contribuyente", "5"}, 5, "", false}, // a return of the year
        {{"111", "--contribuyente", "7", "--periodo", "1T", "--ejercicio", "2018"}, 7, "1T", false},
    };
    for (const Case& c : cases) {
        // Each case must parse. A `UsageError` here fails the test rather than being caught.
        const FileCommand command = FileCommand::parse(c.arguments);
        // The model is always the first argument, kept as given.
        EXPECT_EQ(command.modelo, c.arguments.first());
        EXPECT_EQ(command.contribuyente, c.contribuyente);
        EXPECT_EQ(command.periodo, QString::fromLatin1(c.periodo));
        EXPECT_EQ(command.captura, c.captura);
        // Only the last case passes `--ejercicio`. The field stays `nullopt` unless the option is
        // given, and is then the four-digit year 2018.
        EXPECT_EQ(command.ejercicio,
                  c.arguments.contains(u"--ejercicio") ? std::optional<int>(2018) : std::nullopt);
    }
}

TEST(FileCommandTest, AnArgumentItCannotTakeIsNamed) {
    struct Case {
        QStringList arguments;
        const char* error;
    };
    // Each message is compared word for word. Missing options, values and duplicates are named,
    // and so are models that take no period (311) or do need one (310). So are a two-digit year,
    // `--casillas` with `--captura`, and a model not made of boxes (347).
    const Case cases[] = {
        {{"111", "--contribuyente", "12"}, "Falta --periodo"},
        {{"111", "--periodo", "1T"}, "Falta --contribuyente"},
        {{"111", "--contribuyente", "doce", "--periodo", "1T"},
         "--contribuyente doce: no es un número de contribuyente"},
        {{"111", "--contribuyente", "12", "--periodo"}, "Falta el valor de --periodo"},
        {{"111", "--contribuyente", "12", "--periodo", "1T", "--otro"},
         "Opción desconocida: --otro"},
        {{"111", "--contribuyente", "12", "--periodo", "1T", "--captura=si"},
         "--captura no lleva valor"},
        {{"111", "--contribuyente", "12", "--periodo", "1T", "--periodo", "2T"},
         "--periodo aparece más de una vez"},
        {{"111", "--contribuyente", "12", "--periodo", "1T", "2T"}, "Argumento de más: 2T"},
        {{"999", "--contribuyente", "12", "--periodo", "1T"}, "Modelo desconocido: 999"},
        {{"311", "--contribuyente", "12", "--periodo", "4"}, "El modelo 311 no lleva --periodo"},
        {{"310", "--contribuyente", "12"}, "Falta --periodo"},
        {{}, "Falta el modelo de fichero"},
        {{"111", "--contribuyente", "12", "--periodo", "1T", "--ejercicio", "18"},
         "--ejercicio 18: no es un ejercicio (AAAA)"},
        {{"303", "--contribuyente", "12", "--periodo", "1T", "--casillas", "c.txt", "--captura"},
         "--casillas y --captura no van juntos"},
        {{"347", "--contribuyente", "12", "--casillas", "c.txt"},
         "El modelo 347 no lleva --casillas: no es de casillas"},
    };
    for (const Case& c : cases) {
        // Each failing case is labelled with its arguments joined by spaces.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        try {
            FileCommand::parse(c.arguments);
            // Reached only when `parse` accepted arguments it should have refused.
            ADD_FAILURE() << "taken";
        } catch (const tributra::UsageError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.error));
        }
    }
}

// Gives the run tests the `M111Test` fixture: the database, `test.main`, the prompt log, and
// helpers for the agency and print files.
class FileCommandRunTest : public M111Test {};

TEST_F(FileCommandRunTest, ItsExitCodeSaysWhetherTheFileWasWritten) {
    // Aggregate order is model, taxpayer, period, captura. Taxpayer 12 exists, and the agency copy
    // is named after its name and the period.
    EXPECT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    EXPECT_TRUE(QFile::exists(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_2T.111"))));
    // Taxpayer 77 is not in the fixture, so nothing is written and the error is the run's last
    // prompt.
    EXPECT_EQ((FileCommand{"111", 77, "2T", false}.run(test.main)), 1);
    EXPECT_EQ(test.prompts.log().last(), QStringLiteral("error:  No existe el contribuyente "));
    // 00 is not a period, and it is refused with the window's own message.
    EXPECT_EQ((FileCommand{"111", 12, "00", false}.run(test.main)), 1);
    EXPECT_EQ(test.prompts.log().last(), QStringLiteral("error: Debe Elegir un periodo"));
    // A year the program does not file is refused before anything is made.
    FileCommand otroAno{"111", 12, "2T", false};
    // One year past the last year the program files.
    otroAno.ejercicio = returns::lastYear() + 1;
    EXPECT_EQ(otroAno.run(test.main), 1);
    EXPECT_TRUE(test.prompts.log().last().startsWith(QStringLiteral("error: Tributra presenta ")))
        << test.prompts.log().last().toStdString();
}

// The file is checked before it is written: what is wrong is told, and with --estricto a file
// with an error is not written. Taxpayer 13's tax number has the wrong control digit.
TEST_F(FileCommandRunTest, TheCheckIsToldAndStrictRefusesAFileWithAnError) {
    // With `estricto` set, any error of the check blocks writing.
    FileCommand estricto{"111", 13, "2T", false};
    estricto.estricto = true;
    EXPECT_EQ(estricto.run(test.main), 1);
    EXPECT_FALSE(QFile::exists(agencyFile(QStringLiteral("TALLERES DEL SEGURA SL_2T.111"))));
    // The check's message gives the control digit that the tax number should have.
    EXPECT_TRUE(test.prompts.log().join(u'\n').contains(QStringLiteral("debería ser 4")))
        << test.prompts.log().join(u'\n').toStdString();
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("error: No se graba el fichero del modelo 111: tiene errores "
                             "(--estricto)"));
    // Marks where the log stands, so the next check looks only at what the non-strict run adds.
    const qsizetype antes = test.prompts.log().size();
    // Without `--estricto`, the same file with the same error is written, and the run exits 0.
    EXPECT_EQ((FileCommand{"111", 13, "2T", false}.run(test.main)), 0);
    EXPECT_TRUE(QFile::exists(agencyFile(QStringLiteral("TALLERES DEL SEGURA SL_2T.111"))));
    EXPECT_TRUE(test.prompts.log().mid(antes).join(u'\n').contains(
        QStringLiteral("Comprobación del fichero")));
    // `parse` maps the `--estricto` flag to the `estricto` field.
    EXPECT_TRUE(FileCommand::parse({QStringLiteral("111"), QStringLiteral("--contribuyente"),
                                    QStringLiteral("13"), QStringLiteral("--periodo"),
                                    QStringLiteral("2T"), QStringLiteral("--estricto")})
                    .estricto);
}

// A file of records is checked before it is written too; with --estricto the declarant's
// wrong tax number keeps it unwritten.
TEST_F(FileCommandRunTest, StrictRefusesAFileOfRecordsWithAnError) {
    // The 347 file of records is expected at `mod347.txt` in the work folder.
    const QString fichero = test.work.file(QStringLiteral("mod347.txt"));
    // A 347 is filed with an empty period, as a return of the year.
    FileCommand estricto{"347", 13, "", false};
    estricto.estricto = true;
    EXPECT_EQ(estricto.run(test.main), 1);
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_TRUE(test.prompts.log().join(u'\n').contains(QStringLiteral("debería ser 4")))
        << test.prompts.log().join(u'\n').toStdString();
    EXPECT_EQ(test.prompts.log().last(),
              QStringLiteral("error: No se graba el fichero del modelo 347: tiene errores "
                             "(--estricto)"));
    EXPECT_EQ((FileCommand{"347", 13, "", false}.run(test.main)), 0);
    EXPECT_TRUE(QFile::exists(fichero));
}

// A return of the year declares what the stored quarters declared: the 180's totals are
// checked against the two 115 returns kept for the taxpayer, and --estricto writes it only
// once they agree.
TEST_F(FileCommandRunTest, TheYearsReturnIsCheckedAgainstItsStoredQuarters) {
    // Two 2018 quarters of model 115. Box 02 adds up to 1000 + 1000.5 = 2000.50, and box 03 to 190
    // + 190.1 = 380.10.
    execute(QStringLiteral("insert into T_MOD115 (CONTRIBUYENTE, EJERCICIO, PERIODO, C302, C303) "
                           "values (12, 2018, '1T', 1000, 190)"));
    execute(QStringLiteral("insert into T_MOD115 (CONTRIBUYENTE, EJERCICIO, PERIODO, C302, C303) "
                           "values (12, 2018, '2T', 1000.5, 190.1)"));
    // A 180 record whose base of 2000.5 matches the quarters. Its quota of 370 is 10.10 short of
    // the 380.10 they add up to.
    execute(
        QStringLiteral("insert into T_MOD180_PER (RETENEDOR, EJERCICIO, ORDEN, NIF, PERCEPTOR, "
                       "PROVINCIA, MODALIDAD, BASE, RETENCION, CUOTA) values "
                       "(12, 2018, 1, 'A58818501', 'INMUEBLES SA', '30', '1', 2000.5, 19, 370)"));
    FileCommand estricto{"180", 12, "", false};
    estricto.estricto = true;
    EXPECT_EQ(estricto.run(test.main), 1);
    const QString dicho = test.prompts.log().join(u'\n');
    // Amounts are shown in Spanish format, with the quarters and the box that were added up.
    EXPECT_TRUE(dicho.contains(QStringLiteral(
        "IMPORTE_RETENCIONES: dice 370,00 y los modelos 115 guardados (1T, 2T; casilla 03) "
        "suman 380,10")))
        << dicho.toStdString();
    // Agreeing totals produce no message at all.
    EXPECT_FALSE(dicho.contains(QStringLiteral("IMPORTE_PERCEPCIONES"))) << "2000,50 agrees";

    // Makes the quota equal the quarters' 380.10. The same strict command then passes.
    execute(QStringLiteral("update T_MOD180_PER set CUOTA = 380.1 where RETENEDOR = 12"));
    EXPECT_EQ(estricto.run(test.main), 0) << test.prompts.log().join(u'\n').toStdString();
}

// The 390 against the stored 303s: each box names the quarters' box it should add up.
TEST_F(FileCommandRunTest, TheYearlyVatSummaryIsCheckedAgainstTheStoredQuarters) {
    // One 303 quarter, with box 01 at 1000 and box 03 at 210. The 390 holds no amounts of its own,
    // so its boxes 05 and 06 read 0,00.
    execute(QStringLiteral("insert into T_MOD303 (CONTRIBUYENTE, EJERCICIO, PERIODO, C301, C303) "
                           "values (12, 2018, '1T', 1000, 210)"));
    // A mismatch with the quarters is reported but, without `--estricto`, does not stop the file.
    EXPECT_EQ((FileCommand{"390", 12, "", false}.run(test.main)), 0) << "told, and written";
    const QString dicho = test.prompts.log().join(u'\n');
    EXPECT_TRUE(dicho.contains(QStringLiteral(
        "casilla 05: dice 0,00 y los modelos 303 guardados (1T; casilla 01) suman 1.000,00")))
        << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral(
        "casilla 06: dice 0,00 y los modelos 303 guardados (1T; casilla 03) suman 210,00")));
}

// A run told to end stops at the next step: before the post nothing is stored, after it the
// record is, and in neither case is a file written.
TEST_F(FileCommandRunTest, AStopBetweenStepsLeavesNoUnpostedRecordAndNoFile) {
    // The stop is placed at the first, second and third step in turn.
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        TDMM111 module(test.main);
        module.DataModuleCreate();
        int reached = 0;
        // The hook runs between steps. It counts its calls and throws as if `SIGTERM` had arrived
        // on the call numbered `step`.
        module.setEntrePasos([&] {
            if (++reached == step)
                throw platform::TerminationSignals::Interrupted{SIGTERM};
        });
        // The interruption must leave `GeneraFicheroDe` as an exception, not be swallowed.
        EXPECT_THROW(PeriodicReturnFile(module).GeneraFicheroDe(13, QStringLiteral("1T"), false),
                     platform::TerminationSignals::Interrupted);
        // Whatever step it stopped at, the master dataset is not left in edit mode.
        EXPECT_FALSE(module.QMaestro.editing());
        db::Statement q(test.main.Database, test.main.TLocal);
        q.setSql(QStringLiteral("select count(*) from T_MOD111 where CONTRIBUYENTE = 13"));
        q.execute();
        // By the third step the return has been posted, so its row exists. At steps 1 and 2
        // nothing has been stored.
        EXPECT_EQ(q.field(0).asInteger(), step == 3 ? 1 : 0);
        // No print file and no agency copy, at any step.
        EXPECT_FALSE(QFile::exists(printFile()));
        EXPECT_FALSE(QFile::exists(agencyFile(QStringLiteral("TALLERES DEL SEGURA SL_1T.111"))));
    }
}

} // namespace

namespace {

// A return of boxes given in a file, as an office files for a client whose books are kept
// elsewhere: each box where the agency's table of its year puts it and what computes from
// them computed, as in the window; a line the design cannot take refused, naming it, and
// nothing stored.
TEST_F(FileCommandRunTest, TheBoxesGivenInAFileAreFiledAsTheWindowFilesThem) {
    // The box file lives in the test's work folder.
    const QString casillas = test.work.file(QStringLiteral("casillas.txt"));
    // Opening with `WriteOnly` truncates the file, so each call replaces the whole content.
    const auto escribe = [&](const char* texto) {
        QFile f(casillas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    // Shows what the reader tolerates: a blank line, spaces around the `=`, box 7 without its
    // leading zero, and a thousands point.
    escribe("01=1000,00\n\n29 = 50\n7=2.000,00\n");
    FileCommand dadas{"303", 12, "2T", false};
    // 2020 selects the agency design `303-2020` and the `aeat/303_2020` folder.
    dadas.ejercicio = 2020;
    dadas.casillas = casillas;
    ASSERT_EQ(dadas.run(test.main), 0) << test.prompts.log().join(u'\n').toStdString();

    const QString text = QString::fromLatin1(
        read(drive.file(QStringLiteral("aeat/303_2020/GARCIA  DE LA FUENTE_2T.303"))));
    const std::map<QString, AgencySheet> agency = agencyDesign("303-2020.txt");
    const int largo01 = agency.at(QStringLiteral("01")).length;
    const auto casilla = [&](const char* sheet, const char* box) {
        // Sheet 01's page starts at offset 328 of the file, and sheet 03 directly follows it.
        // Field positions are 1-based, hence the −1.
        const int desde = QLatin1String(sheet) == u"01" ? 328 : 328 + largo01;
        for (const AgencyField& f : agency.at(QLatin1String(sheet)).fields)
            if (f.box() == QLatin1String(box))
                return text.mid(desde + f.position - 1, f.length);
        ADD_FAILURE() << "no box " << box;
        return QString();
    };
    // 03 = 21 % of 01, 09 = 4 % of 07, 27 = 03 + 09, 45 = 29, 46 = 27 - 45, 66 = 100 % of 64 = 46,
    // 71 = 69 = 66.
    const std::pair<const char*, qint64> esperadas[] = {
        {"01", 100000}, {"03", 21000}, {"07", 200000}, {"09", 8000},
        {"27", 29000},  {"29", 5000},  {"45", 5000},   {"46", 24000},
    };
    // Amounts are cents padded to 17 digits. For example, 01 = 1000,00 → 100000, and 03 = 21% of
    // it = 21000. Then 27 = 21000 + 8000 = 29000, and 46 = 29000 − 5000 = 24000.
    for (const auto& [box, cents] : esperadas)
        EXPECT_EQ(casilla("01", box), QString::number(cents).rightJustified(17, u'0')) << box;
    // Box 71 sits on sheet 03 and carries on the result, 24000.
    EXPECT_EQ(casilla("03", "71"), QString::number(24000).rightJustified(17, u'0'));

    // Line numbers count blank lines. Box 1 and box 01 are the same box, so the third case is a
    // repeat.
    const std::pair<const char*, const char*> rechazos[] = {
        {"99=1", "Línea 1 de las casillas: el diseño 2020 del modelo 303 no tiene la casilla 99"},
        {"01=5\n27=1", "Línea 2 de las casillas: la casilla 27 se calcula de las demás: no se da"},
        {"01=1.2.3", "Línea 1 de las casillas: «1.2.3» no es un importe"},
        {"01=5\n\n1=6", "Línea 3 de las casillas: la casilla 01 ya se dio en la línea 1"},
        {"importe", "Línea 1 de las casillas: «importe» no es «casilla=importe»"},
    };
    // Taxpayer 13 in 1T, so that any row stored by a refused file would show in the count below.
    FileCommand otra{"303", 13, "1T", false};
    otra.ejercicio = 2020;
    otra.casillas = casillas;
    for (const auto& [texto, error] : rechazos) {
        SCOPED_TRACE(texto);
        escribe(texto);
        EXPECT_EQ(otra.run(test.main), 1);
        EXPECT_EQ(test.prompts.log().last(), QStringLiteral("error: ") + QString::fromUtf8(error));
    }
    db::Statement q(test.main.Database, test.main.TLocal);
    q.setSql(QStringLiteral("select count(*) from T_MOD303 where CONTRIBUYENTE = 13"));
    q.execute();
    // No refused box file leaves a stored 303 behind.
    EXPECT_EQ(q.field(0).asInteger(), 0) << "nothing stored";
    q.close();
}

} // namespace
