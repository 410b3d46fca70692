#include "app/SpanishInterface.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

SpanishInterface::SpanishInterface() {
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    traducido_ = qt_.load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&qt_);
}

SpanishInterface::~SpanishInterface() {
    if (traducido_)
        QCoreApplication::removeTranslator(&qt_);
}
