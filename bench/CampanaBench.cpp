// The campaign of a model and period for an office of many taxpayers: every taxpayer's 303 of
// the first quarter stored and its file written (so the history has a row and the agency's
// folder a file for each), then the list read as the window reads it: the register, the
// model's table, the history, and each written file read and checked. An office that keeps
// earlier years has their returns and history rows too, which the lists of one year read past;
// the history of one taxpayer over those years is read as its window reads it.
#include "BenchSize.h"
#include "TestMain.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "returns/History.h"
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

// The years before 2018 of `n` taxpayers: every quarter's 303 stored, with its history row.
void anosAnteriores(TestMain& test, int n, int anos) {
    if (anos < 2)
        return;
    db::Transaction escritura(test.main.Database);
    db::Statement declaracion(test.main.Database, escritura);
    declaracion.setSql(QStringLiteral("insert into T_MOD303 (CONTRIBUYENTE, EJERCICIO, PERIODO, "
                                      "TIPO, C301, C303, C371) values (:c, :e, :p, 'I', 1000, "
                                      "210, 210)"));
    db::Statement historia(test.main.Database, escritura);
    historia.setSql(QStringLiteral(
        "insert into T_HISTORIAL (ID, CONTRIBUYENTE, MODELO, EJERCICIO, PERIODO, CLASE, FICHERO, "
        "MOMENTO, BYTES, SHA256, CASILLA, IMPORTE, ERRORES, AVISOS) values (gen_id(GEN_HISTORIAL, "
        "1), :c, '303', :e, :p, 'O', 'c:\\aeat\\303.txt', current_timestamp, 2929, :h, '71', "
        "210, 0, 0)"));
    for (int ano = 2018 - anos + 1; ano < 2018; ++ano)
        for (const char* periodo : {"1T", "2T", "3T", "4T"})
            for (int c = 1; c <= n; ++c)
                for (db::Statement* q : {&declaracion, &historia}) {
                    q->setParam(QStringLiteral("C"), c);
                    q->setParam(QStringLiteral("E"), ano);
                    q->setParam(QStringLiteral("P"), QLatin1String(periodo));
                    if (q == &historia)
                        q->setParam(QStringLiteral("H"), QString(64, u'0'));
                    q->execute();
                }
    escritura.commit();
}

// `n` taxpayers' 303 of 2018's first quarter filed, over `anos` years of returns.
struct Oficina {
    Oficina(int n, int anos) : test{registro(n)} {
        QDir(drive.path()).mkdir(QStringLiteral("aeat"));
        anosAnteriores(test, n, anos);
        for (int i = 1; i <= n; ++i)
            if (FileCommand{"303", i, "1T", false}.run(test.main) != 0)
                fallo = true;
    }
    TempDir drive;
    ScopedEnv driveC{"TRIBUTRA_DRIVE_C", drive.path().toLocal8Bit()};
    TestMain test;
    bool fallo = false;
};

void campaign(benchmark::State& state) {
    const int n = int(state.range(0));
    Oficina oficina(n, int(state.range(1)));
    TestMain& test = oficina.test;
    if (oficina.fallo)
        state.SkipWithError("a 303 was not filed");
    for (auto _ : state) {
        Campaign campana(test.main, QStringLiteral("303"), QStringLiteral("1T"));
        const auto filas = campana.filas();
        if (int(filas.size()) != n)
            state.SkipWithError("a taxpayer is missing");
        benchmark::DoNotOptimize(filas);
    }
    state.counters["contribuyentes"] = n;
    state.counters["ejercicios"] = double(state.range(1));
}
BENCHMARK(campaign)
    ->Args({benchSize(100, 3), 1})
    ->Args({benchSize(500, 5), 1})
    ->Args({benchSize(500, 5), 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One taxpayer's files of every year, as its window in the register lists them.
void history(benchmark::State& state) {
    const int n = int(state.range(0));
    Oficina oficina(n, int(state.range(1)));
    if (oficina.fallo)
        state.SkipWithError("a 303 was not filed");
    for (auto _ : state) {
        const auto filas = history::lista(oficina.test.main.Database, n / 2 + 1);
        if (int(filas.size()) != 1 + 4 * (int(state.range(1)) - 1))
            state.SkipWithError("a file is missing");
        benchmark::DoNotOptimize(filas);
    }
    state.counters["ejercicios"] = double(state.range(1));
}
BENCHMARK(history)
    ->Args({benchSize(500, 5), 1})
    ->Args({benchSize(500, 5), 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
