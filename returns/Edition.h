#pragma once

#include <QString>

namespace returns {

// The one year the files of records (347, 349, 190, 180, 340) are stated for: their tables
// carry no year yet, so a return of another year is refused.
inline constexpr int kEjercicio = 2018;

// The refusal of a return of records of another year, in the words every model's is told
// (sinDiseno).
void compruebaEjercicioRegistros(const QString& modelo, int ejercicio);

} // namespace returns
