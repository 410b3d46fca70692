/*
 * Parses the arguments of the "cierre" command and runs the period close without a window. run()
 * selects the year and builds a QuarterClose from the parsed fields. It then lists the taxpayers
 * and runs them all, drawing progress on one stream and writing the table and a count on the
 * other. The exit code says whether any row carries an error.
 */
#include "returns/office/QuarterCloseCommand.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "platform/TerminationSignals.h"
#include "returns/Years.h"
#include "returns/office/QuarterClose.h"
#include "util/CommandOptions.h"
#include "util/Error.h"
#include "util/UsageError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

// --modelo and --periodo are required. Models are split on commas with empty pieces skipped, so
// "--modelo ," leaves an empty list, which QuarterClose refuses. The period is upper-cased, so
// "1t" becomes "1T". The drafts folder is made absolute against the working directory at parse
// time.
QuarterCloseCommand QuarterCloseCommand::parse(const QStringList& arguments) {
    const QCommandLineOption modelo(QStringLiteral("modelo"), QString(), QStringLiteral("MODELOS"));
    const QCommandLineOption periodo(QStringLiteral("periodo"), QString(),
                                     QStringLiteral("PERIODO"));
    const QCommandLineOption contribuyentes(QStringLiteral("contribuyentes"), QString(),
                                            QStringLiteral("LISTA"));
    const QCommandLineOption captura(QStringLiteral("captura"));
    const QCommandLineOption reemplaza(QStringLiteral("reemplaza"));
    const QCommandLineOption borradores(QStringLiteral("borradores"), QString(),
                                        QStringLiteral("CARPETA"));
    const QCommandLineOption ejercicio = returns::yearOption();
    QCommandLineParser parser;
    parser.addOptions({modelo, periodo, ejercicio, contribuyentes, captura, reemplaza, borradores});
    tributra::parseCommandOptions(parser, QStringLiteral("cierre"), arguments);
    for (const QCommandLineOption& requerida : {modelo, periodo})
        if (!parser.isSet(requerida))
            throw tributra::UsageError(
                QStringLiteral("Falta --%1").arg(requerida.names().constFirst()));
    QuarterCloseCommand command;
    for (const QString& m : parser.value(modelo).split(u',', Qt::SkipEmptyParts))
        command.modelos << m.trimmed();
    command.periodo = parser.value(periodo).toUpper();
    command.ejercicio = returns::givenYear(parser, ejercicio);
    command.contribuyentes = parser.value(contribuyentes);
    command.captura = parser.isSet(captura);
    command.reemplaza = parser.isSet(reemplaza);
    if (parser.isSet(borradores))
        command.borradores = QDir::current().absoluteFilePath(parser.value(borradores));
    return command;
}

QString QuarterCloseCommand::usage() {
    return QStringLiteral(
        "tributra cierre --modelo MODELO[,MODELO...] --periodo PERIODO "
        "[--ejercicio AAAA] [--contribuyentes 1-500,612] [--captura] [--reemplaza] "
        "[--borradores CARPETA]");
}

int QuarterCloseCommand::run(TDMMain& main) const {
    QTextStream salida(stdout);
    QTextStream progreso(stderr);
    // Progress is drawn as a rewritten bar only when stderr is a terminal.
    return run(main, salida, progreso, isatty(fileno(stderr)) != 0);
}

int QuarterCloseCommand::run(TDMMain& main, QTextStream& salida, QTextStream& progreso,
                       bool terminal) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    try {
        // A year that cannot be used is reported through the prompts and ends the run with 1.
        // Errors from QuarterClose's constructor or from its taxpayer list are not caught here.
        returns::useYear(main, ejercicio);
    } catch (const tributra::Error& e) {
        main.prompts().error(e.message());
        return 1;
    }
    QuarterClose cierre(main, modelos, periodo, captura);
    cierre.setReemplaza(reemplaza);
    if (!borradores.isEmpty())
        cierre.setBorrador(borrador);
    const std::vector<int> lista = cierre.contribuyentes(contribuyentes);
    const auto linea = [&](int hechos, int total, int contribuyente) {
        const QString texto = QStringLiteral("Contribuyente %1 (%2 de %3, quedan %4)")
                                  .arg(contribuyente)
                                  .arg(hechos + 1)
                                  .arg(total)
                                  .arg(total - hechos - 1);
        if (!terminal) {
            progreso << texto << "\n";
        } else {
            constexpr int kAncho = 30;
            // The bar fills by the taxpayers already done: 5 done of 20 gives 5*30/20 = 7 marks.
            // The trailing spaces cover whatever a longer earlier line left behind.
            const int lleno = total == 0 ? kAncho : hechos * kAncho / total;
            progreso << "\r[" << QString(lleno, u'#') << QString(kAncho - lleno, u' ') << "] "
                     << texto << "   ";
        }
        progreso.flush();
    };
    const std::vector<QuarterClose::Resultado> resultados =
        cierre.ejecuta(lista, linea, [] {
            platform::TerminationSignals::stopIfReceived();
            return true;
        });
    if (terminal)
        progreso << "\n";
    progreso.flush();
    salida << QuarterClose::tabla(resultados);
    // Already-filed rows count as presented. A model refused for lacking a design counts as an
    // error, so that alone makes the exit code 1.
    const auto fallos = std::count_if(resultados.begin(), resultados.end(),
                                      [](const QuarterClose::Resultado& r) { return !r.error.isEmpty(); });
    salida << QStringLiteral("%1 declaraciones de %2 contribuyentes: %3 presentadas, %4 con error\n")
                  .arg(resultados.size())
                  .arg(lista.size())
                  .arg(resultados.size() - size_t(fallos))
                  .arg(fallos);
    salida.flush();
    return fallos == 0 ? 0 : 1;
}
