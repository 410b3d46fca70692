#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>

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

// What the agency's design asks of a field beyond its kind, stated beside its row and read
// by the check of every file (checkFile). A condition names fields of the same record (or
// page file) with "+" between them and the values their contents, joined, begin with, with
// "|" between them.
struct Checks {
    bool required = false;     // "OBLIGATORIO": never blank
    const char* listed = "";   // the values the design lists, "|" between them: "C|T"
    bool taxNumber = false;    // a Spanish tax number ("Cualquier NIF válido")
    bool notNegative = false;  // an amount the design wants positive
    const char* together = ""; // a field given with this one: both hold something or neither
    const char* excludes = ""; // a field that holds nothing while this one holds something
    // Filled only when, or required when, `fields` hold one of `values`.
    const char* fields = "";
    const char* values = "";
    bool onlyWhen = false; // else required when
    const char* why = "";  // the agency's reason, for the finding
};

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
    Checks checks = {};

    // The row with one more of its design's demands: `{9, 9, Nif, "NIF"}.required()`.
    constexpr Row required() const {
        Row r = *this;
        r.checks.required = true;
        return r;
    }
    constexpr Row oneOf(const char* values) const {
        Row r = *this;
        r.checks.listed = values;
        return r;
    }
    constexpr Row taxNumber() const {
        Row r = *this;
        r.checks.taxNumber = true;
        return r;
    }
    constexpr Row notNegative(const char* why) const {
        Row r = *this;
        r.checks.notNegative = true;
        r.checks.why = why;
        return r;
    }
    constexpr Row together(const char* field) const {
        Row r = *this;
        r.checks.together = field;
        return r;
    }
    constexpr Row excludes(const char* field) const {
        Row r = *this;
        r.checks.excludes = field;
        return r;
    }
    constexpr Row requiredWhen(const char* fields, const char* values, const char* why) const {
        Row r = *this;
        r.checks.fields = fields;
        r.checks.values = values;
        r.checks.why = why;
        return r;
    }
    constexpr Row onlyWhen(const char* fields, const char* values, const char* why) const {
        Row r = requiredWhen(fields, values, why);
        r.checks.onlyWhen = true;
        return r;
    }
};

struct Table {
    const char* name; // "página 1", "registro de tipo 1"
    int length;
    std::span<const Row> rows;
};

// The rows of a page that designs share but for its end: `join(kComunes, kCierre2019)`.
template <std::size_t N, std::size_t M>
constexpr std::array<Row, N + M> join(const Row (&primeras)[N], const Row (&ultimas)[M]) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Row, N + M>{(I < N ? primeras[I] : ultimas[I - N])...};
    }
    (std::make_index_sequence<N + M>{});
}

// A total of a file's declarant record and what it adds up: the records of one type (the
// index of its table among the file's; -1 for every record after the declarant's), their
// number when `sum` is empty, else their field `sum`.
struct Total {
    const char* field;
    int type;
    const char* sum = "";
};

} // namespace layout
