#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// A PDF's text laid out as on its pages (poppler's pdftotext); a form feed ends each page.
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The typeface's ligatures ("ﬁ") read back as their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}
