#include "returns/Edition.h"

#include "util/Error.h"

namespace returns {

void compruebaEjercicioRegistros(const QString& modelo, int ejercicio) {
    if (ejercicio != kEjercicio)
        throw tributra::Error(QStringLiteral("El modelo %1 no tiene diseño para el ejercicio %2: "
                                             "el último que Tributra conoce es el de %3")
                                  .arg(modelo)
                                  .arg(ejercicio)
                                  .arg(kEjercicio));
}

} // namespace returns
