#pragma once

#include "returns/FileCheck.h"
#include "returns/History.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ReturnFile;
class TDMMain;
struct FilingPolicy;

// What the road to the agency did with a return.
struct Filing {
    // AlreadyFiled: the key's last file holds these bytes and the policy writes no copy of it;
    // `entrada` is that file's row.
    enum class Outcome { Written, AlreadyFiled, Declined, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes;         // as composed, checked and written
    QByteArray caratula;      // the cover composed with them; empty for a return without one
    FileCheck check;          // of those bytes, and of the cover's
    history::Entrada entrada; // the history row, its file named once written
    QString ruta;             // the working folder's file
    QString copia;            // the agency folder's copy; empty when it stays in the working folder
    QString motivo;           // why it was not written, in words
    QStringList lote;         // the copies left in the batch folder

    bool written() const { return outcome == Outcome::Written; }
    // Where the file the agency takes is: its copy, else the working folder's file.
    const QString& fichero() const { return copia.isEmpty() ? ruta : copia; }
};

// The one road from a return to the agency: the record posted, its file (and cover) composed
// once, those bytes checked once, the earlier file of the key and the check's errors decided by
// `policy`, then written (the cover first, and gone again when its records fail), copied into
// the agency's folder, left in the batch folder when asked, and the history of exactly those
// bytes recorded with what the check found.
Filing fileReturn(TDMMain& main, ReturnFile& declaracion, const FilingPolicy& policy);
