#pragma once

#include "returns/LayoutReader.h"
#include "returns/ReturnModels.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A file the system wrote, read back through the layout tables that wrote it, in the file's
// own order: its heading lines, its pages or records with their fields (a block read as the
// form it fits best), and what does not fit. The viewer shows it, the validator checks it.
// Any bytes are safe to give it.
struct ReadRow {
    LayoutField field;
    const layout::Table* block = nullptr; // the form a block's row was read as
    std::vector<LayoutField> inner;       // its fields, positions within the block
};

struct ReadPart {
    enum class Kind { Line, Section, Fault };
    Kind kind = Kind::Line;
    QString text;                         // a line's or a fault's
    const layout::Table* table = nullptr; // a section's page or record type
    qsizetype at = 0;                     // where the section starts in the file, from 0
    int record = 0;                       // a record file's record (or a fault's), from 1
    std::vector<ReadRow> rows = {};
};

struct FileReading {
    bool recognized = false;
    bool records = false; // one record a line, each ended by CR LF
    const ReturnModel* model = nullptr;
    const Design* design = nullptr; // of the model's, the one the file was read through
    const returns::RecordFile* recordFile = nullptr;
    // A cover file: the return of records whose cover it is.
    const returns::RecordFile* caratulaDe = nullptr;
    std::vector<ReadPart> parts = {};
};

FileReading readFile(const QByteArray& bytes);

// Characters as a line can show them: controls become "·".
QString shownText(QString text);
