// The database layer against the raw client API, side by side on one database:
// fetching 100,000 rows of (integer, 30-character text, double), and posting 10,000
// rows with a commit retaining after each.
#include "BenchSize.h"
#include "config/AdminAccount.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/ExecuteImmediate.h"
#include "db/Transaction.h"
#include "schema/SystemDatabase.h"
#include "util/Win1252.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QTemporaryDir>

#include <cstring>
#include <map>

namespace {

// Row counts for the fetch and post benchmarks, taken from benchSize.
const int kFetchRows = benchSize(100000, 100);
const int kPostRows = benchSize(10000, 20);
// 29 characters, one of them outside ASCII, so the raw path's Win1252 conversion has a non-ASCII
// character to map, and the text still fits VARCHAR(30).
const QString kText = QStringLiteral("Contribuyente de prueba Peña ");

// Shared fixture: a temporary system database holding both tables. Declaration order builds the
// transaction after the database it uses and destroys it first, and destroys both before the
// folder is removed.
struct BenchDatabase {
    QTemporaryDir dir;
    db::Database database;
    db::Transaction transaction{database};

    BenchDatabase() {
        const QString path = dir.filePath(QStringLiteral("bench.fdb"));
        schema::createSystemDatabase(path, config::adminParams());
        database.setDatabaseName(path);
        database.setParams(config::adminParams());
        database.open();
        db::executeImmediate(
            transaction,
            QStringLiteral(
                "create table T_LEIDO (ID integer, TXT varchar(30), VAL double precision)"));
        db::executeImmediate(
            transaction,
            QStringLiteral(
                "create table T_GRABADO (ID integer, TXT varchar(30), VAL double precision)"));
        // Commits the table definitions before the execute block inserts into T_LEIDO.
        transaction.commit();
        // Fills T_LEIDO in one server-side block. Row i has ID i, TXT 'Contribuyente de prueba i'
        // and VAL i × 1.5, so row 4 holds VAL 6.
        db::executeImmediate(
            transaction,
            QStringLiteral(
                "execute block as declare i integer = 0; begin "
                "while (i < %1) do begin "
                "insert into T_LEIDO values (:i, 'Contribuyente de prueba ' || :i, :i * 1.5); "
                "i = i + 1; end end")
                .arg(kFetchRows));
        transaction.commit();
    }

    // Empties T_GRABADO and commits, so every post iteration starts from an empty table. Callers
    // run it with timing paused.
    void emptyPosted() {
        db::executeImmediate(transaction, QStringLiteral("delete from T_GRABADO"));
        transaction.commit();
    }
};

// Built on the first call, which happens before any timed loop, and shared by all four benchmarks.
BenchDatabase& bench() {
    static BenchDatabase instance;
    return instance;
}

// Running totals of what each fetch reads. They are handed to DoNotOptimize so the reads cannot be
// dropped.
struct Sink {
    qint64 ids = 0;
    qsizetype chars = 0;
    double sum = 0;
};

void BM_FetchDataSet(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        db::DataSet ds(b.database, b.transaction);
        ds.setSelectSql(QStringLiteral("select ID, TXT, VAL from T_LEIDO"));
        ds.open();
        // Fields are looked up by name once per open and read through the same references on every
        // row.
        db::Field& id = ds.field(QStringLiteral("ID"));
        db::Field& txt = ds.field(QStringLiteral("TXT"));
        db::Field& val = ds.field(QStringLiteral("VAL"));
        Sink sink;
        for (; !ds.eof(); ds.next()) {
            sink.ids += id.asInteger();
            sink.chars += txt.asString().size();
            sink.sum += val.asFloat();
        }
        benchmark::DoNotOptimize(sink);
    }
}

void BM_FetchRaw(benchmark::State& state) {
    auto& b = bench();
    using namespace Firebird;
    for (auto _ : state) {
        // Each iteration gets its own status, which throws on any error. It uses the layer's
        // attachment and transaction handle, so both fetches read in the same transaction.
        ThrowStatusWrapper st(fb_get_master_interface()->getStatus());
        auto* tra = b.transaction.handle();
        // Length 0 means the text is null-terminated. The metadata is fetched at prepare time.
        auto* stmt =
            b.database.attachment()->prepare(&st, tra, 0, "select ID, TXT, VAL from T_LEIDO", 1,
                                             IStatement::PREPARE_PREFETCH_METADATA);
        auto* meta = stmt->getOutputMetadata(&st);
        // One buffer holds the whole output message; each column is read at the offset the
        // metadata gives.
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        const unsigned idOff = meta->getOffset(&st, 0), txtOff = meta->getOffset(&st, 1),
                       valOff = meta->getOffset(&st, 2);
        auto* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        Sink sink;
        while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
            ISC_LONG id;
            std::memcpy(&id, buf.data() + idOff, sizeof id);
            ISC_USHORT len;
            // A VARCHAR arrives as a two-byte length followed by its bytes, so the text starts two
            // bytes after its offset.
            std::memcpy(&len, buf.data() + txtOff, sizeof len);
            const QString txt = util::fromWin1252(
                QByteArray(reinterpret_cast<const char*>(buf.data()) + txtOff + 2, len));
            double val;
            std::memcpy(&val, buf.data() + valOff, sizeof val);
            sink.ids += id;
            sink.chars += txt.size();
            sink.sum += val;
        }
        // Released in reverse order of acquiring: cursor, metadata, statement, then the status.
        rs->close(&st);
        meta->release();
        stmt->free(&st);
        st.dispose();
        benchmark::DoNotOptimize(sink);
    }
}

// Emptying the table and building and opening the data set run with timing paused. Only the
// append, set and post of each row is timed.
void BM_PostDataSet(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.emptyPosted();
        db::DataSet ds(b.database, b.transaction);
        ds.setSelectSql(QStringLiteral("select ID, TXT, VAL from T_GRABADO"));
        ds.setInsertSql(
            QStringLiteral("insert into T_GRABADO (ID, TXT, VAL) values (:ID, :TXT, :VAL)"));
        // Commits retaining after every post, matching the raw benchmark's commit per row.
        ds.afterPost.add([](db::DataSet& d) { d.transaction().commitRetaining(); });
        ds.open();
        state.ResumeTiming();
        for (int i = 0; i < kPostRows; ++i) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(i);
            ds.field(QStringLiteral("TXT")).setAsString(kText);
            ds.field(QStringLiteral("VAL")).setAsFloat(i * 1.5);
            ds.post();
        }
    }
}

// Unlike the layer version, preparing the statement and reading its metadata fall inside the timed
// part.
void BM_PostRaw(benchmark::State& state) {
    auto& b = bench();
    using namespace Firebird;
    // Converted once, outside the iterations.
    const QByteArray text = util::toWin1252(kText);
    for (auto _ : state) {
        state.PauseTiming();
        b.emptyPosted();
        state.ResumeTiming();
        ThrowStatusWrapper st(fb_get_master_interface()->getStatus());
        auto* tra = b.transaction.handle();
        auto* stmt = b.database.attachment()->prepare(
            &st, tra, 0, "insert into T_GRABADO (ID, TXT, VAL) values (?, ?, ?)", 1,
            IStatement::PREPARE_PREFETCH_METADATA);
        auto* meta = stmt->getInputMetadata(&st);
        // Zero-filled, so the message's null indicators stay 0 and every parameter is sent as not
        // null.
        std::vector<unsigned char> buf(meta->getMessageLength(&st), 0);
        const unsigned idOff = meta->getOffset(&st, 0), txtOff = meta->getOffset(&st, 1),
                       valOff = meta->getOffset(&st, 2);
        for (int i = 0; i < kPostRows; ++i) {
            const ISC_LONG id = i;
            std::memcpy(buf.data() + idOff, &id, sizeof id);
            const ISC_USHORT len = ISC_USHORT(text.size());
            std::memcpy(buf.data() + txtOff, &len, sizeof len);
            // Length first, then the bytes at offset + 2: the same VARCHAR layout the fetch reads.
            std::memcpy(buf.data() + txtOff + 2, text.constData(), size_t(len));
            const double val = i * 1.5;
            std::memcpy(buf.data() + valOff, &val, sizeof val);
            stmt->execute(&st, tra, meta, buf.data(), nullptr, nullptr);
            tra->commitRetaining(&st);
        }
        meta->release();
        stmt->free(&st);
        st.dispose();
    }
}

// Fetches repeat for at least 2 s each. Posts run exactly three iterations, since each iteration
// posts every row with its own commit.
BENCHMARK(BM_FetchDataSet)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FetchRaw)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PostDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PostRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints the layer's cost over the raw API once both of a pair have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Passes runs to the console as usual and records each function's adjusted real time, in the
    // benchmark's unit, which is milliseconds here.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    // After all output, prints each pair's ratio. The target is only printed, never checked.
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("fetch", "BM_FetchDataSet", "BM_FetchRaw", 1.5);
        ratio("post", "BM_PostDataSet", "BM_PostRaw", 1.2);
    }

private:
    void ratio(const char* what, const std::string& layer, const std::string& raw, double target) {
        // A pair with either side missing, for example when a filter ran only one of them, prints
        // nothing.
        if (!times_.count(layer) || !times_.count(raw))
            return;
        // With the layer at 30 ms and raw at 25 ms, the ratio is 1.20 against a target of 1.5.
        const double r = times_[layer] / times_[raw];
        std::printf("%s: layer %.1f ms, raw %.1f ms, ratio %.2f (target at most %.1f)\n", what,
                    times_[layer], times_[raw], r, target);
    }
    std::map<std::string, double> times_;
};

} // namespace

// Uses the ratio reporter in place of the default console one.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
