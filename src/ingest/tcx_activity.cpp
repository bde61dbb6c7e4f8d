/*
 * Turns the first activity of a TCX document into an imported activity, or into the reason for
 * skipping it. Start, duration and distance come from the laps; heart rates and best efforts come
 * from the track points. The cheap lap totals are checked first, so the track is walked only for
 * an activity that will be kept. Reading from memory and reading from a path share all of this and
 * differ only in how a failed parse is explained.
 */
#include "ingest/tcx_activity.h"

#include "core/best_efforts.h"
#include "ingest/heart_rate_series.h"
#include "ingest/xml_document.h"
#include "ingest/xml_nodes.h"
#include "ingest/xml_numbers.h"

#include <QFileInfo>

#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace tw {

namespace {

struct LapTotals {
    // Stays absent when no lap has a readable start; the import time is used then.
    std::optional<QDateTime> start;
    double seconds = 0.0;
    double meters = 0.0;
};

// A missing child or a text that is not a number counts as 0.
double childNumber(pugi::xml_node parent, std::string_view name) {
    return xml::realIn(xml::firstChild(parent, name)).value_or(0.0);
}

// The instant stays the same and only its zone changes: 08:00Z becomes 10:00 where local time is
// UTC+2. A missing attribute arrives as empty text and ends as absent.
std::optional<QDateTime> isoDateTime(const char *text) {
    const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(text), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

LapTotals lapTotals(pugi::xml_node activity) {
    LapTotals totals;
    // Siblings can be notes, other elements or text, hence the check on each one before it is
    // counted.
    for (pugi::xml_node lap = xml::firstChild(activity, "Lap"); lap; lap = lap.next_sibling()) {
        if (!xml::isElement(lap, "Lap"))
            continue;
        // The first readable start wins: if the first lap's is malformed, the second lap's is
        // taken, while the first still adds its time and distance.
        if (!totals.start)
            totals.start = isoDateTime(lap.attribute("StartTime").value());
        totals.seconds += childNumber(lap, "TotalTimeSeconds");
        totals.meters += childNumber(lap, "DistanceMeters");
    }
    return totals;
}

// What the track points recorded: heart rates, and distances and powers at their times.
struct TrackSeries {
    // Not aligned by index with the other two lists: a rate is kept even from a point without a
    // time.
    std::vector<int> rates;
    std::vector<DistanceSample> distances;
    std::vector<PowerSample> powers;
};

// Seconds since the epoch with their fraction, so 1500 ms gives 1.5. No conversion to local time
// is needed, as the epoch count does not depend on the zone.
std::optional<double> secondsOf(pugi::xml_node time) {
    const std::optional<std::string> text = xml::shortText(time, 4);
    if (!text)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(*text), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return static_cast<double>(parsed.toMSecsSinceEpoch()) / 1000.0;
}

TrackSeries trackSeries(pugi::xml_node activity) {
    TrackSeries series;
    for (pugi::xml_node node = xml::nextElement(activity, activity); node; node = xml::nextElement(node, activity)) {
        if (!xml::isElement(node, "Trackpoint"))
            continue;
        const pugi::xml_node value = xml::firstChild(xml::firstChild(node, "HeartRateBpm"), "Value");
        const std::optional<int> bpm = xml::intIn(value);
        // The cap ends only the collecting of rates; distances and powers of later points are
        // still taken.
        if (bpm && isPlausibleHeartRate(*bpm) && series.rates.size() < maxCollectedHeartRates)
            series.rates.push_back(*bpm);
        const std::optional<double> at = secondsOf(xml::firstChild(node, "Time"));
        // Best efforts need to know when a distance or power was reached, so without a time the
        // rest of the point is of no use.
        if (!at)
            continue;
        if (const auto metres = xml::realIn(xml::firstChild(node, "DistanceMeters")))
            series.distances.push_back({*at, *metres});
        const pugi::xml_node watts = xml::firstChild(xml::firstChild(xml::firstChild(node, "Extensions"), "TPX"), "Watts");
        if (const auto power = xml::realIn(watts))
            series.powers.push_back({*at, *power});
    }
    return series;
}

// Whole-number division drops the fraction: 150 and 151 average to 150. An empty list gives 0,
// which also avoids dividing by zero.
int averageOf(const std::vector<int> &values) {
    if (values.empty())
        return 0;
    long long sum = 0;
    for (int v : values)
        sum += v;
    return static_cast<int>(sum / static_cast<long long>(values.size()));
}

// Half away from zero; durations beyond int saturate instead of overflowing.
int roundedMinutes(double seconds) {
    const double minutes = std::round(seconds / 60.0);
    // Compared as a double before the cast, because converting a value that int cannot hold is
    // undefined behaviour.
    return minutes >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                              : static_cast<int>(minutes);
}

ActivityRead activityFromDocument(const pugi::xml_document &document, const QString &fileName,
                                  const QDateTime &now) {
    const pugi::xml_node activity = xml::firstDescendant(document, "Activity");
    if (!activity)
        return ImportSkipReason::noSession;
    const LapTotals laps = lapTotals(activity);
    // Sums of huge lap values can overflow; such a file describes no real activity.
    if (!std::isfinite(laps.seconds) || !std::isfinite(laps.meters))
        return ImportSkipReason::broken;
    // Exactly 60 seconds is enough, so a kept activity has at least 1 minute.
    if (!(laps.seconds >= 60.0))
        return ImportSkipReason::tooShort;
    // Not const, so that its distances and powers can be moved out below; they must not be used
    // after that.
    TrackSeries track = trackSeries(activity);

    ImportedActivity result;
    result.source = fileName;
    // Points into the document's own memory, so it is valid only while the document lives.
    const std::string_view sport = activity.attribute("Sport").value();
    result.sport = sport == "Biking" ? u"rad"_s : u"laufen"_s;
    result.startedAt = laps.start.value_or(now);
    result.minutes = roundedMinutes(laps.seconds);
    // Averaged over all collected rates, not over the thinned series stored below.
    result.avgHr = averageOf(track.rates);
    result.km = laps.meters / 1000.0;
    result.hrSeries = thinHeartRates(track.rates);
    // An "Other" activity is kept as a run, but its times are no run's best efforts.
    if (result.sport == u"rad"_s || sport == "Running")
        result.bests = bestsOf(result.sport, std::move(track.distances), std::move(track.powers));
    return result;
}

// Why a file did not parse; asked only after the parse failed.
ImportSkipReason whyNotParsed(const QFileInfo &file) {
    // Must come before the size check: a missing file reports size 0 and would otherwise be called
    // broken.
    if (!file.isFile() || !file.isReadable())
        return ImportSkipReason::unreadable;
    return file.size() > maxTcxFileBytes ? ImportSkipReason::tooLarge : ImportSkipReason::broken;
}

} // namespace

ActivityRead tcxActivityFromBytes(QByteArrayView text, const QString &fileName, const QDateTime &now) {
    pugi::xml_document document;
    if (!xml::parse(document, text, maxTcxFileBytes))
        return text.size() > maxTcxFileBytes ? ImportSkipReason::tooLarge : ImportSkipReason::broken;
    return activityFromDocument(document, fileName, now);
}

ActivityRead readTcxActivity(const QString &path, const QDateTime &now) {
    pugi::xml_document document;
    if (!xml::parseFile(document, path, maxTcxFileBytes))
        return whyNotParsed(QFileInfo(path));
    return activityFromDocument(document, QFileInfo(path).fileName(), now);
}

} // namespace tw
