#pragma once

#include <span>

class LayoutWriter;
class QString;

// A page or record of an agency file as its official table states it: rows of position,
// length, kind and source, in order. The writer fills a table (LayoutWriter), the viewer
// reads a written file back through the same table (readLayout).
namespace layout {

enum class Kind {
    Const,   // the source itself
    Text,    // a field, compacted, trimmed, blank-filled and cut (RellenaDerecha)
    Count,   // a field's digits, zero-filled on the left (CerosIzquierda)
    Amount,  // a field in cents, zero-filled, "N" below zero (ImporteN)
    Signed,  // a sign, " " or "N", then the field's absolute value in cents (ImporteSigno)
    Unsigned, // the field's absolute value in cents, zero-filled (ImporteSinSigno)
    Percent, // a rate in hundredths, as an amount (ImporteN); zeros while its base writes 0
    Date,    // a date field as yyyymmdd, blanks when null
    DateDMY, // a date field as ddmmyyyy, blanks when null
    Blanks,
    Zeros,
    Mark,    // "X" when a yes/no field holds 1, else a blank
    Nif,     // a tax number as stored, a shorter one zero-filled on the left; blanks when none
    Rule,    // what the row's function composes
};

struct Table;
struct Row;

// What composes a Rule row: it reads the record being written by name through `record`
// (LayoutWriter::value) and may write a block of it (LayoutWriter::write). A function that
// serves several rows takes what tells them apart from the row, usually its source.
using RuleFunction = QString (*)(const LayoutWriter& record, const Row& row);

struct Row {
    constexpr Row(int position, int length, Kind kind, const char* source = "",
                  const char* box = "", const char* base = "")
        : position(position), length(length), kind(kind), source(source), box(box), base(base) {}
    // A Rule row: the function that composes it and, for a block, its variants.
    constexpr Row(int position, int length, Kind kind, const char* source, RuleFunction rule,
                  std::span<const Table> variants = {})
        : position(position), length(length), kind(kind), source(source), rule(rule),
          variants(variants) {}

    int position;
    int length;
    Kind kind;
    const char* source = ""; // field or constant; a rule's name, which the viewer shows
    const char* box = "";    // the official box number, where the row is one
    const char* base = "";   // of a Percent: the amount the rate applies to
    RuleFunction rule = nullptr;
    // Of a Rule: the tables one of which it writes (a block that is there or a filler), so
    // that the viewer and the form can name what is inside.
    std::span<const Table> variants = {};
};

struct Table {
    const char* name; // "página 1", "registro de tipo 1"
    int length;
    std::span<const Row> rows;
};

// A total of a file's declarant record and what it adds up: the records of one type (the
// index of its table among the file's; -1 for every record after the declarant's), their
// number when `sum` is empty, else their field `sum`.
struct Total {
    const char* field;
    int type;
    const char* sum = "";
};

} // namespace layout
