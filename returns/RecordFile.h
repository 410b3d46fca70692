#pragma once

#include "returns/LayoutTable.h"
#include "returns/Periods.h"
#include "returns/ReturnModel.h"

#include <QString>

#include <memory>
#include <span>

class ReturnFile;
class TDMMain;

namespace returns {

// What the check does with a field of a record file beyond what its name says: a member
// state's code.
struct FieldCheck {
    enum class Rule { MemberState };
    const char* campo;
    Rule rule;
};

// A list of the client's draft: the records of one type (the index of its table among the
// file's) under a title, and the fields it shows of them with their headings. The amounts
// and counts the declarant record totals are shown under their column.
struct DraftColumn {
    const char* campo;
    const char* titulo;
};
struct DraftList {
    int registro;
    const char* titulo;
    std::span<const DraftColumn> columnas;
};

// A return written as a file of 500-character records, each ended by CR LF: its record
// types, the first the declarant's.
// What the command line asks of a taxpayer's return of records: the one to file (made when
// it has none), captured first or not, or the stored one a draft shows.
enum class Request { File, Capture, Draft };

struct RecordFile {
    QString modelo;
    std::span<const layout::Table> registros;
    // None for a return of the year; else "none chosen" first.
    std::span<const periods::Period> periodos;
    // A taxpayer's return chosen (or made) and captured when asked, for the road to the
    // agency from the command line; none when there was nothing to file (the user told).
    // A draft's is the stored one: none stored is an error (nothingToShow).
    std::unique_ptr<ReturnFile> (*forFiling)(TDMMain& main, int contribuyente,
                                             const QString& periodo, Request pedido);
    // What the declarant record's totals add up, for the check of a file.
    std::span<const layout::Total> totales = {};
    // What the file must declare because the quarters' returns did.
    std::span<const QuarterSum> sumasTrimestrales = {};
    // What the check does with some of its fields beyond their names.
    std::span<const FieldCheck> comprobaciones = {};
    // What the client's draft lists of the file.
    std::span<const DraftList> borrador = {};
    // The cover file "caratula.txt" written before the records, for a return that has one:
    // its line's table and what the line opens with ("13492008").
    const layout::Table* caratula = nullptr;
    const char* cabeceraCaratula = "";
    // The table of its returns and the key field that names the taxpayer, for the campaign;
    // empty for a file the campaign does not list.
    QString tabla = {};
    QString campoContribuyente = {};

    bool conPeriodo() const { return !periodos.empty(); }
    // Any code listed but the first, the one of none chosen.
    bool periodoValido(const QString& periodo) const;
};
} // namespace returns
