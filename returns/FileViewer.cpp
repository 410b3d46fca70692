/*
 * Turns a FileReading into the text lines of a FileView. Heading lines are copied as read. Each
 * section becomes a heading with its file positions, then one line per field. Each fault becomes a
 * flagged line and is also counted. viewFile reads the bytes and hands the reading to a fresh
 * Viewer, which appends everything to the one FileView it returns.
 */
#include "returns/FileViewer.h"

#include "returns/FileReading.h"

namespace {

// The kinds whose content means something else than it reads: a figure, a date, a mark.
bool readBack(layout::Kind kind) {
    using layout::Kind;
    // For these kinds, the field line shows the read value after the raw content, when the reading
    // gave one.
    return kind == Kind::Count || kind == Kind::Amount || kind == Kind::Signed ||
           kind == Kind::Unsigned || kind == Kind::Percent || kind == Kind::Date ||
           kind == Kind::DateDMY || kind == Kind::Mark;
}

// Positions are 1-based and inclusive: a row at position 5 with length 3 and offset 0 gives "5-7";
// with an offset of 100 it gives "105-107".
QString span(const layout::Row& row, int offset) {
    return QStringLiteral("%1-%2")
        .arg(offset + row.position)
        .arg(offset + row.position + row.length - 1);
}

// The reading laid out a line a field, the faults flagged where they stand.
class Viewer {
public:
    // Parts are laid out in the reading's order, so faults appear where they were found among the
    // lines and sections.
    FileView view(const FileReading& reading) {
        view_.recognized = reading.recognized;
        view_.records = reading.records;
        for (const ReadPart& part : reading.parts) {
            switch (part.kind) {
            case ReadPart::Kind::Line:
                view_.lines << part.text;
                break;
            case ReadPart::Kind::Fault:
                fault(part.text);
                break;
            case ReadPart::Kind::Section:
                section(part);
                break;
            }
        }
        return view_;
    }

private:
    void section(const ReadPart& part) {
        const layout::Table& table = *part.table;
        // The range runs from at + 1 to at + length because at counts from 0: a 500-character page
        // at 0 shows positions 1-500.
        view_.lines << QString()
                    << QStringLiteral("%1: posiciones %2-%3 del fichero, %4 caracteres")
                           .arg(QString::fromUtf8(table.name))
                           .arg(part.at + 1)
                           .arg(part.at + table.length)
                           .arg(table.length)
                    << QStringLiteral("  posición long. casilla campo                  contenido");
        for (const ReadRow& row : part.rows) {
            if (!row.block) {
                field(row.field, 0);
                continue;
            }
            view_.lines << QStringLiteral("  %1 %2 %3")
                               .arg(span(*row.field.row, 0), 8)
                               .arg(row.field.row->length, 5)
                               .arg(QString::fromUtf8(row.block->name));
            // Inner fields count from the block's own start, so the offset is the block row's
            // position less one: a block at 101 shifts an inner field at 3 to 103.
            for (const LayoutField& f : row.inner)
                field(f, row.field.row->position - 1);
        }
    }

    // `offset`: where the field's table starts inside its page, for a block within one.
    void field(const LayoutField& f, int offset) {
        const layout::Row& row = *f.row;
        const bool filler = row.kind == layout::Kind::Blanks || row.kind == layout::Kind::Zeros;
        QString shown = QStringLiteral("«%1»").arg(f.content);
        // A filler with a fault still shows its actual content, so the characters that broke it
        // can be seen.
        if (filler && f.fault.isEmpty())
            shown = row.kind == layout::Kind::Blanks ? QStringLiteral("(blancos)")
                                                     : QStringLiteral("(ceros)");
        else if (readBack(row.kind) && !f.value.isEmpty())
            shown += QStringLiteral("  ") + f.value;
        const QString source =
            row.kind == layout::Kind::Const || filler ? QString() : QString::fromUtf8(row.source);
        view_.lines << QStringLiteral("  %1 %2 %3 %4 %5")
                           .arg(span(row, offset), 8)
                           .arg(row.length, 5)
                           .arg(QString::fromUtf8(row.box), -7)
                           .arg(source, -22)
                           .arg(shown);
        // The fault names the field's first position within the page, block offset included.
        if (!f.fault.isEmpty())
            fault(QStringLiteral("posición %1: %2").arg(offset + row.position).arg(f.fault));
    }

    void fault(const QString& text) {
        view_.lines << QStringLiteral("  ** ") + text;
        ++view_.faults;
    }

    FileView view_;
};

} // namespace

FileView viewFile(const QByteArray& bytes) {
    return Viewer().view(readFile(bytes));
}
