/*
 * Turns a planned day into workout files on disk. exportWorkoutFiles() creates the folder, then
 * writes the FIT file and, for bike days, the ZWO file. Both builders take their sequence from
 * steps(), so durations and zones agree between the two formats.
 */
#include "training/workout_export.h"

#include "fit/workout_file.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "training/workout_steps.h"

#include <QDir>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t fitEpochUnixMs = fit::epochToUnixSeconds * 1000;

QString workoutName(const PlannedDay &day) { return u"TIDEWREN "_s + day.title; }

// Fraction of threshold power for a zone.
QString power(int zone) {
    // Kept as text so the decimal point is fixed. steps() yields zones 1 to 4; other values fall
    // to the default.
    switch (zone) {
    case 1:
        return u"0.55"_s;
    case 2:
        return u"0.68"_s;
    case 3:
        return u"0.83"_s;
    case 4:
        return u"0.98"_s;
    default:
        return u"1.10"_s;
    }
}

bool isStemCharacter(QChar c) {
    // The range check comes first because isLetterOrNumber() alone would accept letters of other
    // scripts.
    if (c.unicode() < 0x80)
        return c.isLetterOrNumber() || c == u'_' || c == u' ';
    return u"äöüÄÖÜß"_s.contains(c);
}

} // namespace

// `now` must not lie before the FIT epoch, as the field is unsigned.
QByteArray buildWorkoutFit(const PlannedDay &day, const QDateTime &now) {
    fit::WorkoutFile file{
        .name = workoutName(day).toStdString(),
        .sport = isBike(day) ? fit::sport::cycling : fit::sport::running,
        // Whole seconds, truncated, since the FIT epoch.
        .timeCreated = static_cast<std::uint32_t>((now.toMSecsSinceEpoch() - fitEpochUnixMs) / 1000),
        .steps = {},
    };
    for (const Step &step : steps(day))
        file.steps.push_back({step.name.toStdString(), static_cast<std::uint32_t>(step.seconds),
                              static_cast<std::uint8_t>(step.zone), step.intensity});
    const std::vector<std::uint8_t> bytes = fit::encodeWorkoutFile(file);
    // QByteArray copies the bytes, so the local vector may end here.
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QString buildZwo(const PlannedDay &day) {
    QString text = u"<workout_file>\n"
                   "  <author>TIDEWREN</author>\n"
                   "  <name>"_s +
                   workoutName(day).toHtmlEscaped() +
                   u"</name>\n"
                   "  <sportType>bike</sportType>\n"
                   "  <workout>\n"_s;
    // Names and intensities are left out. A brick gives 600 s at 0.68, 2700 s at 0.68 and 900 s at
    // 0.83.
    for (const Step &step : steps(day))
        text += u"    <SteadyState Duration=\"%1\" Power=\"%2\"/>\n"_s.arg(step.seconds).arg(power(step.zone));
    text += u"  </workout>\n"
            "</workout_file>\n"_s;
    return text;
}

// Dropped characters leave no gap: "Sweet-Spot" becomes "SweetSpot", while "Schwimmen · Technik"
// keeps both spaces as "Schwimmen--Technik". Titles that reduce to the same stem share a file
// name.
QString workoutFileStem(const QString &title) {
    QString stem;
    for (const QChar c : title) {
        if (isStemCharacter(c))
            stem += c == u' ' ? u'-' : c;
    }
    return stem;
}

WorkoutExport exportWorkoutFiles(const PlannedDay &day, const QString &dir, const QDateTime &now) {
    WorkoutExport result;
    const auto write = [&](const QString &extension, const QByteArray &bytes) {
        const QString path = platform::joinPath(dir, u"TIDEWREN-"_s + workoutFileStem(day.title) + extension);
        if (!platform::writeDurably(path, bytes))
            return false;
        // Added only after the write succeeded, so a failed file is not listed.
        result.written.append(path);
        return true;
    };
    // The chain stops at the first failure. If the ZWO write fails, the FIT file stays on disk and
    // in `written`, and the error is set as well.
    const bool ok = QDir().mkpath(dir) && write(u".fit"_s, buildWorkoutFit(day, now)) &&
                    (!isBike(day) || write(u".zwo"_s, buildZwo(day).toUtf8()));
    if (!ok)
        result.error = u"Export fehlgeschlagen — Ordner prüfen."_s;
    return result;
}

} // namespace tw
