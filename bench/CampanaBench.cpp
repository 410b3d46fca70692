// The campaign of a model and period for an office of many taxpayers: every taxpayer's 303 of
// the first quarter stored and its file written (so the history has a row and the agency's
// folder a file for each), then the list read as the window reads it: the register, the
// model's table, the history, and each written file read and checked.
#include "BenchSize.h"
#include "TestMain.h"
#include "returns/office/Campaign.h"
#include "returns/office/FileCommand.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

QString registro(int n) {
    QString script;
    for (int i = 1; i <= n; ++i)
        script += QStringLiteral("INSERT INTO T_CONTRIBUYENTES (CONTRIBUYENTE, NIF, APELLIDOS, FP, "
                                 "IBAN, ADMINISTRACION) VALUES (%1, 'B%2', 'EMPRESA %1 SL', 3, "
                                 "'ES9121000418450200051332', '30600');\n")
                      .arg(i)
                      .arg(i, 8, 10, QChar(u'0'));
    return script;
}

void campaign(benchmark::State& state) {
    const int n = int(state.range(0));
    TempDir drive;
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    QDir(drive.path()).mkdir(QStringLiteral("aeat"));
    TestMain test{registro(n)};
    for (int i = 1; i <= n; ++i)
        if (FileCommand{"303", i, "1T", false}.run(test.main) != 0)
            state.SkipWithError("a 303 was not filed");
    for (auto _ : state) {
        Campaign campana(test.main, QStringLiteral("303"), QStringLiteral("1T"));
        const auto filas = campana.filas();
        if (int(filas.size()) != n)
            state.SkipWithError("a taxpayer is missing");
        benchmark::DoNotOptimize(filas);
    }
    state.counters["contribuyentes"] = n;
}
BENCHMARK(campaign)
    ->Arg(benchSize(100, 3))
    ->Arg(benchSize(500, 5))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
