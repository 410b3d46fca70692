#include "returns/periodic/PeriodicReturnFile.h"

#include "config/TDMMain.h"
#include "framework/Prompts.h"
#include "platform/TerminationSignals.h"
#include "returns/AgencyFile.h"
#include "returns/periodic/PeriodicReturn.h"
#include "util/Win1252.h"

#include <QDir>

PeriodicReturnFile::PeriodicReturnFile(std::unique_ptr<PeriodicReturn> module)
    : owned_(std::move(module)), module_(*owned_) {}

PeriodicReturnFile::~PeriodicReturnFile() = default;

std::unique_ptr<ReturnFile> PeriodicReturnFile::forFiling(const ReturnModel& model, TDMMain& main,
                                                          int contribuyente, const QString& periodo,
                                                          bool captura) {
    std::unique_ptr<PeriodicReturn> module = model.crea(main);
    module->setEntrePasos(&platform::TerminationSignals::stopIfReceived);
    module->DataModuleCreate();
    module->SeleccionaYCaptura(contribuyente, periodo, captura);
    if (!module->avisoCaptura().isEmpty())
        main.prompts().information(module->avisoCaptura());
    return std::make_unique<PeriodicReturnFile>(std::move(module));
}

bool PeriodicReturnFile::prepare(bool store) {
    module_.prepara(store);
    return true;
}

history::Entrada PeriodicReturnFile::entradaHistorial() {
    history::Entrada entrada;
    entrada.contribuyente = module_.QMaestro.field(QStringLiteral("CONTRIBUYENTE")).asInteger();
    entrada.modelo = module_.model().modelo;
    entrada.ejercicio = PeriodicReturn::kEjercicio;
    entrada.periodo = module_.periodoFichero();
    entrada.clase = module_.clase();
    const PeriodicReturn::Resultado r = module_.resultado();
    entrada.casilla = r.casilla;
    entrada.importe = r.importe;
    return entrada;
}

QByteArray PeriodicReturnFile::compose() {
    return util::toWin1252(module_.ComponeFichero()) + "\r\n";
}

QString PeriodicReturnFile::rutaImpresion() const {
    return QDir(module_.DMMain.DirectorioTrabajo()).filePath(module_.ficheroImpresion());
}

QString PeriodicReturnFile::nombreCopia() {
    const ReturnModel& model = module_.model();
    if (module_.impresion())
        return {};
    // The taxpayer's identification the pages read is at hand.
    module_.xContribuyente.close();
    module_.xContribuyente.open();
    return agency::nombreCopia(
        module_.xContribuyente.field(QStringLiteral("APELLIDOS")).asString(),
        model.copiaAnual.isEmpty() ? QStringLiteral("%1%2.%3").arg(module_.periodoFichero(),
                                                                  model.sufijoPeriodo, model.modelo)
                                   : model.copiaAnual);
}

void PeriodicReturnFile::offer() {
    if (module_.impresion())
        module_.CopiaFichero(module_.ficheroImpresion());
}

QString PeriodicReturnFile::writtenMessage(const QString& ruta, const FileCheck& check) {
    if (!module_.impresion())
        return agency::grabada(ruta, check);
    if (!owned_)
        return {};
    return QStringLiteral("Fichero de impresión grabado en : ") + QDir::toNativeSeparators(ruta);
}

QString PeriodicReturnFile::writeError() const {
    return module_.model().errorFichero;
}
