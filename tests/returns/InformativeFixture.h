#pragma once

// An informative return's module open on a workstation of the test taxpayers, taxpayer 12's
// books made from a script, and what the tests read back: a file's bytes, a record's
// positions.
#include "M111Fixture.h"
#include "config/AdminAccount.h"
#include "schema/AccountingDatabase.h"
#include "schema/ScriptRunner.h"
#include "util/Error.h"

// A value typed into a field, and the message that refuses it (none: accepted).
struct Tecleo {
    QVariant valor;
    QString mensaje;
};

// Each value in turn: an accepted one is kept, a refused one raises its message and
// leaves the field as it was.
inline void teclea(db::Field& campo, std::initializer_list<Tecleo> valores) {
    for (const Tecleo& t : valores) {
        SCOPED_TRACE((campo.name() + u' ' + t.valor.toString()).toStdString());
        const QVariant antes = campo.variant();
        if (t.mensaje.isEmpty()) {
            EXPECT_NO_THROW(campo.setValue(t.valor));
            EXPECT_NE(campo.variant(), antes);
            continue;
        }
        try {
            campo.setValue(t.valor);
            ADD_FAILURE() << "accepted";
        } catch (const tributra::Error& e) {
            EXPECT_EQ(e.text(), t.mensaje);
        }
        EXPECT_EQ(campo.variant(), antes) << "the field keeps what it held";
    }
}

// A file's records without their CR LF, each checked to be 500 characters long.
inline QStringList registrosDe(const QString& fichero) {
    QStringList todos = fichero.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(todos.takeLast().isEmpty()) << "every record ends with CR LF";
    for (const QString& r : todos)
        EXPECT_EQ(r.size(), 500);
    return todos;
}

template <class Module> class InformativeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(drive.path()).mkdir(QStringLiteral("aeat"));
        dm.DataModuleCreate();
    }
    // Books of the accounting schema filled by `script`, linked to taxpayer 12.
    void libros(const QString& script) {
        const QString path = test.work.file(QStringLiteral("libros.fdb"));
        schema::createAccountingDatabase(path, config::adminParams());
        db::Database books;
        books.setDatabaseName(path);
        books.setParams(config::adminParams());
        books.open();
        schema::runScript(books, script, QStringLiteral("libros"));
        books.close();
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(QStringLiteral(
            "update T_CONTRIBUYENTES set FICHERO_CTBLE = :F where CONTRIBUYENTE = 12"));
        s.setParam(QStringLiteral("F"), path);
        s.execute();
        test.main.TLocal.commit();
    }
    void execute(const QString& sql) {
        db::Statement s(test.main.Database, test.main.TLocal);
        s.setSql(sql);
        s.execute();
        test.main.TLocal.commit();
    }
    static QByteArray lee(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Positions `first` to `last` of a record, counted from 1 as the agency's design does.
    static QString at(const QString& record, int first, int last) {
        return record.mid(first - 1, last - first + 1);
    }

    TempDir drive;
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    TestMain test{kTaxpayers};
    Module dm{test.main};
};
