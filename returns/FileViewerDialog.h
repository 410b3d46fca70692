#pragma once

#include <QDialog>

class QPlainTextEdit;

// A file the system wrote, field by field, as `tributra ver` prints it.
class FileViewerDialog : public QDialog {
    Q_OBJECT
public:
    FileViewerDialog(const QString& path, QWidget* parent = nullptr);

    // The model's last file shown; a file not written yet is a tributra::Error that says so.
    static void muestra(const QString& path, QWidget* parent);

    QPlainTextEdit* Texto;
};
