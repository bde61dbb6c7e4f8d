// FIT throughput on the real device files: the bare decoder (with the importer's field requests)
// and the whole import of a file's bytes. bench/run_fit.sh sets this against the official SDK.
#include "fit/decoder.h"
#include "ingest/fit_activity.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The file's name travels with its bytes because the import takes both.
struct CorpusFile {
    QString name;
    QByteArray bytes;
};

const std::vector<CorpusFile> &corpus() {
    // Filled by the first call and kept until the process ends, so both benchmarks and every
    // iteration work on the same bytes in memory.
    static const std::vector<CorpusFile> files = [] {
        std::vector<CorpusFile> out;
        const QDir dir(QStringLiteral(TIDEWREN_TEST_DATA "/fit"));
        for (const QString &name : dir.entryList({QStringLiteral("*.fit"), QStringLiteral("*.FIT")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            // A file that cannot be opened is left out, and its size is then missing from
            // corpusBytes() too, so the throughput still matches what was decoded.
            if (f.open(QIODevice::ReadOnly))
                out.push_back({name, f.readAll()});
        }
        return out;
    }();
    return files;
}

// Summed in 64 bits because the callers multiply it by the iteration count.
std::int64_t corpusBytes() {
    std::int64_t n = 0;
    for (const CorpusFile &f : corpus())
        n += f.bytes.size();
    return n;
}

void FitDecodeCorpus(benchmark::State &state) {
    constexpr std::array requested{tw::fit::session::startTime,      tw::fit::session::sport,
                                   tw::fit::session::totalElapsedTime, tw::fit::session::totalTimerTime,
                                   tw::fit::session::totalDistance,  tw::fit::session::avgHeartRate,
                                   tw::fit::session::avgPower,       tw::fit::record::heartRate};
    std::size_t messages = 0;
    // The handler does next to nothing, so the time measured is the decoder's own; the count gives
    // its calls a visible result.
    const tw::fit::MessageHandler count = [&](const tw::fit::Message &) { ++messages; };
    for (auto _ : state)
        for (const CorpusFile &f : corpus())
            benchmark::DoNotOptimize(tw::fit::decode(
                {reinterpret_cast<const std::uint8_t *>(f.bytes.data()), static_cast<std::size_t>(f.bytes.size())},
                requested, count));
    benchmark::DoNotOptimize(messages);
    // One iteration is one pass over the whole corpus, hence iterations times the corpus size.
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void FitImportCorpus(benchmark::State &state) {
    // Taken once before the loop, so each import gets the same time and the clock call is not
    // measured.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state)
        for (const CorpusFile &f : corpus())
            benchmark::DoNotOptimize(tw::fitActivityFromBytes(f.bytes, f.name, now));
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

} // namespace

BENCHMARK(FitDecodeCorpus)->MinTime(2.0)->UseRealTime();
BENCHMARK(FitImportCorpus)->MinTime(2.0)->UseRealTime();
BENCHMARK_MAIN();
