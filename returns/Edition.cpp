/*
 * Refuses any record-file return whose year is not `kEjercicio`, using `sinDiseno`'s wording.
 */
#include "returns/Edition.h"

#include "returns/Design.h"
#include "util/Error.h"

namespace returns {

void compruebaEjercicioRegistros(const QString& modelo, int ejercicio) {
    if (ejercicio != kEjercicio)
        throw tributra::Error(sinDiseno(modelo, ejercicio, ejercicio < kEjercicio, kEjercicio));
}

} // namespace returns
