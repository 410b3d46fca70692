#pragma once

#include "returns/LayoutTable.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class TDMMain;

// The cover file "caratula.txt" some informative returns leave in the working folder beside
// their records, for the printing step that follows: one line of the taxpayer's address and
// signatory, ended by CR LF.
namespace caratula {

// The line: its opening (type, model and year, "13492008"), the taxpayer's tax number, tax
// office, street type and street, number, town, postal code, the return's date, the
// signatory and position, and twenty blanks.
extern const layout::Table kTabla;

// The line of `contribuyente`'s return of `fecha`, opening with `cabecera`.
QString linea(TDMMain& main, const QString& cabecera, int contribuyente, const QDate& fecha);
// The same as the file holds it: ended by CR LF, in the agency's characters.
QByteArray compone(TDMMain& main, const QString& cabecera, int contribuyente, const QDate& fecha);

} // namespace caratula
