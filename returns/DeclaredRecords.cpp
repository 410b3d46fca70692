/*
 * Composes the return's file in memory and reads it back through its record tables. The result is
 * each declarant and detail record as a map of field name to shown value, keeping the file's
 * order, together with the history entry. Nothing is written to disk, and errors are raised as
 * tributra::Error.
 */
#include "returns/DeclaredRecords.h"

#include "returns/FileReading.h"
#include "returns/ReturnFile.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QScopeGuard>

namespace returns {

namespace {

// An amount as a list shows it, without the unit the viewer adds.
QString valor(const LayoutField& f) {
    switch (f.row->kind) {
    case layout::Kind::Amount:
    case layout::Kind::Signed:
    case layout::Kind::Unsigned:
        // Amounts are read from the file's digits into cents and formatted. Content that cannot be
        // read gives an empty value.
        if (const auto cents = amountCents(f.content))
            return util::formatAmount(double(*cents) / 100.0);
        return {};
    default:
        return f.value;
    }
}

} // namespace

DeclaredRecords declaredRecords(ReturnFile& declaracion) {
    // The return must be prepared, and so stored, before its file can be composed.
    if (!declaracion.prepare(true))
        throw tributra::Error(QStringLiteral("Guarde la declaración antes de pedir su borrador"));
    DeclaredRecords d;
    d.entrada = declaracion.entradaHistorial();
    QByteArray bytes;
    {
        // `abandoned` runs whether `compose` returns or throws.
        const auto suelta = qScopeGuard([&] { declaracion.abandoned(); });
        bytes = declaracion.compose();
    }
    const FileReading lectura = readFile(bytes);
    if (!lectura.recordFile)
        throw tributra::Error(
            QStringLiteral("El modelo %1 no se escribe en registros").arg(d.entrada.modelo));
    d.fichero = lectura.recordFile;
    const auto tablas = d.fichero->registros;
    for (const ReadPart& parte : lectura.parts) {
        if (parte.kind != ReadPart::Kind::Section)
            continue;
        // A section's type is its table's index in the file's tables. Sections from any other
        // table are skipped.
        const auto tipo = parte.table - tablas.data();
        if (tipo < 0 || tipo >= qsizetype(tablas.size()))
            continue;
        DeclaredRecord r;
        r.tipo = int(tipo);
        for (const ReadRow& fila : parte.rows) {
            r.campos.insert(QString::fromUtf8(fila.field.row->source), valor(fila.field));
            for (const LayoutField& dentro : fila.inner)
                r.campos.insert(QString::fromUtf8(dentro.row->source), valor(dentro));
        }
        d.registros.push_back(std::move(r));
    }
    // The first record kept must be of type 0, the declarant's, because `declarante()` reads
    // `front()`.
    if (d.registros.empty() || d.registros.front().tipo != 0)
        throw tributra::Error(QStringLiteral("El fichero del modelo %1 no empieza por el registro "
                                             "de declarante")
                                  .arg(d.entrada.modelo));
    return d;
}

} // namespace returns
