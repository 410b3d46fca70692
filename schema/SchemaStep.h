#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace schema {

// One script of a schema folder: a step the database records once it has run. Its number
// is the figure its name starts with; its checksum, of the script's bytes, tells whether a
// landed step was edited.
struct SchemaStep {
    int number = 0;
    QString name;
    QString text;
    QByteArray checksum; // SHA-256, hexadecimal
};

// The steps of a folder (a resource folder or one on disk), in the order of their numbers.
std::vector<SchemaStep> stepsIn(const QString& folder);

} // namespace schema
