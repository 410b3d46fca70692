#pragma once

#include <QTranslator>

// Qt's own dialogs and buttons in Spanish, as the rest of the program speaks: its
// translations (Debian's qt6-translations-l10n), the few words they lack, and the Spanish
// locale for dates and numbers, for as long as it lives. Made once the application is.
class SpanishInterface {
public:
    SpanishInterface();
    ~SpanishInterface();
    SpanishInterface(const SpanishInterface&) = delete;
    SpanishInterface& operator=(const SpanishInterface&) = delete;

    // Whether Qt's translations were found; without them its dialogs stay in English.
    bool traducido() const { return traducido_; }

private:
    // What Qt's translations of this Debian release leave in English: the kinds of entry
    // the file dialogs list ("Folder").
    class Faltan : public QTranslator {
    public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }
    };

    QTranslator qt_;
    Faltan faltan_;
    bool traducido_ = false;
};
