/*
 * Sets up a test workstation. It points TRIBUTRA_WINDIR and the current directory at temporary
 * folders, builds a database from a setup script, and writes an ini file naming that database.
 */
#include "TestMain.h"

#include "platform/IniFile.h"

namespace {

// Always returns true. It serves only to initialise configured_, so the ini file is written among
// the member initialisers, once the database's path is known.
bool writeSettings(const TempDir& windows, const QString& database) {
    platform::IniFile ini(windows.file(QStringLiteral("Tribra18.ini")));
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("BaseDeDatos"), database);
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Servidor"), QStringLiteral("LOCAL"));
    // The tests' returns and books are of 2018.
    ini.writeString(QStringLiteral("Datos"), QStringLiteral("Ejercicio"), QStringLiteral("2018"));
    return true;
}

} // namespace

TestMain::TestMain(const QString& setupScript)
    : windir_("TRIBUTRA_WINDIR", windows.path().toLocal8Bit()), current_(work.path()),
      database(work, setupScript), configured_(writeSettings(windows, database.path())),
      main(prompts) {}
