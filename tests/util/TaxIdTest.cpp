// Tax numbers and bank accounts of public examples, sound and spoilt: the agency's and the
// banks' own check rules, and what a spoilt one is told.
#include "util/TaxId.h"
#include "util/UUtiles.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* numero;
    const char* problema; // a part of what is told; nothing for a sound number
};

void compruebaTodos(std::optional<QString> (*comprueba)(const QString&),
                    std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const std::optional<QString> problema = comprueba(QString::fromLatin1(c.numero));
        if (!c.problema) {
            EXPECT_FALSE(problema) << problema.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(problema);
        EXPECT_TRUE(problema->contains(QString::fromUtf8(c.problema))) << problema->toStdString();
    }
}

TEST(TaxId, PersonsAndEntities) {
    compruebaTodos(taxid::problemaNif,
                   {
                       {"12345678Z", nullptr},        // DNI
                       {"00000000T", nullptr},        // DNI with leading zeros
                       {"x1234567l", nullptr},        // NIE, typed in lower case
                       {"Q2826000H", nullptr},        // a public body: a letter
                       {"A58818501", nullptr},        // a corporation: a digit
                       {"B12345674", nullptr},        // a limited company: a digit
                       {"12345678A", "debería ser Z"},
                       {"X1234567T", "debería ser L"},
                       {"Q2826000A", "debería ser H"},
                       {"A58818502", "debería ser 1"},
                       {"B1234567", "no tiene 9 caracteres"},
                       {"I12345674", "no es un NIF, un NIE ni un CIF"},
                       {"1234567AB", "no es un NIF ni un NIE"},
                   });
}

TEST(TaxId, AccountsAndIbans) {
    compruebaTodos(taxid::problemaIban,
                   {
                       {"ES9121000418450200051332", nullptr},
                       {"ES91 2100 0418 4502 0005 1332", nullptr},
                       {"DE89370400440532013000", nullptr},
                       {"GB82WEST12345698765432", nullptr},
                       {"ES9121000418450200051333", "dígitos de control"},
                       {"DE8937040044053201300", "tiene 22 caracteres"},
                       {"9121000418450200051332", "no tiene la forma de un IBAN"},
                   });
    compruebaTodos(taxid::problemaCcc, {
                                           {"21000418450200051332", nullptr},
                                           {"2100-0418-45-0200051332", nullptr},
                                           {"21000418460200051332", "deberían ser 45"},
                                           {"2100041845020005133", "20 dígitos"},
                                       });
    // An IBAN sound as an IBAN whose Spanish account is not.
    const QString iban = UUtiles::CalculaIBAN(QStringLiteral("21000418990200051332"),
                                              QStringLiteral("ES"));
    const auto problema = taxid::problemaIban(iban);
    ASSERT_TRUE(problema);
    EXPECT_TRUE(problema->contains(QStringLiteral("deberían ser 45"))) << problema->toStdString();
}

} // namespace
