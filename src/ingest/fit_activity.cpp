#include "ingest/fit_activity.h"

#include "core/best_efforts.h"
#include "fit/decoder.h"
#include "ingest/heart_rate_series.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace tw {
namespace {

// Positions in `requested`.
enum Field : std::size_t {
    StartTime,
    Sport,
    TotalElapsedTime,
    TotalTimerTime,
    TotalDistance,
    AvgHeartRate,
    AvgPower,
    RecordHeartRate,
    RecordDistance,
    RecordPower,
};

constexpr std::array requested{
    fit::session::startTime,    fit::session::sport,        fit::session::totalElapsedTime,
    fit::session::totalTimerTime, fit::session::totalDistance, fit::session::avgHeartRate,
    fit::session::avgPower,     fit::record::heartRate,     fit::record::distance,
    fit::record::power,
};

struct Session {
    std::optional<double> startTime;
    std::optional<double> sport;
    std::optional<double> elapsedSeconds;
    std::optional<double> timerSeconds;
    std::optional<double> metres;
    std::optional<double> avgHeartRate;
    std::optional<double> avgPower;
};

// A file may declare any numeric type for a field; keep what it says within an int.
int roundedInt(double v) {
    return static_cast<int>(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
}

QString sportKey(std::optional<double> sport) {
    if (sport == fit::sport::cycling)
        return QStringLiteral("rad");
    if (sport == fit::sport::swimming)
        return QStringLiteral("schwimmen");
    return QStringLiteral("laufen");
}

// A FIT date_time is a uint32; any other value is no time at all.
QDateTime startOf(std::optional<double> fitSeconds, const QDateTime &now) {
    if (!fitSeconds || *fitSeconds < 0 || *fitSeconds > 0xFFFFFFFF)
        return now;
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(*fitSeconds) + fit::epochToUnixSeconds);
}

template <typename T, typename Value>
std::optional<double> meanOf(const std::vector<T> &samples, Value value) {
    if (samples.empty())
        return std::nullopt;
    double sum = 0;
    for (const T &sample : samples)
        sum += value(sample);
    return sum / double(samples.size());
}

} // namespace

ActivityRead fitActivityFromBytes(QByteArrayView bytes, const QString &fileName, const QDateTime &now) {
    if (bytes.size() > maxFitFileBytes)
        return ImportSkipReason::tooLarge;

    std::optional<Session> session;
    std::vector<int> heartRates;
    // A worker reads file after file; its samples' memory stays with it, save what an unusually
    // long activity took.
    thread_local BestsBuffers buffers;
    buffers.trim();
    buffers.clear();
    std::vector<DistanceSample> &distances = buffers.distances;
    std::vector<PowerSample> &powers = buffers.powers;
    int sessions = 0;
    const auto collect = [&](const fit::Message &m) {
        if (m.number() == fit::mesg::record) {
            // Read from every record of every file: NaN for absent is cheaper than an optional.
            const double bpm = m.numberOrNaN(RecordHeartRate);
            if (!std::isnan(bpm) && isPlausibleHeartRate(bpm) && heartRates.size() < maxCollectedHeartRates)
                heartRates.push_back(static_cast<int>(std::lround(bpm)));
            if (const auto at = m.timestamp()) {
                const double seconds = *at;
                if (const double metres = m.numberOrNaN(RecordDistance); !std::isnan(metres))
                    distances.push_back({seconds, metres});
                if (const double watts = m.numberOrNaN(RecordPower); !std::isnan(watts))
                    powers.push_back({seconds, watts});
            }
        } else if (++sessions == 1) {
            session = Session{m.value(StartTime),     m.value(Sport),        m.value(TotalElapsedTime),
                              m.value(TotalTimerTime), m.value(TotalDistance), m.value(AvgHeartRate),
                              m.value(AvgPower)};
        }
    };
    const std::span data(reinterpret_cast<const std::uint8_t *>(bytes.data()), static_cast<std::size_t>(bytes.size()));
    if (!fit::decode(data, requested, collect))
        return ImportSkipReason::broken;
    if (!session)
        return ImportSkipReason::noSession;

    const double seconds = session->timerSeconds.value_or(session->elapsedSeconds.value_or(0.0));
    if (seconds < 60)
        return ImportSkipReason::tooShort;

    ImportedActivity activity;
    activity.source = fileName;
    activity.sport = sportKey(session->sport);
    activity.startedAt = startOf(session->startTime, now);
    activity.minutes = roundedInt(seconds / 60);
    activity.km = session->metres.value_or(0.0) / 1000;
    activity.hrSeries = thinHeartRates(heartRates);
    // A multisport file holds every leg's records; the activity is its first session, and a bike
    // leg's records must not become a run's best times.
    if (sessions > 1 && session->startTime) {
        const double from = *session->startTime;
        const double to = from + session->elapsedSeconds.value_or(seconds);
        std::erase_if(distances, [&](const DistanceSample &s) { return s.seconds < from || s.seconds > to; });
        std::erase_if(powers, [&](const PowerSample &s) { return s.seconds < from || s.seconds > to; });
    }
    // Some watches leave a session's averages out while its records hold them. The heart rates
    // are not split by leg, so a multisport file's first leg keeps only what its session says.
    const std::optional<double> recordsHr =
        sessions == 1 ? meanOf(heartRates, [](int bpm) { return double(bpm); }) : std::nullopt;
    activity.avgHr = roundedInt(session->avgHeartRate ? *session->avgHeartRate : recordsHr.value_or(0.0));
    const std::optional<double> recordsPower = meanOf(powers, [](const PowerSample &p) { return p.watts; });
    activity.avgWatts = roundedInt(session->avgPower ? *session->avgPower : recordsPower.value_or(0.0));
    // Walks, hikes and a multisport file's "generic" leg are kept as runs, but their times are no
    // run's best efforts.
    const bool noRun = activity.sport == QLatin1String("laufen") && session->sport != fit::sport::running;
    activity.bests = noRun ? ActivityBests{} : bestsOf(activity.sport, buffers);
    return activity;
}

ActivityRead readFitActivity(const QString &path, const QDateTime &now) {
    // Read rather than mapped: a file cut short under a mapping would kill the process.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImportSkipReason::unreadable;
    if (file.size() > maxFitFileBytes)
        return ImportSkipReason::tooLarge;
    const QByteArray bytes = file.readAll();
    return fitActivityFromBytes(bytes, QFileInfo(path).fileName(), now);
}

} // namespace tw
