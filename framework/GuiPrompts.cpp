/*
 * Answers the prompts interface with Qt message boxes, file dialogs, the database-location dialog,
 * the schema updater and a progress dialog, each parented to the active window and run modally.
 * Message boxes go through show and prepara, so each one stays on top with Spanish captions. File
 * choices turn the pipe-separated filter into Qt's form. The progress dialog is the only state
 * kept between calls: the first report of a job makes it, and a total of zero drops it.
 */
#include "framework/GuiPrompts.h"

#include "config/TFMActualizador.h"
#include "config/TFUbica.h"
#include "framework/TFErrores.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QUrl>

namespace {

// Messages belong to the window the user is working in, and stay above every window; their
// buttons speak the users' language, whatever translations the machine has.
void prepara(QMessageBox& box) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Yes, QStringLiteral("&Sí")},
        {QMessageBox::No, QStringLiteral("&No")},
        {QMessageBox::Ok, QStringLiteral("Aceptar")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")}};
    // Only the buttons the box has are renamed; box.button gives null for the others.
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box.button(button))
            b->setText(caption);
}

int show(QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    prepara(box);
    return box.exec();
}

// "Text files (*.txt)|*.txt|All (*.*)|*.*" as Qt writes it: "Text files (*.txt);;All (*.*)".
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList described;
    // Parts are read in pairs, and a trailing description without its pattern is dropped. A
    // description that already holds a parenthesis stays as it is: "All (*.*)|*.*" gives "All
    // (*.*)", while "Text|*.txt" gives "Text (*.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        described << (parts[i].contains(u'(')
                          ? parts[i]
                          : QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    return described.join(QStringLiteral(";;"));
}

QString chooseFile(const framework::FileChoice& choice, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), choice.title, choice.folder,
                       qtFilter(choice.filter));
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file; saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    // Cancelling gives an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

void GuiPrompts::information(const QString& text) {
    show(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void GuiPrompts::written(const QString& text, const QString& path) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    prepara(box);
    const QFileInfo info(path);
    // A folder gets no "Abrir" button, only "Abrir carpeta".
    QAbstractButton* abre =
        info.isDir() ? nullptr : box.addButton(QStringLiteral("Abrir"), QMessageBox::ActionRole);
    QAbstractButton* carpeta =
        box.addButton(QStringLiteral("Abrir carpeta"), QMessageBox::ActionRole);
    box.exec();
    // clickedButton is tested first because abre is null for a folder, and a box closed with no
    // button clicked would otherwise match it.
    if (box.clickedButton() && box.clickedButton() == abre)
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    else if (box.clickedButton() == carpeta)
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

void GuiPrompts::error(const QString& text) {
    show(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool GuiPrompts::question(const QString& text, const QString& caption, Icon icon) {
    // Icon::Stop shows the critical icon; any other icon shows the question mark.
    const auto boxIcon = icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Question;
    return show(boxIcon, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

framework::Prompts::Answer GuiPrompts::questionWithCancel(const QString& text,
                                                          const QString& caption) {
    switch (show(QMessageBox::Question, caption, text,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel, and closing the box, both give Answer::Cancel.
    default:
        return Answer::Cancel;
    }
}

bool GuiPrompts::confirm(const QString& text, const QString& caption) {
    return show(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

QString GuiPrompts::openFileName(const framework::FileChoice& choice) {
    return chooseFile(choice, QFileDialog::AcceptOpen);
}

QString GuiPrompts::saveFileName(const framework::FileChoice& choice) {
    return chooseFile(choice, QFileDialog::AcceptSave);
}

QString GuiPrompts::folder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
}

void GuiPrompts::showErrors(const QString& text) {
    TFErrores viewer(text, QApplication::activeWindow());
    viewer.exec();
}

bool GuiPrompts::askDatabaseLocation(config::DatabaseLocation& location) {
    TFUbica dialog(location, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool GuiPrompts::runSchemaUpdate(const std::function<void()>& update) {
    TFMActualizador dialog(update, QApplication::activeWindow());
    const bool ran = dialog.exec() == QDialog::Accepted;
    // An exception the update threw inside the dialog is rethrown here after the dialog has
    // closed, so the caller sees it as if the update had run directly.
    if (dialog.failure())
        std::rethrow_exception(dialog.failure());
    return ran;
}

GuiPrompts::GuiPrompts() = default;
GuiPrompts::~GuiPrompts() = default;

// Shown once the work has taken half a second; the work runs on this thread, so the
// dialog is painted as each part of it begins.
void GuiPrompts::progress(const QString& text, int done, int total) {
    // A total of 0 ends the job: the dialog is destroyed, and the next report starts a new one.
    if (total == 0) {
        progress_.reset();
        return;
    }
    if (!progress_) {
        // The empty cancel caption leaves the dialog without a cancel button.
        progress_ = std::make_unique<QProgressDialog>(text, QString(), 0, total,
                                                      QApplication::activeWindow());
        progress_->setWindowTitle(QStringLiteral("Tributra"));
        progress_->setMinimumDuration(500);
        progress_->setWindowModality(Qt::ApplicationModal);
    }
    progress_->setLabelText(text);
    progress_->setValue(done);
    // The work blocks the event loop, so events are processed here to let the dialog paint and
    // answer.
    QApplication::processEvents();
}
