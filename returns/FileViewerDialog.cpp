/*
 * A modal dialog that shows a written file, laid out field by field, in a read-only text box. When
 * the bytes are no longer those written, the reason is shown above in bold dark red. muestra
 * builds the copy from a history entry and runs the dialog until it is closed.
 */
#include "returns/FileViewerDialog.h"

#include "returns/FileViewer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

FileViewerDialog::FileViewerDialog(const WrittenFile::Copia& copia, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FileViewerDialog"));
    setWindowTitle(QStringLiteral("Contenido de ") + QDir::toNativeSeparators(copia.ruta));
    LProblema = new QLabel(copia.problema);
    LProblema->setObjectName(QStringLiteral("LProblema"));
    LProblema->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    LProblema->setVisible(!copia.problema.isEmpty());
    Texto = new QPlainTextEdit;
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font with no wrapping keeps the padded columns of viewFile's lines aligned.
    Texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Texto->setPlainText(viewFile(copia.bytes).lines.join(u'\n'));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LProblema);
    layout->addWidget(Texto);
    layout->addWidget(buttons);
    resize(900, 600);
}

void FileViewerDialog::muestra(const std::optional<history::Entrada>& entrada, QWidget* parent) {
    FileViewerDialog(WrittenFile::copia(entrada), parent).exec();
}
