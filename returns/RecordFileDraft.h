#pragma once

#include <QString>

class ReturnFile;
namespace db {
class Database;
}
namespace framework {
class Prompts;
}
namespace returns {
struct DeclaredRecords;
}

// The client's draft of a return written as records (347, 349, 190, 180, 340): the
// declarant, the period and the kind, then each list its model states for the draft, every
// row as the file declares it in the file's order, each list closed by the totals of the
// declarant record under their columns.
namespace draft {

QString html(const returns::DeclaredRecords& declaracion);

// On A4 pages across, each headed by the taxpayer, model and period (and a long list's
// column headings) and footed by the SHA-256 of the file written for the key when there is
// one, and its page number. The return is stored first. A PDF that cannot be written is a
// tributra::Error.
void escribe(db::Database& database, ReturnFile& declaracion, const QString& pdf);

// Named like the agency's copy, with the year before the period: "GARCIA_2018_0A.347.pdf".
QString nombre(db::Database& database, ReturnFile& declaracion);

// The draft where the user chooses, named like the agency's copy in `carpeta` at first, and
// the user told where it went; nothing when the user gives up. A window's "Borrador PDF".
void escribeDondeElija(framework::Prompts& prompts, db::Database& database,
                       const QString& carpeta, ReturnFile& declaracion);

} // namespace draft
