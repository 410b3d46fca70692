#pragma once

#include "returns/WrittenFile.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// A file the system wrote, field by field, as `tributra ver` prints it.
class FileViewerDialog : public QDialog {
    Q_OBJECT
public:
    FileViewerDialog(const WrittenFile::Copia& copia, QWidget* parent = nullptr);

    // The return's file the history names; a return without one, or whose file is gone, is a
    // tributra::Error that says so.
    static void muestra(const std::optional<history::Entrada>& entrada, QWidget* parent);

    QLabel* LProblema; // why the bytes are no longer those written; hidden when they are
    QPlainTextEdit* Texto;
};
