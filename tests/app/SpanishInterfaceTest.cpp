// Qt's own buttons and dialogs speak Spanish once the program starts.
#include "app/SpanishInterface.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(SpanishInterfaceTest, StandardButtonsAndDatesAreSpanish) {
    // Checked before the object exists, so no translation may already be loaded in the same
    // process, or this fails.
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Ok).buttons().first()->text(),
              QStringLiteral("OK"))
        << "Qt's own words before";
    {
        // Scoped to the braces, so its lifetime ends before the default locale is set back below.
        const SpanishInterface espanol;
        ASSERT_TRUE(espanol.traducido()) << "qt6-translations-l10n is installed";
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Save);
        EXPECT_EQ(botones.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Aceptar"));
        EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
        EXPECT_EQ(botones.button(QDialogButtonBox::Save)->text(), QStringLiteral("Guardar"));
        EXPECT_EQ(QLocale().toString(QDate(2026, 12, 14), QStringLiteral("d MMMM yyyy")),
                  QStringLiteral("14 diciembre 2026"));
        EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Carpeta"))
            << "what the file dialogs list a folder as";
    }
    // Set back to C so that later tests in the same process format dates as they would have
    // before.
    QLocale::setDefault(QLocale::c());
}

} // namespace
