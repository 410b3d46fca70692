/*
 * The "deposito" command line. parse reads the taxpayer number, an optional folder and two flags.
 * run checks the deposit folder and, with --captura, creates and captures the balance sheet and
 * the profit and loss statement. It then writes the deposit file. A tributra::Error is shown
 * through the prompts and gives exit code 1; success gives 0.
 */
#include "accounts/DepositCommand.h"

#include "accounts/TDMBalance.h"
#include "accounts/TDMDepositoXML.h"
#include "accounts/TDMPyG.h"
#include "config/NothingCaptured.h"
#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "util/CommandOptions.h"
#include "util/Error.h"

#include <QCommandLineParser>
#include <QDir>

DepositCommand DepositCommand::parse(const QStringList& arguments) {
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption carpeta(QStringLiteral("carpeta"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption captura(QStringLiteral("captura"));
    const QCommandLineOption reemplaza(QStringLiteral("reemplaza"));
    QCommandLineParser parser;
    parser.addOptions({contribuyente, carpeta, captura, reemplaza});
    tributra::parseCommandOptions(parser, QStringLiteral("deposito"), arguments);
    DepositCommand command;
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    // An empty value keeps main.DirectorioDeposito as it is.
    command.carpeta = parser.value(carpeta);
    command.captura = parser.isSet(captura);
    // With --reemplaza, an existing deposit file is overwritten without asking.
    command.reemplaza = parser.isSet(reemplaza);
    return command;
}

QString DepositCommand::usage() {
    return QStringLiteral(
        "tributra deposito --contribuyente NUMERO [--carpeta DIR] [--captura] [--reemplaza]");
}

namespace {

// The statement of the taxpayer, started when missing, captured from its books.
void captura(AnnualStatement& estado, int contribuyente) {
    // The module is created and set to the taxpayer. A missing row is appended and posted, and
    // onNewRecord stamps it with the taxpayer, so the capture has a row even when capturaCreaFila
    // is false.
    estado.DataModuleCreate();
    estado.FijaEmpresa(contribuyente);
    if (estado.QMaestro.isEmpty()) {
        estado.QMaestro.append();
        estado.QMaestro.post();
    }
    if (!estado.CapturaContabilidad())
        throw nothingCaptured(contribuyente);
}

} // namespace

int DepositCommand::run(TDMMain& main) const {
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    framework::Prompts& prompts = main.prompts();
    try {
        // The folder is made absolute before TDMDepositoXML checks it.
        if (!carpeta.isEmpty())
            main.DirectorioDeposito = QDir(carpeta).absolutePath();
        TDMDepositoXML deposito(main);
        if (!deposito.CompruebaDirectorio()) // before a capture that would go nowhere
            return 1;
        if (captura) {
            // The balance sheet is captured before the profit and loss. An error in either one
            // skips the deposit file.
            TDMBalance balance(main);
            ::captura(balance, contribuyente);
            TDMPyG pyg(main);
            ::captura(pyg, contribuyente);
        }
        if (!deposito.GeneraDeposito(contribuyente, reemplaza))
            return 1;
        prompts.information(deposito.creado());
        return 0;
    } catch (const tributra::Error& e) {
        prompts.error(e.message());
    }
    return 1;
}
