#pragma once

#include "returns/Historial.h"
#include "util/Win1252.h"

#include <QByteArray>

#include <functional>

// Shown a return's file as it would be written, and its row of the history; false leaves
// it unwritten (the command line refuses this way a file with errors under --estricto, or
// one that would replace an earlier file without --reemplaza).
using AntesDeGrabar =
    std::function<bool(const QByteArray& fichero, const historial::Entrada& entrada)>;

// The module's file written when `antes` accepts what it composes.
template <class Module>
bool grabaSi(Module& dm, const AntesDeGrabar& antes) {
    return antes(util::toWin1252(dm.ComponeFichero()), dm.entradaHistorial()) &&
           dm.GeneraFichero();
}
