// Reading and writing a 200-page memoria as RTF (about 1 MB), and replacing its formula
// placeholders line by line as the memoria composition does.
#include "BenchSize.h"
#include "richtext/Rtf.h"
#include "richtext/TextLines.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// The number of pages generated into the memoria. Every page adds the same blocks, so the RTF size
// grows with this count.
const int kPages = benchSize(200, 2);

// The sentence holds accented letters, ñ and the euro sign, so the round trip carries characters
// outside ASCII.
const QString kSentence = QStringLiteral(
    "La sociedad ha formulado las cuentas anuales del ejercicio con arreglo a los principios "
    "contables, y la compañía de Peña e hijos aporta 1.250 € de capital. ");

// Every run names its font family, size, weight and italics, so each `insertText` carries a
// complete character format.
QTextCharFormat format(double points, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    return f;
}

// A page: a centred heading, justified paragraphs with emphasis, colour and placeholders,
// a short bullet list and a tabbed line with a line break.
void addPage(QTextCursor& c, int page) {
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    c.insertBlock(heading);
    c.insertText(QStringLiteral("%1. Notas de la memoria").arg(page), format(14, true));

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setTextIndent(24);
    for (int p = 0; p < 6; ++p) {
        c.insertBlock(body);
        c.insertText(kSentence.repeated(4), format(11));
        c.insertText(QStringLiteral("Importe: "), format(11, false, true));
        // The number is padded to three digits, so p = 0 gives "[Formula 001]", 13 characters.
        // That is the length `BM_ReplacePlaceholders` replaces.
        c.insertText(QStringLiteral("[Formula %1]").arg(p + 1, 3, 10, QLatin1Char('0')),
                     format(11, true));
        QTextCharFormat red = format(11);
        red.setForeground(QColor(192, 0, 0));
        c.insertText(QStringLiteral(" euros, según el anexo."), red);
    }
    QTextBlockFormat item;
    item.setLeftMargin(48);
    for (int b = 0; b < 3; ++b) {
        c.insertBlock(item);
        if (b == 0)
            c.createList(QTextListFormat::ListDisc);
        c.insertText(QStringLiteral("Partida del balance número %1").arg(b), format(11));
    }
    c.insertBlock(QTextBlockFormat());
    // A line separator keeps both placeholders in one block, so one line of `TextLines` may hold
    // more than one placeholder. Each page has eight placeholders.
    c.insertText(QStringLiteral("Total\t[Formula 006]") + QChar::LineSeparator +
                     QStringLiteral("Año anterior\t[Formula 007]"),
                 format(11, true));
}

const QByteArray& memoria() {
    // The document is built and written once per process, on the first call. Generation never
    // falls inside a timed loop.
    static const QByteArray rtf = [] {
        QTextDocument doc;
        QTextCursor c(&doc);
        for (int page = 1; page <= kPages; ++page)
            addPage(c, page);
        return richtext::writeRtf(doc);
    }();
    return rtf;
}

void BM_ReadRtf(benchmark::State& state) {
    const QByteArray& rtf = memoria();
    for (auto _ : state) {
        QTextDocument doc;
        benchmark::DoNotOptimize(richtext::readRtf(rtf, doc));
    }
    // The throughput counts the RTF input size for each iteration.
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
    QTextDocument doc;
    (void)richtext::readRtf(memoria(), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(richtext::writeRtf(doc));
    // The bytes counted are the size of the RTF read, not of the RTF written.
    state.SetBytesProcessed(state.iterations() * memoria().size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// Every placeholder of the document replaced by a 13-character amount.
void BM_ReplacePlaceholders(benchmark::State& state) {
    for (auto _ : state) {
        // Replacement changes the document, so each iteration needs a fresh copy. Reading it is
        // kept out of the time.
        state.PauseTiming();
        QTextDocument doc;
        (void)richtext::readRtf(memoria(), doc);
        state.ResumeTiming();
        richtext::TextLines lines(doc);
        for (int i = 0; i < lines.count(); ++i) {
            // After each replacement the search starts again from the line's start. The
            // replacement holds no '[', so each pass removes one and the loop ends when none is
            // left.
            for (qsizetype p = lines.text(i).indexOf(u'['); p >= 0; p = lines.text(i).indexOf(u'['))
                lines.replace(i, int(p), 13, QStringLiteral("      1234,50"));
        }
    }
}
BENCHMARK(BM_ReplacePlaceholders)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is chosen, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
