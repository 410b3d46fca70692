/*
 * Declares GuiPrompts, which answers each of the framework's prompts with a Qt dialog. The only
 * state it keeps is the progress dialog between reports.
 */
#pragma once

#include "framework/Prompts.h"

#include <memory>

class QProgressDialog;

// The user's answers, through Qt's dialogs.
class GuiPrompts : public framework::Prompts {
public:
    void information(const QString& text) override;
    void written(const QString& text, const QString& path) override;
    void error(const QString& text) override;
    bool question(const QString& text, const QString& caption, Icon icon = Icon::Question) override;
    Answer questionWithCancel(const QString& text, const QString& caption) override;
    bool confirm(const QString& text, const QString& caption) override;
    QString openFileName(const framework::FileChoice& choice) override;
    QString saveFileName(const framework::FileChoice& choice) override;
    QString folder(const QString& title, const QString& start) override;
    void showErrors(const QString& text) override;
    bool askDatabaseLocation(config::DatabaseLocation& location) override;
    bool runSchemaUpdate(const std::function<void()>& update) override;
    void progress(const QString& text, int done, int total) override;

    GuiPrompts();
    ~GuiPrompts() override;

private:
    // Null while no job reports progress; the first progress call with a nonzero total makes it,
    // and a call with a total of zero resets it.
    std::unique_ptr<QProgressDialog> progress_;
};
