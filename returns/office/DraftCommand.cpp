/*
 * Turns the borrador command line into a DraftCommand and writes the PDF draft of a stored return.
 * parse checks the model and its period before anything is opened. run sets the year, then picks
 * registros for a model with a record file and casillas otherwise; each returns the path written,
 * or empty when nothing was drawn. enCarpeta is separate: it hands the quarter close a callback
 * that drafts each return it files into a folder.
 */
#include "returns/office/DraftCommand.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "returns/NothingToShow.h"
#include "returns/RecordFileDraft.h"
#include "returns/ReturnFile.h"
#include "returns/ReturnModels.h"
#include "returns/Years.h"
#include "returns/periodic/Draft.h"
#include "returns/periodic/PeriodicReturn.h"
#include "util/CommandOptions.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QCommandLineParser>
#include <QDir>

DraftCommand DraftCommand::parse(const QStringList& arguments) {
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption periodo(QStringLiteral("periodo"), QString(),
                                     QStringLiteral("PERIODO"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FICHERO"));
    const QCommandLineOption ejercicio = returns::yearOption();
    QCommandLineParser parser;
    parser.addOptions({contribuyente, periodo, ejercicio, pdf});
    const QStringList rest =
        tributra::parseCommandOptions(parser, QStringLiteral("borrador"), arguments, 1);
    if (rest.isEmpty())
        throw tributra::UsageError(QStringLiteral("Falta el modelo del borrador"));
    // A model is refused when it is unknown, or when it has boxes and its first design has no
    // ficha; a model without cajas passes this check.
    const returns::Listed* model = returns::find(rest[0]);
    if (!model || (model->cajas && !model->cajas->disenos.front().ficha))
        throw tributra::UsageError(
            QStringLiteral("El modelo %1 no tiene borrador").arg(rest[0]));
    DraftCommand command;
    command.modelo = rest[0];
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    if (model->conPeriodo()) {
        // The period is upper-cased before the check, so "1t" is taken as "1T". With the option
        // missing, the period is empty and periodoValido decides.
        command.periodo = parser.value(periodo).toUpper();
        if (!model->periodoValido(command.periodo))
            throw tributra::UsageError(QStringLiteral("--periodo %1: el modelo %2 no se presenta "
                                                      "en ese periodo")
                                           .arg(parser.value(periodo), command.modelo));
    } else if (parser.isSet(periodo)) {
        // A return of the year refuses a period rather than ignoring it.
        throw tributra::UsageError(
            QStringLiteral("El modelo %1 no lleva --periodo").arg(command.modelo));
    }
    command.ejercicio = returns::givenYear(parser, ejercicio);
    if (parser.isSet(pdf))
        command.pdf = QDir::current().absoluteFilePath(parser.value(pdf));
    return command;
}

QString DraftCommand::usage() {
    return QStringLiteral(
        "tributra borrador MODELO --contribuyente NUMERO [--periodo PERIODO] [--ejercicio AAAA] "
        "[--pdf FICHERO]");
}

// The data module is created and the return loaded; requireStored then throws when no return of
// that key is stored, so no draft of an empty return is written.
QString DraftCommand::casillas(TDMMain& main) const {
    const std::unique_ptr<PeriodicReturn> dm = returns::findModel(modelo)->crea(main, nullptr);
    dm->DataModuleCreate();
    dm->AbreDeclaracion(contribuyente, periodo);
    // A draft of a return nobody prepared would be a page of zeros.
    requireStored(dm->QMaestro, modelo, contribuyente, periodo);
    const QString destino =
        pdf.isEmpty() ? QDir::current().absoluteFilePath(draft::nombre(*dm)) : pdf;
    draft::escribe(*dm, destino);
    // The loaded record is cancelled rather than posted.
    dm->QMaestro.cancel();
    return destino;
}

QString DraftCommand::registros(TDMMain& main) const {
    const std::unique_ptr<ReturnFile> declaracion =
        returns::findRecordFile(modelo)->forFiling(main, contribuyente, periodo,
                                                   returns::Request::Draft);
    // A null file means forFiling already told the user; the empty path makes run return 1.
    if (!declaracion) // the user was told
        return {};
    const QString destino =
        pdf.isEmpty() ? QDir::current().absoluteFilePath(draft::nombre(main.Database, *declaracion))
                      : pdf;
    draft::escribe(main.Database, *declaracion, destino);
    return destino;
}

int DraftCommand::run(TDMMain& main) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    framework::Prompts& prompts = main.prompts();
    try {
        returns::useYear(main, ejercicio);
        // A model with a record file is drafted from that file; any other model through its
        // periodic return.
        const QString destino = returns::findRecordFile(modelo) ? registros(main) : casillas(main);
        if (destino.isEmpty())
            return 1;
        prompts.information(QStringLiteral("Borrador grabado en : ") +
                            QDir::toNativeSeparators(destino));
        return 0;
    } catch (const tributra::Error& e) {
        prompts.error(e.message());
        return 1;
    }
}

// The callback skips a return whose design has no ficha, creates the folder as needed, and writes
// under draft::nombre's name. The folder is captured by value, so the callback does not depend on
// the caller's string.
std::function<void(PeriodicReturn&)> DraftCommand::enCarpeta(const QString& carpeta) {
    return [carpeta](PeriodicReturn& dm) {
        if (!dm.diseno().ficha)
            return;
        QDir().mkpath(carpeta);
        draft::escribe(dm, QDir(carpeta).filePath(draft::nombre(dm)));
    };
}
