#pragma once

#include "returns/History.h"

#include <QByteArray>
#include <QString>

struct Filing;

// A return written as a file for the agency, whatever its shape (pages of boxes, records of
// declared parties, the books' lines): what the one road to the agency asks of it.
class ReturnFile {
public:
    virtual ~ReturnFile() = default;

    // What must hold before the record on screen is filed, and the record stored first when
    // `store` (what a post changes is then in the file too). False when the record cannot be
    // filed as it stands and nothing is to happen.
    virtual bool prepare(bool store) = 0;
    // Its key, kind and result, as the history keeps them; no file yet.
    virtual history::Entrada entradaHistorial() = 0;
    // The stored record's file, line ends included, in the agency's characters.
    virtual QByteArray compose() = 0;
    // The cover file the agency's programs take beside the records, composed with them and
    // written before them as "caratula.txt" in the working folder; empty for a return
    // without one.
    virtual QByteArray composeCover() { return {}; }
    // Where it is written in the working folder: "mod303.txt".
    virtual QString rutaImpresion() const = 0;
    // Its name in the agency's folder of its model and year; empty for a file that stays in
    // the working folder (a print file, a return the agency's informative tool takes there).
    virtual QString nombreCopia() = 0;
    // What the model writes or keeps beside its file once written (the totals of what was
    // declared); a failure throws and the file is taken back.
    virtual void written(const QByteArray& bytes) { Q_UNUSED(bytes); }
    // Once written, what a user who is told is offered before hearing of it (a print file's
    // copy elsewhere).
    virtual void offer() {}
    // The file composed was not written: what was kept for it goes.
    virtual void abandoned() {}
    // What the user is told once its file was written: by default every file written and
    // what the check found.
    virtual QString writtenMessage(const Filing& filing);
    // What the user is told when the file could not be written.
    virtual QString writeError() const = 0;
};
