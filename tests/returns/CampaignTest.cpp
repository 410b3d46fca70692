// A model's campaign at a glance: who files it, how far each return got, what the check of
// each written file finds, and the totals.
#include "returns/office/Campaign.h"
#include "M111Fixture.h"
#include "returns/office/FileCommand.h"
#include "util/UsageError.h"

namespace {

class CampaignTest : public M111Test {
protected:
    // A stored 111 whose result (box 30) is `resultado`.
    void m111(int contribuyente, const char* periodo, double resultado) {
        // Stores a filed-style 111 row for 2018 with one recipient and 1000 as the amount, and
        // `resultado` in four amount columns at once; the second test changes C3T03 alone, and the
        // stored result that the campaign reports follows it.
        execute(QStringLiteral(
                    "insert into T_MOD111 (CONTRIBUYENTE, EJERCICIO, PERIODO, TIPO, C3I01, C3I02, "
                    "C3I03, C3T01, C3T03, C401) values (%1, 2018, '%2', 'I', 1, 1000, %3, "
                    "%3, %3, %3)")
                    .arg(contribuyente)
                    .arg(QLatin1String(periodo))
                    .arg(resultado));
    }
    void taxpayer(int numero, const char* nif, const char* nombre) {
        execute(QStringLiteral("insert into T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, FP) "
                               "values (%1, '%2', '%3', 1)")
                    .arg(numero)
                    .arg(QLatin1String(nif), QLatin1String(nombre)));
    }
    std::map<int, Campaign::Fila> porContribuyente(bool todos = false) {
        std::map<int, Campaign::Fila> filas;
        for (Campaign::Fila& f : Campaign(test.main, "111", "2T").filas(todos))
            filas.emplace(f.contribuyente, std::move(f));
        return filas;
    }
};

// Taxpayers 12 and 13 get no taxpayer() call here, yet 13's name is checked, so both must already
// be on the register. Taxpayer 15 stored only 1T, so for 2T it counts as not started and has no
// amount.
TEST_F(CampaignTest, EachTaxpayerWhoFilesTheModelWithTheStateOfItsReturn) {
    taxpayer(14, "00000014Z", "SIN RETENCIONES");
    taxpayer(15, "00000015S", "SOLO PRIMER TRIMESTRE");
    taxpayer(16, "00000016Q", "DOS VECES");
    m111(12, "2T", 150);   // filed
    m111(13, "2T", 80.25); // captured, not filed
    m111(15, "1T", 10);    // filed the first quarter only
    m111(16, "2T", 40);    // filed, then filed again replacing it
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    ASSERT_EQ((FileCommand{"111", 16, "2T", false}.run(test.main)), 0);
    // Changing 16's amounts between the two filings shows that its amount comes from the stored
    // row after the replacing filing, giving 45 rather than 40.
    execute(QStringLiteral("update T_MOD111 set C3I03 = 45, C3T01 = 45, C3T03 = 45, C401 = 45 "
                           "where CONTRIBUYENTE = 16"));
    ASSERT_EQ((FileCommand{"111", 16, "2T", false, false, true}.run(test.main)), 0);

    auto filas = porContribuyente();
    ASSERT_EQ(filas.size(), 4u) << "14 files no 111";
    using E = Campaign::Estado;
    const std::pair<int, E> estados[] = {
        {12, E::Grabada}, {13, E::Capturada}, {15, E::SinEmpezar}, {16, E::Reemplazada}};
    for (const auto& [contribuyente, estado] : estados)
        EXPECT_EQ(filas.at(contribuyente).estado, estado) << contribuyente;
    EXPECT_EQ(filas.at(12).hallazgos, QStringLiteral("0 errores, 0 avisos"));
    EXPECT_EQ(filas.at(12).errores, 0);
    EXPECT_EQ(filas.at(12).ultimo->clase, u'O');
    EXPECT_EQ(filas.at(13).nombre, QStringLiteral("TALLERES DEL SEGURA SL"));
    EXPECT_FALSE(filas.at(13).ultimo);
    EXPECT_FALSE(filas.at(15).importe) << "nothing stored for 2T";
    EXPECT_DOUBLE_EQ(*filas.at(16).importe, 45);

    std::vector<Campaign::Fila> lista;
    for (auto& [n, f] : filas)
        lista.push_back(f);
    // Only rows with an amount add to the total: 150 + 80.25 + 45 = 275.25, and 15 adds nothing.
    // The loop then checks that each of the four states, used as an index from 0 to 3, counts
    // exactly one row.
    const Campaign::Totales t = Campaign::totales(lista);
    EXPECT_DOUBLE_EQ(t.importe, 150 + 80.25 + 45);
    for (int estado = 0; estado < 4; ++estado)
        EXPECT_EQ(t.porEstado[estado], 1) << Campaign::nombre(E(estado)).toStdString();

    // Taxpayer 14 appears only in the full register, and as not started.
    EXPECT_EQ(porContribuyente(true).size(), 5u) << "every taxpayer of the register";
    EXPECT_EQ(porContribuyente(true).at(14).estado, E::SinEmpezar);
}

// What the check of a written file says: the file is gone, it changed since it was written,
// or the return was changed after it.
TEST_F(CampaignTest, AWrittenFileIsCheckedAgainstWhatWasFiled) {
    m111(12, "2T", 150);
    m111(13, "2T", 80);
    ASSERT_EQ((FileCommand{"111", 12, "2T", false}.run(test.main)), 0);
    ASSERT_EQ((FileCommand{"111", 13, "2T", false}.run(test.main)), 0);
    EXPECT_EQ(porContribuyente().at(13).hallazgos, QStringLiteral("1 error, 0 avisos"))
        << "B30000001 has the wrong control character";

    // The file itself is still sound, so its check is unchanged. The finding text then adds the
    // stored result against the file's result, both written with a decimal comma.
    execute(QStringLiteral("update T_MOD111 set C3T03 = 151 where CONTRIBUYENTE = 12"));
    EXPECT_EQ(porContribuyente().at(12).hallazgos,
              QStringLiteral("0 errores, 0 avisos; el resultado guardado (151,00) no es el del "
                             "fichero (150,00)"));
    // The agency copy's name keeps the double space of the stored surname. Appending one byte is
    // enough for the file to count as changed, and that message then replaces the whole report,
    // result note included.
    QFile copia(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_2T.111")));
    ASSERT_TRUE(copia.open(QIODevice::Append));
    copia.write(" ");
    copia.close();
    EXPECT_EQ(porContribuyente().at(12).hallazgos,
              QStringLiteral("El fichero ha cambiado desde que se grabó"));
    ASSERT_TRUE(copia.remove());
    // Once the file is missing, the row counts one error.
    EXPECT_EQ(porContribuyente().at(12).hallazgos,
              QStringLiteral("No se encuentra el fichero grabado"));
    EXPECT_EQ(porContribuyente().at(12).errores, 1);
}

// An unknown model and a 111 period not written like "2T" both throw. Model 390 takes no period.
TEST_F(CampaignTest, AModelOrPeriodThatIsNoneIsRefused) {
    EXPECT_THROW(Campaign(test.main, "999", "1T"), tributra::UsageError);
    EXPECT_THROW(Campaign(test.main, "111", "01"), tributra::UsageError);
    EXPECT_THROW(Campaign(test.main, "111", "0"), tributra::UsageError);
    EXPECT_NO_THROW(Campaign(test.main, "390", QString()));
}

} // namespace
