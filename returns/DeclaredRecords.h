#pragma once

#include "returns/History.h"

#include <QHash>
#include <QString>

#include <vector>

class ReturnFile;

namespace returns {

struct RecordFile;

// A record of a declaration as its file holds it: its type (the index of its table among the
// file's, the declarant's 0) and each field by name as read back ("1.234,56" for an amount,
// "21,00 %" for a rate).
struct DeclaredRecord {
    int tipo = 0;
    QHash<QString, QString> campos;

    QString valor(const QString& campo) const { return campos.value(campo); }
};

struct DeclaredRecords {
    const RecordFile* fichero = nullptr;
    history::Entrada entrada;
    std::vector<DeclaredRecord> registros; // in the file's order, the declarant's first

    const DeclaredRecord& declarante() const { return registros.front(); }
};

// What the road to the agency would file now for the return on screen, read back through
// its record tables: the same records in the same order with the declarant's totals, so
// what is shown of a declaration is what is declared. The return is stored first; nothing
// is written. A return whose file cannot be composed is its error.
DeclaredRecords declaredRecords(ReturnFile& declaracion);

} // namespace returns
