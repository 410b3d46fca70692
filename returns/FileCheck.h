#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// What is wrong in a file the system wrote, found before the agency's tools find it: each
// finding names its page or record, its position, its field or box, and what is wrong in
// words. A box typed over one the model computes is a warning, not an error; a quota within
// the agency's margin of its base is neither, and beyond it an error.
struct Finding {
    QString part;     // "registro 3 (registro de declarado (tipo 2, hoja D))", "página 2"
    int position = 0; // in the file, from 1; 0 for the file as a whole
    QString field;    // the field, or "casilla 71"
    QString text;
    bool warning = false;
};

struct FileCheck {
    bool recognized = false;
    QString model;
    // Of a model with several designs, the one its file was read as ("2018").
    QString design;
    std::vector<Finding> findings;

    // No errors (warnings may remain).
    bool clean() const;
    int errores() const;
    int avisos() const;
    // How many errors and warnings: "1 error, 0 avisos".
    QString cuenta() const;
    // The findings as lines, under a heading naming the file.
    QString report(const QString& name) const;
    // Each finding in a line: where it is, and what is wrong.
    QStringList lineas() const;
    // The same, or nothing when nothing was found.
    QString informe(const QString& name) const;
};

// How many errors and warnings were found, in words: "1 error, 0 avisos".
QString cuentaHallazgos(int errores, int avisos);

// An amount a file must declare because other returns did: its field's source ("C5",
// "IMPORTE_RETENCIONES"), the amount in cents and where it comes from, in words.
struct Contraste {
    QString campo;
    qint64 cents = 0;
    QString origen;
};

// A field the file holds that differs from its `contrastes` is an error.
FileCheck checkFile(const QByteArray& bytes, std::span<const Contraste> contrastes = {});
