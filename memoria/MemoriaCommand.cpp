/*
 * Runs a taxpayer's notes from the command line. parse reads the required memoria and taxpayer
 * numbers and the optional --cabeceras and --pdf options. run builds a TDMMemorias for the
 * taxpayer and recalculates the formulas through a callback that never asks for an amount. It then
 * composes the chapters into a file and, when a PDF is requested, prints that file to it. The
 * result, or any tributra::Error, is reported through the main module's prompts, and the exit code
 * is 0 or 1.
 */
#include "memoria/MemoriaCommand.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "memoria/ObtenMemoria.h"
#include "memoria/TDMMemorias.h"
#include "richtext/Rtf.h"
#include "util/CommandOptions.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The composed notes on A4 pages, as the print dialog's PDF printer would print them.
void imprime(const QString& rtf, const QString& pdf) {
    // The RTF written by ComponMemoria is read back whole into a QTextDocument.
    QFile f(rtf);
    if (!f.open(QIODevice::ReadOnly))
        throw tributra::Error(QStringLiteral("No se puede abrir %1").arg(rtf), f.errorString());
    QTextDocument memoria;
    (void)richtext::readRtf(f.readAll(), memoria);
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The margins are 20 mm on every side of the A4 page.
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(QFileInfo(rtf).fileName());
    writer.setCreator(QStringLiteral("Tributra"));
    memoria.print(&writer);
    // The writer reports no error on its own, so a missing or empty PDF file afterwards is treated
    // as the failure.
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        throw tributra::Error(QStringLiteral("No se puede escribir %1").arg(pdf));
}

// Nobody is there to type a manual formula's amount: it keeps the stored one, and the
// formula is named in `guardadas` for the adviser to check.
TDMMemorias::PideImporte sinPreguntar(TDMMemorias& dm, QStringList& guardadas) {
    // The lambda holds references to dm and guardadas, so it must not be called after either one
    // is gone. In run, both live inside the same try block as the call.
    return [&dm, &guardadas](double guardado) -> std::optional<double> {
        guardadas << QStringLiteral("Capítulo %1, formula %2: %3")
                         .arg(TDMMemorias::NumeroYTitulo(dm.QCapitulos, QStringLiteral("CAPITULO"))
                                  .simplified(),
                              TDMMemorias::NumeroYTitulo(dm.QFormulas, QStringLiteral("FORMULA"))
                                  .simplified(),
                              util::formatFloat(QStringLiteral("#,###,###,##0.00"), guardado));
        // Returning nullopt makes EvaluaFormula keep the stored amount through value_or.
        return std::nullopt;
    };
}

} // namespace

MemoriaCommand MemoriaCommand::parse(const QStringList& arguments) {
    const QCommandLineOption memoria(QStringLiteral("memoria"), QString(),
                                     QStringLiteral("NUMERO"));
    const QCommandLineOption contribuyente(QStringLiteral("contribuyente"), QString(),
                                           QStringLiteral("NUMERO"));
    const QCommandLineOption cabeceras(QStringLiteral("cabeceras"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FICHERO"));
    QCommandLineParser parser;
    parser.addOptions({memoria, contribuyente, cabeceras, pdf});
    tributra::parseCommandOptions(parser, QStringLiteral("memoria"), arguments);
    MemoriaCommand command;
    // requiredNumber is used for both --memoria and --contribuyente.
    command.memoria = tributra::requiredNumber(parser, memoria, QStringLiteral("memoria"));
    command.contribuyente =
        tributra::requiredNumber(parser, contribuyente, QStringLiteral("contribuyente"));
    command.cabeceras = parser.isSet(cabeceras);
    if (parser.isSet(pdf))
        command.pdf = QDir::current().absoluteFilePath(parser.value(pdf));
    return command;
}

QString MemoriaCommand::usage() {
    return QStringLiteral(
        "tributra memoria --memoria NUMERO --contribuyente NUMERO [--cabeceras] [--pdf FICHERO]");
}

int MemoriaCommand::run(TDMMain& main) const {
    // Returns 1 at once when the main module is terminating, without building the memorias module.
    if (main.terminating()) // the database did not open: the user was told
        return 1;
    framework::Prompts& prompts = main.prompts();
    try {
        TDMMemorias dm(main);
        // The module is created and told the taxpayer before any calculation, since the
        // calculation opens that taxpayer's books.
        dm.DataModuleCreate();
        dm.setContribuyente(contribuyente);
        QStringList guardadas;
        // Without a window nobody would notice another taxpayer's figures in the notes.
        if (!RecalculaMemoria(dm, memoria, sinPreguntar(dm, guardadas)))
            throw tributra::Error(
                QStringLiteral(
                    "No se ha calculado la memoria: el contribuyente %1 no tiene fichero "
                    "enlace contable o no se ha podido abrir")
                    .arg(contribuyente));
        const QString fichero = ComponMemoria(dm, memoria, cabeceras);
        QString hecho =
            QStringLiteral("Memoria compuesta en %1").arg(QDir::toNativeSeparators(fichero));
        if (!pdf.isEmpty()) {
            // The PDF is printed from the composed file on disk, not from the documents in memory.
            imprime(fichero, pdf);
            hecho += QStringLiteral("\nImpresa en %1").arg(QDir::toNativeSeparators(pdf));
        }
        // Lists every manual formula that kept its stored amount, so the adviser can check each
        // one.
        if (!guardadas.isEmpty())
            hecho +=
                QStringLiteral("\nFormulas manuales con su importe guardado, sin preguntar:\n") +
                guardadas.join(u'\n');
        prompts.information(hecho);
        return 0;
    } catch (const tributra::Error& e) {
        // Any tributra::Error thrown while computing, composing or printing ends up here and makes
        // the run return 1.
        prompts.error(e.message());
    }
    return 1;
}
