// Feeds arbitrary bytes to the TCX activity reader; an activity it returns must be one the app can use.
#include "ingest/heart_rate_series.h"
#include "ingest/tcx_activity.h"

#include <QTimeZone>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'767'225'600'000, QTimeZone::utc());
    const auto activity = tw::tcxActivityFromBytes(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
        QStringLiteral("fuzz.tcx"), now);
    if (!activity)
        return 0;
    if (activity->minutes < 1 || !std::isfinite(activity->km) || !activity->startedAt.isValid() ||
        activity->hrSeries.size() > 160 || (activity->avgHr != 0 && !tw::isPlausibleHeartRate(activity->avgHr)))
        __builtin_trap();
    for (int bpm : activity->hrSeries) {
        if (!tw::isPlausibleHeartRate(bpm))
            __builtin_trap();
    }
    return 0;
}
