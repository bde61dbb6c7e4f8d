// Reading a 20 MB GPX track: our reader from memory and from a file, against libxml2's streaming
// reader (`xmllint --stream --noout`) on the same file, whole process included.
#include "ingest/gpx_route.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>

extern char **environ;

namespace {

constexpr qsizetype trackBytes = 20'000'000;

// The real file's track points, repeated until the track is just under trackBytes: real
// coordinates, elevations and time stamps, the size of the largest file the importer reads.
struct Track {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;

    Track() {
        QFile real(QStringLiteral(TIDEWREN_TEST_DATA "/gpx/Mojstrovka.gpx"));
        if (!real.open(QIODevice::ReadOnly))
            return;
        const QByteArray text = real.readAll();
        const qsizetype first = text.indexOf("<trkpt");
        const qsizetype end = text.lastIndexOf("</trkpt>") + qsizetype(sizeof("</trkpt>") - 1);
        if (first < 0 || end <= first)
            return;
        const QByteArray head = text.left(first), points = text.mid(first, end - first) + '\n',
                         tail = text.mid(end);
        bytes = head + points.repeated((trackBytes - head.size() - tail.size()) / points.size()) + tail;
        path = dir.filePath(QStringLiteral("track.gpx"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            bytes.clear();
    }
};

const Track &track() {
    static const Track t;
    return t;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// "MB=…/s" is megabytes (10^6 bytes) per second of wall time; "cpu_MB_per_s" per second of CPU
// time (user + system) of the process doing the reading, which other load on the machine
// disturbs less.
void report(benchmark::State &state, double cpuSeconds) {
    const double megabytes = double(track().bytes.size()) * double(state.iterations()) / 1e6;
    state.counters["MB"] = benchmark::Counter(megabytes, benchmark::Counter::kIsRate);
    state.counters["cpu_MB_per_s"] = cpuSeconds > 0 ? megabytes / cpuSeconds : 0.0;
    state.counters["file_MB"] = double(track().bytes.size()) / 1e6;
}

template <typename Read>
void measureInProcess(benchmark::State &state, Read read) {
    if (track().bytes.isEmpty())
        return state.SkipWithError("could not write the track");
    const double cpuStart = processCpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    report(state, processCpuSeconds() - cpuStart);
}

void gpxRouteFromBytes(benchmark::State &state) {
    measureInProcess(state, [] { return tw::gpxRouteFromBytes(track().bytes, QStringLiteral("track.gpx")); });
}

void readGpxRoute(benchmark::State &state) {
    measureInProcess(state, [] { return tw::readGpxRoute(track().path); });
}

void xmllintStream(benchmark::State &state) {
    if (track().bytes.isEmpty())
        return state.SkipWithError("could not write the track");
    const QByteArray path = track().path.toLocal8Bit();
    char program[] = "xmllint", stream[] = "--stream", noout[] = "--noout";
    char *argv[] = {program, stream, noout, const_cast<char *>(path.constData()), nullptr};
    double cpuSeconds = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
            wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("xmllint failed or is not installed");
        cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    report(state, cpuSeconds);
}

} // namespace

BENCHMARK(gpxRouteFromBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readGpxRoute)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(xmllintStream)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
