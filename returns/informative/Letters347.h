#pragma once

#include <QHash>
#include <QString>

class TDMM347;

// The letters an adviser sends, with model 347, to each party it declares: what is declared
// in its name, quarter by quarter, so that the party can compare it with its own books
// before the return is filed. All in one PDF, a page per letter, to print and post in one go.
namespace letters347 {

// The letter's text: "carta347.txt" of the working folder when the office keeps its own
// there (UTF-8, or Windows-1252), else the one that comes with the program. Fields in
// braces ({DECLARADO}, {TRIMESTRE1}...) are replaced; a blank line ends a paragraph; a line
// with a tab is a row of a caption and a figure.
QString plantilla(const QString& carpetaTrabajo);

// One letter as rich text: the template's fields replaced by `campos`. A field the template
// names and no letter has is a tributra::Error naming it, before any letter is written.
QString carta(const QString& plantilla, const QHash<QString, QString>& campos);

// The letters of the return on screen, one for each declared party as the file declares
// it, written to `pdf`; how many. The return is stored first. A PDF that cannot be written
// is a tributra::Error.
int escribe(TDMM347& dm, const QString& pdf);

// "GARCIA_cartas347.pdf".
QString nombre(TDMM347& dm);

// What the user is told of `cartas` letters written to `pdf`.
QString grabadas(int cartas, const QString& pdf);

} // namespace letters347
