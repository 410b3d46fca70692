#pragma once

#include "returns/FileCheck.h"
#include "returns/History.h"

#include <QByteArray>
#include <QString>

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
    FileCheck check;          // of those bytes
    history::Entrada entrada; // the history row, its file named once written
    QString ruta;             // the working folder's file
    QString copia;            // the agency folder's copy; empty when it stays in the working folder
    QString motivo;           // why it was not written, in words

    bool written() const { return outcome == Outcome::Written; }
    // Where the file the agency takes is: its copy, else the working folder's file.
    const QString& fichero() const { return copia.isEmpty() ? ruta : copia; }
};

// The one road from a return to the agency: the record posted, its file composed once, those
// bytes checked, the earlier file of the key and the check's errors decided by `policy`, then
// written, copied into the agency's folder, left in the batch folder when asked, and the
// history of exactly those bytes recorded.
Filing fileReturn(TDMMain& main, ReturnFile& declaracion, const FilingPolicy& policy);
