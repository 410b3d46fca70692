/*
 * Makes Spanish the default locale and installs two translators for the object's lifetime: Qt's
 * qtbase catalogue from Qt's translations path, and Faltan, which answers a handful of file-icon
 * words. The destructor removes only what was installed.
 */
#include "app/SpanishInterface.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <utility>

SpanishInterface::SpanishInterface() {
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    // traducido_ is true only if the catalogue both loaded and was installed, so the destructor
    // never removes a translator that was not added.
    traducido_ = qt_.load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&qt_);
    QCoreApplication::installTranslator(&faltan_);
}

SpanishInterface::~SpanishInterface() {
    QCoreApplication::removeTranslator(&faltan_);
    if (traducido_)
        QCoreApplication::removeTranslator(&qt_);
}

QString SpanishInterface::Faltan::translate(const char* context, const char* sourceText,
                                            const char*, int) const {
    // Any other context gets an empty string, which counts as no translation and leaves the text
    // to the other translators.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
        return {};
    static const std::pair<const char*, const char*> kPalabras[] = {
        {"Folder", "Carpeta"},
        {"Drive", "Unidad"},
        {"File", "Archivo"},
        {"%1 File", "Archivo %1"},
        {"Shortcut", "Acceso directo"},
    };
    for (const auto& [ingles, espanol] : kPalabras)
        if (qstrcmp(sourceText, ingles) == 0)
            return QString::fromUtf8(espanol);
    return {};
}
