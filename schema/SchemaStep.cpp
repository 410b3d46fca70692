/*
 * Loads each .sql script of a folder as a SchemaStep. Its number comes from the leading digits of
 * the file name, its text is decoded from Windows-1252, and its checksum is a SHA-256 of the raw
 * bytes. Steps are ordered by number. A name without leading digits, or two scripts sharing a
 * number, stops the load with db::Error.
 */
#include "schema/SchemaStep.h"

#include "db/Error.h"
#include "schema/ScriptDatabase.h"
#include "util/Win1252.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace schema {
namespace {

int leadingNumber(const QString& name) {
    static const QRegularExpression digits(QStringLiteral("^(\\d+)"));
    const auto m = digits.match(name);
    if (!m.hasMatch())
        throw db::Error(QStringLiteral("El guion %1 no empieza por su número de paso").arg(name));
    // "012_tablas.sql" gives 12; toInt drops the leading zeros, so 012 and 12 clash in the
    // duplicate check.
    return m.captured(1).toInt();
}

} // namespace

std::vector<SchemaStep> stepsIn(const QString& folder) {
    std::vector<SchemaStep> steps;
    for (const QString& name : scriptsIn(folder)) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("No se puede leer el guion %1").arg(name));
        const QByteArray bytes = file.readAll();
        // The checksum is taken over the bytes before decoding, so re-encoding a file changes it
        // even when the text reads the same.
        steps.push_back({leadingNumber(name), name, util::fromWin1252(bytes),
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()});
    }
    // scriptsIn returns name order, which puts "10_" before "9_"; sorting by number sets the real
    // order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const SchemaStep& a, const SchemaStep& b) { return a.number < b.number; });
    // Equal numbers are adjacent after sorting, so one pass finds every duplicate.
    for (size_t k = 1; k < steps.size(); ++k)
        if (steps[k].number == steps[k - 1].number)
            throw db::Error(QStringLiteral("Los guiones %1 y %2 tienen el mismo número de paso")
                                .arg(steps[k - 1].name, steps[k].name));
    return steps;
}

} // namespace schema
