/*
 * Turns a return's design into its text. LayoutWriter writes each page from the named values, and
 * each page is checked against its table's length. The pages are then either joined as one printed
 * record or put inside a telematic file. A layout error or a wrong length becomes a
 * tributra::Error that names the page.
 */
#include "returns/periodic/ReturnComposer.h"

#include "db/Value.h"
#include "returns/ReturnModel.h"
#include "returns/TelematicFile.h"
#include "util/Error.h"

namespace returns {

QString composePage(const ReturnModel& model, const layout::Table& pagina,
                    const LayoutWriter::Fields& valor, TDMBase* module) {
    const QString longitud =
        QStringLiteral(" Longitud de la %1 incorrecta").arg(QString::fromUtf8(pagina.name));
    try {
        const QString texto = LayoutWriter(model.modelo, valor, module).write(pagina);
        // A page whose text is shorter or longer than the table says is rejected, so every later
        // page keeps its fixed positions.
        if (texto.size() != pagina.length)
            throw tributra::Error(longitud);
        return texto;
    } catch (const LayoutError& e) {
        throw tributra::Error(longitud, e.text());
    }
}

QString composeReturn(const ReturnModel& model, const Design& diseno, const QString& periodo,
                      const LayoutWriter::Fields& valor, TDMBase* module) {
    // A printed return is the pages joined in order with nothing around them; only the telematic
    // branch reads EJERCICIO and the period.
    if (model.presentacion == ReturnModel::Presentacion::Impresion) {
        QString registro;
        for (const layout::Table& pagina : diseno.paginas)
            registro += composePage(model, pagina, valor, module);
        return registro;
    }
    TelematicFile file{model.modelo,   valor(QStringLiteral("EJERCICIO")).asInteger(),
                       periodo,        model.sufijoPeriodo,
                       diseno.version, {}};
    for (const layout::Table& pagina : diseno.paginas)
        file.paginas << composePage(model, pagina, valor, module);
    return file.text();
}

} // namespace returns
