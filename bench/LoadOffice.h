#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <atomic>

// An office whose system database and books live on the Firebird server of this machine,
// reached through 127.0.0.1 only: a register of taxpayers, each with books of a year (three
// generated accounting databases shared among them), and a folder per workstation with its
// own settings, drive C and working folder, as each adviser's computer has.
class LoadOffice {
public:
    explicit LoadOffice(QString folder);

    // Builds the databases anew, with `taxpayers` numbered from 1.
    void build(int taxpayers) const;
    QString systemDatabase() const;
    // "127.0.0.1:" and the path, as the workstations' settings name it.
    static QString remote(const QString& path);

    struct Workstation {
        QString name;
        QString settings; // TRIBUTRA_WINDIR
        QString drive;    // TRIBUTRA_DRIVE_C, with its "aeat"
        QString work;     // the current folder
        QProcessEnvironment environment() const;
    };
    // A workstation set up for the server, made on first use.
    Workstation workstation(const QString& name) const;
    // The drives of every workstation made so far.
    QStringList drives() const;

private:
    QString folder_;
};

// A workstation's process: what it was asked, said and ended with.
struct LoadRun {
    QString puesto;
    QStringList arguments;
    int exitCode = -1;
    bool crashed = false; // a signal, or a sanitizer's report
    bool hung = false;    // killed after the time allowed
    bool killed = false;  // killed on purpose
    QString out = {};
    QString err = {};
    double seconds = 0;

    QString text() const { return out + err; }
    // "puesto 3: tributra fichero 111 …, código 1".
    QString describe() const;
};

// Runs `program` as the workstation and waits up to `timeoutMs`; `pid`, when given, holds the
// process id while it runs, so that another thread can kill it.
LoadRun runWorkstation(const LoadOffice::Workstation& puesto, const QString& program,
                       const QStringList& arguments, int timeoutMs,
                       std::atomic<qint64>* pid = nullptr);
