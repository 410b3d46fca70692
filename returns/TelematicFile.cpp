/*
 * Builds the one-line text of a periodic return: the opening tag, the AUX block written through
 * LayoutWriter, the pages joined with no separator, and the closing tag.
 */
#include "returns/TelematicFile.h"

#include "db/Value.h"
#include "returns/LayoutWriter.h"

namespace {

using enum layout::Kind;

const layout::Row kAux[] = {
    {1, 5, Const, "<AUX>"},
    {6, 70, Blanks},
    {76, 4, Text, "VERSION"},
    {80, 4, Blanks},
    {84, 9, Const, "B12312312"},
    {93, 213, Blanks},
    {306, 6, Const, "</AUX>"},
};

} // namespace

// The rows' widths add up to 5+70+4+4+9+213+6 = 311.
const layout::Table TelematicFile::kBloqueAux = {"bloque AUX", 311, kAux};

QString TelematicFile::text() const {
    const QString tag = etiqueta();
    return tag + bloqueAux() + paginas.join(QString()) + cierre(tag);
}

QString TelematicFile::cierre(const QString& etiqueta) {
    // For example, "<T1110…>" becomes "</T1110…>".
    return etiqueta.first(1) + u'/' + etiqueta.mid(1);
}

QString TelematicFile::etiqueta() const {
    // For example, model "111", year 2018, period "1T" and no suffix give "<T111020181T0000>".
    return QStringLiteral("<T") + modelo + u'0' + QString::number(ejercicio) + periodo +
           sufijoPeriodo + QStringLiteral("0000>");
}

QString TelematicFile::bloqueAux() const {
    // The lambda ignores the field name, so every Text row reads the version; kAux has only one
    // Text row.
    const LayoutWriter writer(modelo, [this](const QString&) { return db::Value(version); });
    return writer.write(kBloqueAux);
}
