#pragma once

#include <QString>

// How a caller wants the road to the agency to decide for it when a file would replace an
// earlier, different one of its key, or the check finds errors in it: a window asks, the
// command line refuses or goes on as it was told, the quarter close lists.
struct FilingPolicy {
    enum class Decision { Ask, Refuse, Write };
    Decision replace = Decision::Ask;
    Decision errors = Decision::Ask;
    // How a refused replacement is asked for, and what refused errors, in the refusals:
    // "--reemplaza", "--estricto".
    QString howToReplace = {};
    QString errorsRefusedBy = {};
    // Whether the record is stored before its file is composed: the command line and the
    // quarter close file what they store; a window files the record on screen as it is.
    bool store = false;
    // Whether the user is told where the file went (the quarter close lists it instead), and
    // what the check found before it is written (the command line).
    bool tell = true;
    bool tellFindings = false;
    // Whether a file with the same bytes as the last one written for its key is written (and
    // recorded) again; a window and the quarter close run again leave it as it is.
    bool sameFileAgain = true;
    // Whether, all the same, it is written again when its copy is gone or changed: a window
    // brings back the file it wrote. The close trusts the history, whose file may lie on
    // another workstation's drive.
    bool rewriteMissing = false;
    // The agency's batch upload folder the file also goes to; none when empty.
    QString batchFolder = {};

    // A window: both questions asked, and the same file not written twice.
    static FilingPolicy asks() {
        FilingPolicy policy;
        policy.sameFileAgain = false;
        policy.rewriteMissing = true;
        return policy;
    }
    // A module told to write its file: it is written and told.
    static FilingPolicy writes() { return {Decision::Write, Decision::Write}; }
};
