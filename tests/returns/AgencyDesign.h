#pragma once

// The agency's record design of a model as published (designs/303-2019.txt...): its sheets
// ("00" the frame, "01" to "05" the pages, "DID" the bank page), each a list of fields
// "No<TAB>Pos<TAB>Len<TAB>Type<TAB>[Com<TAB>]Description<TAB>Validation<TAB>Content". The
// files' tests read positions from here, never from the writer's tables.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

struct AgencyField {
    int position;
    int length;
    QString type;        // "An", "Num", "N", "A"
    QString description; // ends with the box number in brackets, "... Cuota [03]"
    QString content;     // "Constante \"303\"", "15 enteros y 2 decimales"...

    std::optional<QString> box() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\[(\\d+)\\]\\s*\\.?\\s*$")).match(description);
        return m.hasMatch() ? std::optional(m.captured(1)) : std::nullopt;
    }
    std::optional<QString> constant() const {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Constante \"([^\"]*)\"")).match(content);
        return m.hasMatch() ? std::optional(m.captured(1)) : std::nullopt;
    }
    bool reserved() const { return description.startsWith(u"Reservado"); }
};

struct AgencySheet {
    int length = 0;
    std::vector<AgencyField> fields;
};

// The sheets of `file` (in the tests' designs folder) by their code: "01", "DID".
inline std::map<QString, AgencySheet> agencyDesign(const char* file) {
    QFile f(QStringLiteral(AGENCY_DESIGNS "/") + QLatin1String(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    std::map<QString, AgencySheet> sheets;
    AgencySheet* sheet = nullptr;
    const QRegularExpression heading(
        QStringLiteral("^## (\\w+?)_DP303(\\w+)\\.tsv: \\d+ fields, record length (\\d+)"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (const QRegularExpressionMatch m = heading.match(line); m.hasMatch()) {
            const QString code = m.captured(2) == u"DID" ? QStringLiteral("DID") : m.captured(1);
            sheet = &sheets[code];
            sheet->length = m.captured(3).toInt();
            continue;
        }
        if (line.startsWith(u"###"))
            sheet = nullptr;
        const QStringList cells = line.split(u'\t');
        if (!sheet || cells.size() < 5 || cells[0].toInt() <= 0)
            continue;
        // A few sheets carry a one-letter column ("C" or blank) before the description.
        const int d = cells.size() >= 8 && cells[4].size() <= 1 ? 5 : 4;
        sheet->fields.push_back(
            {cells[1].toInt(), cells[2].toInt(), cells[3], cells.value(d), cells.last()});
    }
    return sheets;
}
