/*
 * The "historial" command: parse reads a taxpayer, an optional model and an optional year from the
 * arguments, and run prints that taxpayer's history rows as a fixed-width table, in the order
 * history::lista returns them. Output goes to standard output or to any stream the caller passes.
 * A row that has a cover gets a second line under it with the cover's SHA-256 and path.
 */
#include "returns/HistoryCommand.h"

#include "config/TDMMain.h"
#include "returns/History.h"
#include "returns/Years.h"
#include "util/CommandOptions.h"
#include "util/UsageError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

HistoryCommand HistoryCommand::parse(const QStringList& arguments) {
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption modelo(QStringLiteral("modelo"), QString(), QStringLiteral("MODELO"));
    const QCommandLineOption ejercicio = returns::yearOption();
    QCommandLineParser parser;
    parser.addOptions({contribuyente, modelo, ejercicio});
    tributra::parseCommandOptions(parser, QStringLiteral("historial"), arguments);
    HistoryCommand command;
    // --contribuyente must be given and is read as a number; --modelo and --ejercicio may be left
    // out.
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    command.modelo = parser.value(modelo);
    // A year left out becomes 0, which lista takes as every year, just as an empty model means
    // every model.
    command.ejercicio = returns::givenYear(parser, ejercicio).value_or(0);
    return command;
}

QString HistoryCommand::usage() {
    return QStringLiteral(
        "tributra historial --contribuyente NUMERO [--modelo MODELO] [--ejercicio AAAA]");
}

int HistoryCommand::run(TDMMain& main) const {
    QTextStream salida(stdout);
    // Sends the output to standard output through the overload below, which takes any stream.
    return run(main, salida);
}

int HistoryCommand::run(TDMMain& main, QTextStream& salida) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    const auto filas = history::lista(main.Database, contribuyente, modelo, ejercicio);
    // An empty result is not an error: the command says there is nothing and still returns 0.
    if (filas.empty()) {
        salida << QStringLiteral("Ningún fichero grabado para el contribuyente %1\n")
                      .arg(contribuyente);
        return 0;
    }
    // A negative width pads on the right and a positive one on the left, so Resultado and Bytes
    // line up on their right edge. The header uses the same widths as the rows, so its titles
    // stand over their columns.
    salida << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n")
                  .arg(QStringLiteral("Grabado"), -19)
                  .arg(QStringLiteral("Mod."), -4)
                  .arg(QStringLiteral("Ej."), -4)
                  .arg(QStringLiteral("Per."), -4)
                  .arg(QStringLiteral("Clase"), -24)
                  .arg(QStringLiteral("Resultado"), 22)
                  .arg(QStringLiteral("Bytes"), 7)
                  .arg(QStringLiteral("SHA-256"), -64)
                  .arg(QStringLiteral("Fichero"));
    for (const history::Entrada& e : filas) {
        salida << QStringLiteral("%1  %2  %3  %4  %5  %6  %7  %8  %9\n")
                      .arg(e.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), -19)
                      .arg(e.modelo, -4)
                      .arg(e.ejercicio, -4)
                      .arg(e.periodo, -4)
                      .arg(history::clase(e), -24)
                      .arg(history::resultado(e), 22)
                      .arg(e.bytes, 7)
                      .arg(e.sha256, -64)
                      .arg(QDir::toNativeSeparators(e.fichero));
        // The cover written with the records, under them.
        if (!e.caratula.isEmpty())
            salida << QStringLiteral("%1  %2  %3\n")
                          .arg(QStringLiteral("carátula"), 98)
                          .arg(e.sha256Caratula, -64)
                          .arg(QDir::toNativeSeparators(e.caratula));
    }
    return 0;
}
