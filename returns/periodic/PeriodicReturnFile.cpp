/*
 * Adapts a periodic return module to the one road that files returns with the agency. The module
 * is either borrowed from the window, which keeps it, or owned, when forFiling builds it for the
 * command line. Each filing goes through presenta, which hands this object and a FilingPolicy to
 * fileReturn; the overrides below answer what that road asks: the key and result for the history,
 * the bytes, the copy's name and the messages. ImprimeDeclaracion first files the print file, then
 * runs the agency's printing tool and reports from the files it leaves in the working directory.
 */
#include "returns/periodic/PeriodicReturnFile.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "platform/Program.h"
#include "platform/TerminationSignals.h"
#include "returns/AgencyFile.h"
#include "returns/Filing.h"
#include "returns/FilingPolicy.h"
#include "returns/GivenBoxes.h"
#include "returns/periodic/PeriodicReturn.h"

#include <QDir>

// owned_ is declared before module_, so it already holds the moved module when module_ is bound to
// it.
PeriodicReturnFile::PeriodicReturnFile(std::unique_ptr<PeriodicReturn> module)
    : owned_(std::move(module)), module_(*owned_) {}

PeriodicReturnFile::~PeriodicReturnFile() = default;

std::unique_ptr<ReturnFile> PeriodicReturnFile::forFiling(const ReturnModel& model, TDMMain& main,
                                                          int contribuyente, const QString& periodo,
                                                          bool captura, const Design* diseno,
                                                          const QString& casillas) {
    std::unique_ptr<PeriodicReturn> module = model.crea(main, diseno);
    module->setEntrePasos(&platform::TerminationSignals::stopIfReceived);
    module->DataModuleCreate();
    // The boxes given as text are parsed before any record is chosen, so every line is checked
    // before the record is touched.
    const std::vector<returns::GivenBox> dadas =
        returns::givenBoxes(model, module->diseno(), casillas);
    // Typed boxes are set only after the selection and capture, so a given box wins over what the
    // capture put in the same field.
    module->SeleccionaYCaptura(contribuyente, periodo, captura);
    // Each box as the window types it: what computes from it follows.
    for (const returns::GivenBox& dada : dadas)
        module->QMaestro.field(dada.campo).setAsFloat(dada.importe);
    if (!module->avisoCaptura().isEmpty())
        main.prompts().information(module->avisoCaptura());
    // Ownership passes to the file, whose module_ then refers to the owned module.
    return std::make_unique<PeriodicReturnFile>(std::move(module));
}

// Always true: a failed check surfaces as an error raised from prepara, not as false.
bool PeriodicReturnFile::prepare(bool store) {
    module_.prepara(store);
    return true;
}

history::Entrada PeriodicReturnFile::entradaHistorial() {
    history::Entrada entrada;
    entrada.contribuyente = module_.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).asInteger();
    entrada.modelo = module_.model().modelo;
    entrada.ejercicio = module_.ejercicio();
    // The record's period, or the year's code for a return without one, as the file's tags carry
    // it.
    entrada.periodo = module_.periodoFichero();
    entrada.clase = module_.clase();
    const PeriodicReturn::Resultado r = module_.resultado();
    entrada.casilla = r.casilla;
    entrada.importe = r.importe;
    return entrada;
}

QByteArray PeriodicReturnFile::compose() {
    // An empty given buffer counts as none given, and the file is then composed from the record on
    // screen.
    return compuesto_.isEmpty() ? module_.Fichero() : compuesto_;
}

QString PeriodicReturnFile::rutaImpresion() const {
    return QDir(module_.DMMain.DirectorioTrabajo()).filePath(module_.ficheroImpresion());
}

QString PeriodicReturnFile::nombreCopia() {
    // An empty name means a print file has no copy.
    return module_.impresion() ? QString() : nombre();
}

QString PeriodicReturnFile::nombre(const QString& antesDelPeriodo) {
    const ReturnModel& model = module_.model();
    // The taxpayer's identification the pages read is at hand.
    module_.xContribuyente.close();
    module_.xContribuyente.open();
    // For period "2T", an empty suffix and model "303", the text after antesDelPeriodo is
    // "2T.303"; a model with copiaAnual uses that text instead.
    return agency::nombreCopia(
        module_.xContribuyente.field(QStringLiteral("APELLIDOS")).asString(),
        antesDelPeriodo + (model.copiaAnual.isEmpty()
                               ? QStringLiteral("%1%2.%3").arg(module_.periodoFichero(),
                                                               model.sufijoPeriodo, model.modelo)
                               : model.copiaAnual));
}

void PeriodicReturnFile::offer() {
    if (module_.impresion())
        module_.CopiaFichero(module_.ficheroImpresion());
}

QString PeriodicReturnFile::writtenMessage(const Filing& filing) {
    if (!module_.impresion())
        return ReturnFile::writtenMessage(filing);
    // A borrowed module is the window's, which says nothing of a print file; an owned one is the
    // command line's, which is told where it went.
    if (!owned_)
        return {};
    return QStringLiteral("Fichero de impresión grabado en : ") +
           QDir::toNativeSeparators(filing.fichero()) + agency::ficheros(filing);
}

QString PeriodicReturnFile::writeError() const {
    return module_.model().errorFichero;
}

Filing PeriodicReturnFile::presenta(const FilingPolicy& policy) {
    return fileReturn(module_.DMMain, *this, policy);
}

bool PeriodicReturnFile::GeneraFichero() {
    return presenta(FilingPolicy::writes()).written();
}

// The record is chosen first because presenta files whatever record is on screen.
bool PeriodicReturnFile::GeneraFicheroDe(int contribuyente, const QString& periodo, bool captura) {
    module_.SeleccionaYCaptura(contribuyente, periodo, captura);
    return presenta({FilingPolicy::Decision::Write, FilingPolicy::Decision::Write, {}, {}, true})
        .written();
}

bool PeriodicReturnFile::ImprimeDeclaracion(const PeriodicReturn::PideCondiciones& condiciones) {
    const ReturnModel& model = module_.model();
    TDMMain& main = module_.DMMain;
    // Refused while the record is edited, and when the print file was not written; in both cases
    // the tool is not run.
    if (module_.QMaestro.editing() ||
        !presenta(
             {FilingPolicy::Decision::Write, FilingPolicy::Decision::Write, {}, {}, false, false})
             .written())
        return false;
    db::DataSet& agencia = module_.xAgencia;
    // Reopened so that it reads the agency of the record on screen; with no agency row the dialog
    // shows an empty name.
    agencia.close();
    agencia.open();
    const std::optional<bool> copia = condiciones(
        {QStringLiteral("Modelo %1").arg(model.modelo),
         agencia.isEmpty() ? QString() : agencia.field(QStringLiteral("NOMBRE")).asString(),
         module_.periodoListado(), module_.ejercicio()});
    // An answer of nothing is Cancel: the print file stays written but the tool is not run.
    if (!copia)
        return false;
    const QString pdf = QStringLiteral("mod%1.pdf").arg(model.modelo);
    // For model "111" this gives "/E:mod111.txt /P:mod111.pdf", with " /C:S " added when the
    // taxpayer's copy is wanted.
    QString argumentos = QStringLiteral("/E:%1 /P:%2").arg(module_.ficheroImpresion(), pdf);
    if (*copia)
        argumentos += QStringLiteral(" /C:S ");
    const QDir trabajo(main.DirectorioTrabajo());
    try {
        auto herramienta = main.EjecutaPrograma(QStringLiteral("mipf14pdf.bat"), argumentos);
        main.EsperaPrograma(*herramienta);
    } catch (const tributra::Error& e) {
        // The tool's error is raised again, naming the batch file's full path in the working
        // directory.
        throw tributra::Error(e.text(),
                              QStringLiteral("No se ha podido ejecutar %1")
                                  .arg(trabajo.filePath(QStringLiteral("mipf14pdf.bat"))));
    }
    framework::Prompts& prompts = main.prompts();
    // An error list wins over a PDF; with neither the user gets only a warning, and true is
    // returned whenever the tool ran.
    if (trabajo.exists(QStringLiteral("Errores.txt")))
        module_.MuestraErrores();
    else if (trabajo.exists(pdf))
        prompts.information(
            QStringLiteral("Declaración creada en el fichero %1 para su impresión\nY el fichero %2 "
                           "para presentación telemática")
                .arg(pdf, module_.ficheroImpresion()));
    else
        prompts.information(QStringLiteral("Posible fallo en la máquina virtual de Java"));
    return true;
}
