/*
 * Turns the fichero command line into a FileCommand and produces the telematic file of one return.
 * parse checks everything that needs no database: the model, the taxpayer, the period against the
 * model, and the options only a model of boxes takes. run builds a FilingPolicy from the flags and
 * sets the year. It then asks the listed model for the return to file, giving it any boxes that
 * textoCasillas reads, and passes that return to fileReturn. The exit status is 0 only when a file
 * was written. usage prints one line per listed model, built by uso.
 */
#include "returns/office/FileCommand.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "framework/RecordName.h"
#include "framework/UserMessage.h"
#include "platform/TerminationSignals.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/ReturnFile.h"
#include "returns/ReturnModels.h"
#include "returns/Years.h"
#include "util/CommandOptions.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

// The message names the option by its first name, for example "Falta --periodo".
QString required(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option))
        throw tributra::UsageError(QStringLiteral("Falta --%1").arg(option.names().constFirst()));
    return parser.value(option);
}

} // namespace

FileCommand FileCommand::parse(const QStringList& arguments) {
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption periodo(QStringLiteral("periodo"), QString(),
                                     QStringLiteral("PERIODO"));
    const QCommandLineOption captura(QStringLiteral("captura"));
    const QCommandLineOption estricto(QStringLiteral("estricto"));
    const QCommandLineOption reemplaza(QStringLiteral("reemplaza"));
    const QCommandLineOption diseno(QStringLiteral("diseno"), QString(), QStringLiteral("NOMBRE"));
    const QCommandLineOption ejercicio = returns::yearOption();
    const QCommandLineOption casillas(QStringLiteral("casillas"), QString(),
                                      QStringLiteral("FICHERO"));
    QCommandLineParser parser;
    parser.addOptions(
        {contribuyente, periodo, ejercicio, captura, casillas, estricto, reemplaza, diseno});
    const QStringList rest =
        tributra::parseCommandOptions(parser, QStringLiteral("fichero"), arguments, 1);
    if (rest.isEmpty())
        throw tributra::UsageError(QStringLiteral("Falta el modelo de fichero"));
    const returns::Listed* listed = returns::find(rest[0]);
    if (!listed)
        throw tributra::UsageError(QStringLiteral("Modelo desconocido: %1").arg(rest[0]));

    FileCommand command;
    command.modelo = rest[0];
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    // A return of the year has one record per taxpayer and no period.
    if (listed->conPeriodo())
        command.periodo = required(parser, periodo).toUpper();
    else if (parser.isSet(periodo))
        throw tributra::UsageError(
            QStringLiteral("El modelo %1 no lleva --periodo").arg(command.modelo));
    command.ejercicio = returns::givenYear(parser, ejercicio);
    command.captura = parser.isSet(captura);
    if (parser.isSet(casillas)) {
        if (!listed->cajas)
            throw tributra::UsageError(
                QStringLiteral("El modelo %1 no lleva --casillas: no es de casillas")
                    .arg(command.modelo));
        if (command.captura)
            throw tributra::UsageError(QStringLiteral("--casillas y --captura no van juntos"));
        // The path is made absolute here, against the folder the command ran in, so textoCasillas
        // reads the same file whatever run does later.
        command.casillas = QDir::current().absoluteFilePath(parser.value(casillas));
    }
    command.estricto = parser.isSet(estricto);
    command.reemplaza = parser.isSet(reemplaza);
    if (parser.isSet(diseno)) {
        command.diseno = parser.value(diseno);
        // An unknown design name lists the model's designs in the message; a model without cajas
        // has none to list.
        if (!listed->cajas || !listed->cajas->disenoLlamado(command.diseno))
            throw tributra::UsageError(
                QStringLiteral("--diseno %1: el modelo %2 no tiene ese diseño%3")
                    .arg(command.diseno, command.modelo,
                         listed->cajas ? QStringLiteral(" (tiene: %1)")
                                             .arg(listed->cajas->nombresDisenos().join(u", "))
                                       : QString()));
    }
    return command;
}

namespace {

// "tributra fichero 111 --contribuyente NUMERO --periodo 1T|2T|3T|4T [--captura] [--estricto]
// [--reemplaza]", the periods those a return is filed for, and the designs of a model that has
// several ("[--diseno 2018|anterior]").
QString uso(const returns::Listed& r) {
    // Only the periods the return is filed in are offered, joined by "|", for example 1T|2T|3T|4T.
    QStringList codes;
    for (const periods::Period& p : r.periodos())
        if (r.periodoValido(QLatin1String(p.code)))
            codes << QLatin1String(p.code);
    const QString periodo =
        r.conPeriodo() ? QStringLiteral(" --periodo ") + codes.join(u'|') : QString();
    // The design option appears only for a model with more than one design.
    const QString diseno = r.cajas && r.cajas->disenos.size() > 1
                               ? QStringLiteral(" [--diseno %1]")
                                     .arg(r.cajas->nombresDisenos().join(u'|'))
                               : QString();
    return QStringLiteral("tributra fichero %1 --contribuyente NUMERO%2 [--ejercicio AAAA] "
                          "[--captura%3] [--estricto] [--reemplaza]%4")
        .arg(r.modelo(), periodo, r.cajas ? QStringLiteral(" | --casillas FICHERO") : QString(),
             diseno);
}

} // namespace

// One usage line per listed model, separated by newlines.
QString FileCommand::usage() {
    QStringList lines;
    for (const returns::Listed& listed : returns::all())
        lines << uso(listed);
    return lines.join(u'\n');
}

// The whole file is read as UTF-8 text. An unreadable file stops run with a tributra::Error that
// names the path and the system's reason.
QString FileCommand::textoCasillas() const {
    if (casillas.isEmpty())
        return {};
    QFile file(casillas);
    if (!file.open(QIODevice::ReadOnly))
        throw tributra::Error(QStringLiteral("No se puede leer el fichero de casillas %1: %2")
                                  .arg(QDir::toNativeSeparators(casillas), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

int FileCommand::run(TDMMain& main) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    // With reemplaza, a file that replaces a different earlier one is written; otherwise it is
    // refused. With estricto, a file with errors is refused; otherwise it is written.
    const FilingPolicy policy{
        reemplaza ? FilingPolicy::Decision::Write : FilingPolicy::Decision::Refuse,
        estricto ? FilingPolicy::Decision::Refuse : FilingPolicy::Decision::Write,
        QStringLiteral("--reemplaza"), QStringLiteral("--estricto"), true, true, true};
    try {
        // A signal already received stops the command here, before the year is set or anything is
        // read.
        platform::TerminationSignals::stopIfReceived();
        returns::useYear(main, ejercicio);
        // run expects a FileCommand from parse, which refused an unknown model; find must not
        // return null here.
        const returns::Listed& listed = *returns::find(modelo);
        const std::unique_ptr<ReturnFile> declaracion = listed.forFiling(
            main, contribuyente, periodo, captura,
            diseno.isEmpty() ? nullptr : listed.cajas->disenoLlamado(diseno), textoCasillas());
        // Returns 1 when forFiling gave nothing or when fileReturn wrote no file.
        return declaracion && fileReturn(main, *declaracion, policy).written() ? 0 : 1;
    } catch (const tributra::Error& e) { // the database's errors too
        // Whatever failed, the database's errors of normal work are told in words: the
        // taxpayer's hold and a record file meet them too.
        main.prompts().error(framework::userMessage(e, framework::RecordName::declaracion()));
    }
    // Reached only after an error has been shown.
    return 1;
}
