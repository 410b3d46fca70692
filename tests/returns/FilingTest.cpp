// The one road from a return to the agency: what the caller's policy decides, and that the
// bytes checked are the bytes written and recorded.
#include "returns/Filing.h"
#include "M111Fixture.h"
#include "returns/periodic/PeriodicReturnFile.h"
#include "returns/FilingPolicy.h"
#include "returns/ReturnFile.h"
#include "util/Error.h"

#include <QCryptographicHash>

namespace {

using Decision = FilingPolicy::Decision;

// Files taxpayers' first quarters of model 111 through `fileReturn` and reads back the files and
// the history rows.
class FilingTest : public M111Test {
protected:
    PeriodicReturnFile file{dm};

    // A 1T return of `taxpayer` with one withholding, on screen; 13's tax number has a
    // wrong control character, an error of the check.
    void onScreen(int taxpayer, double importe = 1000) {
        choose(taxpayer, "1T");
        box("C3I01").setAsInteger(1);
        box("C3I02").setAsFloat(importe);
        box("C3I03").setAsFloat(150);
    }
    // Yields an empty array when the file cannot be opened, so a missing file compares unequal
    // rather than failing.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::vector<history::Entrada> history(int taxpayer) {
        return history::lista(test.main.Database, taxpayer);
    }
};

TEST_F(FilingTest, TheCheckSErrorsAreDecidedByThePolicy) {
    const QString copy = agencyFile(QStringLiteral("TALLERES DEL SEGURA SL_1T.111"));
    struct Case {
        Decision errors;
        std::optional<bool> answer; // the user's, when asked
        Filing::Outcome outcome;
    } cases[] = {
        {Decision::Ask, false, Filing::Outcome::Declined},
        {Decision::Refuse, {}, Filing::Outcome::Refused},
        {Decision::Ask, true, Filing::Outcome::Written},
        {Decision::Write, {}, Filing::Outcome::Written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.errors));
        QFile::remove(copy);
        // The amount grows with each written file, so no case repeats the bytes of an earlier one.
        onScreen(13, 1000 + history(13).size()); // each file differs from the last
        // Queues the user's answer, for the two `Ask` cases only.
        if (c.answer)
            test.prompts.answer(*c.answer);
        // Policy order: replace decision, errors decision, then two option names. The last one
        // appears in the refusal reason.
        const Filing f = fileReturn(test.main, file,
                                    {Decision::Write, c.errors, {}, QStringLiteral("--estricto")});
        EXPECT_EQ(f.outcome, c.outcome);
        // The wrong control character of taxpayer 13 always gives exactly one error, whatever the
        // outcome.
        EXPECT_EQ(f.check.errores(), 1);
        EXPECT_EQ(QFile::exists(copy), c.outcome == Filing::Outcome::Written);
        if (c.outcome == Filing::Outcome::Refused) {
            EXPECT_EQ(f.motivo, QStringLiteral(
                                    "No se graba el fichero del modelo 111: tiene errores (--estricto)"));
        }
        // Drops the unposted record on screen before the next case picks the taxpayer again.
        record().cancel();
    }
    // Only the two `Written` cases add a history row.
    EXPECT_EQ(history(13).size(), 2u) << "a row for each file written, none for the others";
}

TEST_F(FilingTest, AFileThatWouldReplaceAnEarlierOneIsDecidedByThePolicy) {
    onScreen(12);
    // The first file replaces nothing, so `writes()` writes it.
    ASSERT_TRUE(fileReturn(test.main, file, FilingPolicy::writes()).written())
        << test.prompts.log().join(u'\n').toStdString();
    const QByteArray first = read(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111")));

    // The same bytes again replace nothing and are not asked about.
    EXPECT_TRUE(fileReturn(test.main, file, {Decision::Refuse, Decision::Write}).written());

    // Changing an amount changes the bytes, so the next file would replace the first.
    box("C3I02").setAsFloat(2000);
    const Filing refused = fileReturn(
        test.main, file, {Decision::Refuse, Decision::Write, QStringLiteral("--reemplaza")});
    EXPECT_EQ(refused.outcome, Filing::Outcome::Refused);
    EXPECT_TRUE(refused.motivo.startsWith(QStringLiteral("El modelo 111 del periodo 1T de 2018 de este contribuyente ya se grabó el ")))
        << refused.motivo.toStdString();
    EXPECT_TRUE(refused.motivo.endsWith(QStringLiteral(": no se reemplaza sin --reemplaza")));
    // The user declines: the outcome is `Declined` and the first file stays byte for byte.
    test.prompts.answer(false);
    EXPECT_EQ(fileReturn(test.main, file, FilingPolicy::asks()).outcome, Filing::Outcome::Declined);
    EXPECT_EQ(read(agencyFile(QStringLiteral("GARCIA  DE LA FUENTE_1T.111"))), first);

    test.prompts.answer(true);
    const Filing replaced = fileReturn(test.main, file, FilingPolicy::asks());
    ASSERT_TRUE(replaced.written());
    EXPECT_NE(replaced.bytes, first);
    const auto rows = history(12);
    // Three rows: the first file, the identical second one, and the replacement. The newest row
    // comes first.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].reemplaza, rows[1].id) << "the row says which file it replaced";
}

// A return whose preparation changes what it files, as a post that clears a field does.
class Changing : public ReturnFile {
public:
    explicit Changing(QString ruta) : ruta_(std::move(ruta)) {}
    int composed = 0;
    bool failBeside = false;

    // Remembers `store`, so that `compose` shows whether it ran after preparing with `store`.
    bool prepare(bool store) override {
        stored_ = store;
        return true;
    }
    history::Entrada entradaHistorial() override {
        history::Entrada e;
        e.contribuyente = 12;
        e.modelo = QStringLiteral("347");
        e.ejercicio = 2018;
        e.periodo = QStringLiteral("0A");
        e.clase = u'O';
        return e;
    }
    // Counts its calls, so the test can see a single composition serves the check, the write and
    // the record.
    QByteArray compose() override {
        ++composed;
        return stored_ ? QByteArray("as stored\r\n") : QByteArray("as on screen\r\n");
    }
    QString rutaImpresion() const override { return ruta_; }
    QString nombreCopia() override { return QStringLiteral("GARCIA_0A.347"); }
    // When `failBeside` is set, this throws after the main file has been written, standing for a
    // side file that cannot be made.
    void written(const QByteArray&) override {
        if (failBeside)
            throw tributra::Error(QStringLiteral("No se puede crear el fichero para la carátula"));
    }
    QString writtenMessage(const Filing&) override { return {}; }
    QString writeError() const override { return QStringLiteral("no"); }

private:
    QString ruta_;
    bool stored_ = false;
};

TEST_F(FilingTest, TheBytesCheckedAreTheBytesWrittenBatchedAndRecorded) {
    Changing declaracion(test.work.file(QStringLiteral("mod347.txt")));
    const QString batch = test.work.file(QStringLiteral("lote"));
    FilingPolicy policy{Decision::Write, Decision::Write};
    // With `store` set, `prepare` is called with true, so the expected bytes are `as stored`.
    policy.store = true;
    policy.batchFolder = batch;
    const Filing f = fileReturn(test.main, declaracion, policy);

    ASSERT_TRUE(f.written());
    // One call proves the checked bytes, the written bytes and the recorded bytes are the same
    // array.
    EXPECT_EQ(declaracion.composed, 1);
    EXPECT_EQ(f.bytes, QByteArray("as stored\r\n"));
    EXPECT_EQ(read(f.ruta), f.bytes);
    EXPECT_EQ(read(drive.file(QStringLiteral("aeat/347_2018/GARCIA_0A.347"))), f.bytes);
    // The batch folder's copy has the trailing `\r\n` removed.
    EXPECT_EQ(read(batch + QStringLiteral("/GARCIA_0A.347")), QByteArray("as stored"))
        << "the batch upload takes no end of line";
    const auto rows = history(12);
    ASSERT_EQ(rows.size(), 1u);
    // The history row keeps the SHA-256 of the written bytes, as lowercase hex.
    EXPECT_EQ(rows[0].sha256,
              QString::fromLatin1(QCryptographicHash::hash(f.bytes, QCryptographicHash::Sha256).toHex()));
}

TEST_F(FilingTest, WhatCannotBeWrittenBesideTheFileTakesTheFileBack) {
    Changing declaracion(test.work.file(QStringLiteral("mod347.txt")));
    declaracion.failBeside = true;
    // The `written()` hook throws, so the filing fails.
    const Filing f = fileReturn(test.main, declaracion, FilingPolicy::writes());
    EXPECT_EQ(f.outcome, Filing::Outcome::Failed);
    // The print file and the agency copy are both removed again, and no history row stays.
    EXPECT_FALSE(QFile::exists(f.ruta));
    EXPECT_FALSE(QFile::exists(drive.file(QStringLiteral("aeat/347_2018/GARCIA_0A.347"))));
    EXPECT_TRUE(history(12).empty());
    // The thrown message is shown, then the return's general write failure.
    EXPECT_EQ(test.prompts.log(),
              (QStringList{QStringLiteral("information: No se puede crear el fichero para la carátula"),
                           QStringLiteral("information: Error en la grabación de archivo")}));
}

} // namespace
