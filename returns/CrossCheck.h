#pragma once

#include "returns/FileCheck.h"

#include <vector>

class TDMMain;

// What a return of the year must declare because the taxpayer's stored returns of the
// quarters declared it: the 390 what the 303s did, the 190 what the 111s did, the 180 what
// the 115s did. Nothing for another model, or when none of those quarters is stored.
std::vector<Contraste> contrastesDe(TDMMain& main, const QString& modelo, int contribuyente,
                                    int ejercicio);
