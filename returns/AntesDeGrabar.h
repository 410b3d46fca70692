#pragma once

#include "util/Win1252.h"

#include <QByteArray>

#include <functional>

// Shown a return's file as it would be written; false leaves it unwritten (the command
// line's --estricto refuses a file with errors this way).
using AntesDeGrabar = std::function<bool(const QByteArray& fichero)>;

// The module's file written when `antes` accepts what it composes.
template <class Module>
bool grabaSi(Module& dm, const AntesDeGrabar& antes) {
    return antes(util::toWin1252(dm.ComponeFichero())) && dm.GeneraFichero();
}
