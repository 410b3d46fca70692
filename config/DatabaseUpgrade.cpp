#include "config/DatabaseUpgrade.h"

#include "db/Database.h"
#include "schema/SystemDatabase.h"
#include "util/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

namespace config {

namespace {

// Another workstation upgrading the same database at once: this one waits, a second at a
// time, and then finds the steps done. An upgrade takes seconds; two minutes is a stuck one.
bool esperaOtroPuesto(int tries) {
    constexpr int kSegundos = 120;
    if (tries > kSegundos)
        return false;
    QThread::sleep(1);
    return true;
}

} // namespace

DatabaseUpgrade::DatabaseUpgrade(db::Database& database, Where where)
    : database_(database), where_(where), upgrade_(database, schema::systemSteps()) {}

QString DatabaseUpgrade::run(const schema::SchemaUpgrade::Progress& progress) {
    if (!upgrade_.needed()) // up to date: the start takes no lock and reads nothing more
        return {};
    if (!needsSteps()) {
        upgrade_.run({}, esperaOtroPuesto); // only the record of a database made before it existed
        return {};
    }
    if (where_ == Where::Server)
        throw tributra::Error(refusal());
    if (where_ == Where::Local)
        copy();
    const QString name = QDir::toNativeSeparators(database_.databaseName());
    const QString kept = copy_.isEmpty()
                             ? QStringLiteral("La copia de antes de actualizar es la que se hizo en el servidor.")
                             : QStringLiteral("La copia de antes de actualizar está en %1.")
                                   .arg(QDir::toNativeSeparators(copy_));
    QStringList ran;
    try {
        upgrade_.run([&](const schema::SchemaStep& step, int done, int total) {
            ran << step.name;
            if (progress)
                progress(step, done, total);
        }, esperaOtroPuesto);
    } catch (const tributra::Error& e) {
        throw tributra::Error(e.text() + u' ' + kept, e.detail());
    }
    if (ran.isEmpty()) // another workstation's upgrade did it meanwhile
        return {};
    const QString steps = ran.size() == 1 ? QStringLiteral("1 paso: %1").arg(ran.front())
                                          : QStringLiteral("%1 pasos, de %2 a %3")
                                                .arg(ran.size())
                                                .arg(ran.front(), ran.back());
    return QStringLiteral("La base de datos %1 se ha actualizado para esta versión de Tributra "
                          "(%2). %3")
        .arg(name, steps, kept);
}

// The embedded engine gives the file to one process, and this one closes it: nobody has it
// open while it is copied. Copied under a temporary name and renamed, so a full disk leaves
// no half copy that looks whole.
void DatabaseUpgrade::copy() {
    const QString path = database_.databaseName();
    copy_ = path + QStringLiteral(".antes-de-actualizar-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    database_.close();
    const bool copied = QFile::copy(path, copy_);
    database_.open();
    if (!copied)
        throw tributra::Error(
            QStringLiteral("No se ha actualizado la base de datos %1: no se pudo hacer la copia "
                           "de antes de actualizar en %2 (¿hay espacio en el disco?).")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy_)));
}

QString DatabaseUpgrade::refusal() const {
    const QString name = database_.databaseName();
    return QStringLiteral(
               "La base de datos %1 es de una versión anterior de Tributra y hay que actualizarla "
               "(%2 pasos) antes de trabajar con ella. Como está en un servidor, se actualiza una "
               "sola vez, antes de que los puestos la abran:\n"
               "1. En el servidor, haga una copia de seguridad:\n"
               "   gbak -b -user SYSDBA -password <contraseña> RUTA RUTA.antes-de-actualizar.fbk\n"
               "   (RUTA es la ruta de la base de datos en el servidor).\n"
               "2. Después, en un puesto con esta versión:\n"
               "   tributra --actualiza-db %1\n"
               "La base de datos no se ha modificado.")
        .arg(name)
        .arg(upgrade_.pending().size());
}

} // namespace config
