#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Spanish tax numbers and bank accounts checked as the agency checks them. Each check says
// what is wrong in words, or nothing when the number is sound.
namespace taxid {

// The check letter of a DNI's eight digits (or a NIE's, its X, Y or Z read as 0, 1 or 2).
QChar letraDni(int numero);
// The control character of a CIF's seven digits: a digit, or a letter for the entities
// that take one (`letraEntidad` P, Q, R, S, N, W, K, L, M).
QChar controlCif(QChar letraEntidad, const QString& sieteDigitos);

// A DNI, NIE or CIF as the agency reads it.
std::optional<QString> problemaNif(const QString& nif);
// An IBAN: its country's length and its check digits (ISO 13616); for Spain also the two
// control digits of the domestic account.
std::optional<QString> problemaIban(const QString& iban);
// A Spanish domestic account of 20 digits: bank, branch, two control digits, account.
std::optional<QString> problemaCcc(const QString& ccc);
// The domestic account of a bank and branch (8 digits) and an account number (10 digits),
// its two control digits between them.
QString cuentaConControl(const QString& entidadOficina, const QString& cuenta);

} // namespace taxid
