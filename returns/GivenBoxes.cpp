/*
 * Parses a text of box amounts into the record fields and amounts a return should take. Each
 * non-blank line is split at its first "=", its box number is normalised and looked up in the
 * design, and its amount is parsed. The first line that fails throws, naming its 1-based line, so
 * no partial list is returned. A hash from box number to line catches a box given twice.
 */
#include "returns/GivenBoxes.h"

#include "returns/ReturnModel.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QHash>

#include <algorithm>

namespace returns {

namespace {

tributra::Error enLinea(int linea, const QString& que) {
    return tributra::Error(QStringLiteral("Línea %1 de las casillas: %2").arg(linea).arg(que));
}

// A computed box that has been typed over counts as not computed, so it may be given.
bool calculada(const Design& diseno, const QString& campo) {
    return std::any_of(diseno.calculadas.begin(), diseno.calculadas.end(),
                       [&](const ComputedBox& c) { return c.result == campo && !c.typedOver(); });
}

} // namespace

std::vector<GivenBox> givenBoxes(const ReturnModel& model, const Design& diseno,
                                 const QString& text) {
    std::vector<GivenBox> boxes;
    QHash<QString, int> dadas; // box number, its line
    int linea = 0;
    for (const QString& raw : text.split(u'\n')) {
        ++linea;
        const QString texto = raw.trimmed();
        if (texto.isEmpty())
            continue;
        const qsizetype igual = texto.indexOf(u'=');
        // A line with no "=", or one that starts with it, leaves the number empty, which then
        // fails as not a number.
        QString numero = igual > 0 ? texto.left(igual).trimmed() : QString();
        bool esNumero = false;
        numero.toInt(&esNumero);
        if (!esNumero)
            throw enLinea(linea, QStringLiteral("«%1» no es «casilla=importe»").arg(texto));
        // The agency numbers the boxes below ten with two digits: "7" is box 07.
        if (numero.size() == 1)
            numero.prepend(u'0');
        const layout::Row* row = diseno.casilla(numero);
        if (!row)
            throw enLinea(linea, QStringLiteral("el diseño %1 del modelo %2 no tiene la casilla %3")
                                     .arg(diseno.nombre, model.modelo, numero));
        const QString campo = QLatin1String(row->source);
        if (calculada(diseno, campo))
            throw enLinea(
                linea,
                QStringLiteral("la casilla %1 se calcula de las demás: no se da").arg(numero));
        // The check uses the padded number, so "7" on one line and "07" on another are the same
        // box.
        if (dadas.contains(numero))
            throw enLinea(linea, QStringLiteral("la casilla %1 ya se dio en la línea %2")
                                     .arg(numero)
                                     .arg(dadas.value(numero)));
        const QString importe = texto.mid(igual + 1).trimmed();
        try {
            boxes.push_back({campo, util::parseFloat(importe)});
        } catch (const tributra::Error&) {
            throw enLinea(linea, QStringLiteral("«%1» no es un importe").arg(importe));
        }
        // The box is recorded only once its amount has parsed.
        dadas.insert(numero, linea);
    }
    return boxes;
}

} // namespace returns
