/*
 * Checks Spanish DNI, NIE and CIF numbers, IBANs and 20-digit domestic accounts. Each check
 * returns a message in Spanish for the first fault it finds, or nullopt when the number passes.
 * problemaNif sends the text to letraDni or controlCif depending on its first character.
 * problemaIban checks the form, the country length and the mod-97 sum, then hands Spanish accounts
 * to problemaCcc. problemaCcc rebuilds the control digits through cuentaConControl and
 * digitoControl.
 */
#include "util/TaxId.h"

#include "util/Error.h"
#include "util/UUtiles.h"

#include <QRegularExpression>

namespace taxid {
namespace {

// True only for a non-empty string of digits; QChar::isDigit accepts any Unicode decimal digit,
// not just ASCII.
bool digitos(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// The lengths of the IBANs of the member states and the usual neighbours.
const std::pair<const char*, int> kLongitudes[] = {
    {"AD", 24}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24},
    {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22},
    {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IT", 27}, {"LT", 20}, {"LU", 20},
    {"LV", 21}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24},
    {"SE", 24}, {"SI", 19}, {"SK", 24},
};

// A domestic account's control digit over its ten digits, weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6.
int digitoControl(const QString& diez) {
    // Expects ten digits. The result is always one digit: 11 - suma % 11 runs from 1 to 11, with
    // 11 mapped to 0 and 10 mapped to 1 (suma 1 gives 10, so 1).
    static const int kPesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += diez[i].digitValue() * kPesos[i];
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

} // namespace

QChar letraDni(int numero) {
    static const QString kLetras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    // The remainder picks one of the 23 letters: 12345678 % 23 is 14, which gives 'Z'.
    return kLetras[numero % 23];
}

QChar controlCif(QChar letraEntidad, const QString& sieteDigitos) {
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = sieteDigitos[i].digitValue();
        // Positions 1, 3, 5 and 7 count doubled, their digits added.
        suma += i % 2 == 0 ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    // The outer % 10 makes a sum ending in 0 give control 0 rather than 10 (suma 30 gives 0, suma
    // 23 gives 7).
    const int control = (10 - suma % 10) % 10;
    // For letter entities the control indexes "JABCDEFGHI", so 0 becomes J and 1 becomes A.
    return QStringLiteral("PQRSNWKLM").contains(letraEntidad)
               ? QStringLiteral("JABCDEFGHI")[control]
               : QChar(u'0' + control);
}

std::optional<QString> problemaNif(const QString& nif) {
    const QString n = nif.trimmed().toUpper();
    if (n.size() != 9)
        return QStringLiteral("«%1» no tiene 9 caracteres").arg(n);
    const QChar primero = n.at(0);
    const QChar ultimo = n.at(8);
    // A DNI, or a NIE whose first letter stands for a digit.
    if (primero.isDigit() || QStringLiteral("XYZ").contains(primero)) {
        // X, Y and Z become 0, 1 and 2, so the eight-digit number is that digit followed by the
        // seven middle characters.
        const QChar cifra =
            primero.isDigit()
                ? primero
                : QChar(char16_t(u'0' + QStringLiteral("XYZ").indexOf(primero)));
        const QString numero = cifra + n.mid(1, 7);
        if (!digitos(numero))
            return QStringLiteral("«%1» no es un NIF ni un NIE").arg(n);
        const QChar letra = letraDni(numero.toInt());
        if (ultimo != letra)
            return QStringLiteral("la letra de «%1» debería ser %2").arg(n, QString(letra));
        return std::nullopt;
    }
    if (!QStringLiteral("ABCDEFGHJKLMNPQRSUVW").contains(primero) || !digitos(n.mid(1, 7)))
        return QStringLiteral("«%1» no es un NIF, un NIE ni un CIF").arg(n);
    const QString siete = n.mid(1, 7);
    // P and A stand for any letter entity and any digit entity, so these two calls give both
    // possible controls.
    const QChar conLetra = controlCif(u'P', siete);
    const QChar conDigito = controlCif(u'A', siete);
    // Some entities end in a letter, some in a digit, the rest in either.
    const bool letra = QStringLiteral("PQRSNWKLM").contains(primero);
    const bool digito = QStringLiteral("ABEH").contains(primero);
    const bool vale = letra     ? ultimo == conLetra
                      : digito ? ultimo == conDigito
                               : ultimo == conLetra || ultimo == conDigito;
    if (vale)
        return std::nullopt;
    return QStringLiteral("el carácter de control de «%1» debería ser %2")
        .arg(n, letra ? QString(conLetra)
                : digito ? QString(conDigito)
                         : QString(conDigito) + QStringLiteral(" o ") + conLetra);
}

std::optional<QString> problemaIban(const QString& iban) {
    QString n = iban.toUpper();
    n.remove(u' ');
    static const QRegularExpression kForma(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
    if (!kForma.match(n).hasMatch())
        return QStringLiteral("«%1» no tiene la forma de un IBAN").arg(n);
    // Countries missing from the table skip the length check and go straight to the checksum.
    for (const auto& [pais, longitud] : kLongitudes)
        if (n.startsWith(QLatin1String(pais)) && n.size() != longitud)
            return QStringLiteral("un IBAN de %1 tiene %2 caracteres, «%3» tiene %4")
                .arg(QLatin1String(pais))
                .arg(longitud)
                .arg(n)
                .arg(n.size());
    // The country and check digits moved to the end, every letter as its two digits.
    QString cifras;
    for (const QChar c : n.mid(4) + n.left(4))
        cifras += c.isDigit() ? QString(c) : UUtiles::ValorLetraIBAN(c);
    // The rearranged digits must leave remainder 1 modulo 97.
    if (UUtiles::Modulo97(cifras) != 1)
        return QStringLiteral("los dígitos de control de «%1» no corresponden a la cuenta").arg(n);
    // A Spanish IBAN has already been held to 24 characters, so mid(4) is exactly the 20-digit
    // domestic account.
    if (n.startsWith(u"ES"))
        if (auto problema = problemaCcc(n.mid(4)))
            return problema;
    return std::nullopt;
}

QString cuentaConControl(const QString& entidadOficina, const QString& cuenta) {
    // The bank and branch are padded with two zeros to the ten digits digitoControl reads. Each
    // control is one digit, so the result has 20 characters.
    return entidadOficina +
           QString::number(digitoControl(QStringLiteral("00") + entidadOficina)) +
           QString::number(digitoControl(cuenta)) + cuenta;
}

std::optional<QString> problemaCcc(const QString& ccc) {
    QString n = ccc;
    n.remove(u' ');
    // Spaces and dashes are dropped before the length test, so grouped forms pass if their digits
    // do.
    n.remove(u'-');
    if (n.size() != 20 || !digitos(n))
        return QStringLiteral("«%1» no es una cuenta de 20 dígitos").arg(n);
    // Rebuilding the account from its bank, branch and number gives the expected controls at
    // positions 8 and 9.
    const QString control = cuentaConControl(n.left(8), n.mid(10)).mid(8, 2);
    if (n.mid(8, 2) != control)
        return QStringLiteral("los dígitos de control de la cuenta «%1» deberían ser %2")
            .arg(n, control);
    return std::nullopt;
}

} // namespace taxid
