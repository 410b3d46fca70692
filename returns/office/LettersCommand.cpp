/*
 * Parses the cartas347 command line and writes a taxpayer's model 347 letters into one PDF. parse
 * resolves --pdf or --carpeta, which exclude each other, against the current folder. run sets the
 * year, loads the declarant's return and refuses one that is not stored. It then writes to the
 * given PDF, or to a file named by letters347::nombre in the folder or in the current one.
 */
#include "returns/office/LettersCommand.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "returns/NothingToShow.h"
#include "returns/Years.h"
#include "returns/informative/Letters347.h"
#include "returns/informative/TDMM347.h"
#include "util/CommandOptions.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QCommandLineParser>
#include <QDir>

LettersCommand LettersCommand::parse(const QStringList& arguments) {
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FICHERO"));
    const QCommandLineOption carpeta(QStringLiteral("carpeta"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption ejercicio = returns::yearOption();
    QCommandLineParser parser;
    parser.addOptions({contribuyente, ejercicio, pdf, carpeta});
    tributra::parseCommandOptions(parser, QStringLiteral("cartas347"), arguments, 0);
    LettersCommand command;
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    command.ejercicio = returns::givenYear(parser, ejercicio);
    if (parser.isSet(pdf) && parser.isSet(carpeta))
        throw tributra::UsageError(QStringLiteral("--pdf y --carpeta no van juntos"));
    if (parser.isSet(pdf))
        command.pdf = QDir::current().absoluteFilePath(parser.value(pdf));
    if (parser.isSet(carpeta))
        command.carpeta = QDir::current().absoluteFilePath(parser.value(carpeta));
    return command;
}

QString LettersCommand::usage() {
    return QStringLiteral("tributra cartas347 --contribuyente NUMERO [--ejercicio AAAA] [--pdf "
                          "FICHERO | --carpeta DIR]");
}

int LettersCommand::run(TDMMain& main) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    framework::Prompts& prompts = main.prompts();
    try {
        returns::useYear(main, ejercicio);
        TDMM347 dm(main);
        dm.DataModuleCreate();
        dm.FijaDeclarante(contribuyente);
        // Letters of a return nobody prepared would declare nothing.
        requireStored(dm.QMaestro, dm.modelo(), contribuyente);
        // The folder is created only when one is given; mkpath also creates any missing parents.
        if (!carpeta.isEmpty())
            QDir().mkpath(carpeta);
        const QString destino =
            !pdf.isEmpty() ? pdf
                           : QDir(carpeta.isEmpty() ? QDir::currentPath() : carpeta)
                                 .absoluteFilePath(letters347::nombre(dm));
        // What escribe returns goes, with the path, to letters347::grabadas, and the resulting
        // message is shown as information.
        prompts.information(letters347::grabadas(letters347::escribe(dm, destino), destino));
        return 0;
    } catch (const tributra::Error& e) {
        // Any tributra::Error is shown and gives 1, and nothing is reported as written.
        prompts.error(e.message());
        return 1;
    }
}
