/*
 * Checks how TCX text turns into an activity with sport, start, minutes, distance, heart rates and
 * best times, or into the reason for skipping it. Small builders nest XML fragments into a
 * document, and the activity helper hands it to tcxActivityFromBytes with a fixed source name and
 * a fixed current time. readTcxActivity is used where the file itself matters: recorded files with
 * their expected JSON, bad paths and the size limit. The table tests trace each row, so a failure
 * names its input.
 */
#include "ingest/tcx_activity.h"

#include "core/json.h"
#include "support/temp_env.h"
#include "support/xml_padding.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

const QString tcxData = QStringLiteral(TIDEWREN_TEST_DATA "/tcx");
// A fixed clock makes the fallback start predictable. It is built in UTC and then converted, so it
// is the same instant in whatever time zone the tests run.
const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 30), QTimeZone::utc()).toLocalTime();

// Both arguments are pasted in unescaped, so a test can leave out the Sport attribute or pass any
// markup as the body.
QByteArray tcx(const QByteArray &activityAttributes, const QByteArray &activityBody) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">)"
           R"(<Activities><Activity )"_ba +
           activityAttributes + ">"_ba + activityBody + "</Activity></Activities></TrainingCenterDatabase>"_ba;
}

// Seconds and meters are text rather than numbers, so that rows can pass values such as "abc" or
// "1,5". An empty attributes argument gives a lap without StartTime.
QByteArray lap(const QByteArray &attributes, const QByteArray &seconds, const QByteArray &meters,
               const QByteArray &track = {}) {
    return "<Lap "_ba + attributes + "><TotalTimeSeconds>"_ba + seconds + "</TotalTimeSeconds><DistanceMeters>"_ba +
           meters + "</DistanceMeters>"_ba + track + "</Lap>"_ba;
}

QByteArray running(const QByteArray &body) { return tcx(R"(Sport="Running")"_ba, body); }

QByteArray trackpoint(const QByteArray &bpm) {
    return "<Trackpoint><HeartRateBpm><Value>"_ba + bpm + "</Value></HeartRateBpm></Trackpoint>"_ba;
}

QByteArray trackOf(const std::vector<int> &bpms) {
    QByteArray points;
    for (int bpm : bpms)
        points += trackpoint(QByteArray::number(bpm));
    return "<Track>"_ba + points + "</Track>"_ba;
}

// One hour and 10 km without a start time. The hour keeps the activity above the one-minute
// minimum, so a test about another field still gets an activity to look at.
QByteArray hourLap(const QByteArray &track) { return lap({}, "3600"_ba, "10000"_ba, track); }

ActivityRead activity(const QByteArray &text) {
    return tcxActivityFromBytes(text, u"t.tcx"_s, now);
}

qint64 utcMs(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc()).toMSecsSinceEpoch();
}

TEST(TcxActivityTest, RealFilesGiveTheExpectedActivities) {
    const Json expected = parseJson(test::readAll(tcxData + u"/expected.json"_s).toStdString());
    ASSERT_TRUE(expected.is_array());
    // Collects the names in expected.json for the comparison with the folder at the end.
    std::set<QString> listed;
    for (const Json &entry : expected) {
        const QString file = toQt(entry["file"].get<std::string>());
        listed.insert(file);
        SCOPED_TRACE(file.toStdString());
        const ActivityRead read = readTcxActivity(tcxData + u'/' + file, now);
        const Json &result = entry["result"];
        // A null result means the file must be refused, for whatever reason. There is then no
        // activity to compare, and dereferencing read would be wrong.
        if (result.is_null()) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(read->source, toQt(result["source"].get<std::string>()));
        EXPECT_EQ(read->sport, toQt(result["sport"].get<std::string>()));
        EXPECT_EQ(read->startedAt.toMSecsSinceEpoch(), result["startedAt"].get<qint64>());
        // The milliseconds above are equal in any time zone, so local time needs a check of its
        // own.
        EXPECT_EQ(read->startedAt.timeSpec(), Qt::LocalTime);
        EXPECT_EQ(read->minutes, result["minutes"].get<int>());
        const double km = result["km"].get<double>();
        // The tolerance is relative, one part in 10^9. For an expected distance of 0 it is 0 too,
        // so the value must then be exact.
        EXPECT_NEAR(read->km, km, km * 1e-9);
        EXPECT_EQ(read->avgHr, result["avgHr"].get<int>());
        EXPECT_EQ(read->avgWatts, result["avgWatts"].get<int>());
        EXPECT_EQ(std::vector<int>(read->hrSeries.begin(), read->hrSeries.end()),
                  result["hrSeries"].get<std::vector<int>>());
    }
    // Compares in both directions: a .tcx file without an entry fails, and so does an entry
    // without a file, which a null result alone would let pass above. Sets make the order
    // irrelevant.
    const QStringList files = QDir(tcxData).entryList({u"*.tcx"_s}, QDir::Files);
    EXPECT_EQ(std::set<QString>(files.begin(), files.end()), listed) << "every real file has an expectation";
}

TEST(TcxActivityTest, LapsAreSummedAndTheFirstLapStartsTheActivity) {
    // The second lap starts 40 minutes after the first, which lasts only 30. The expected 60
    // minutes are therefore the sum of the lap times, not the 70 minutes from first start to last
    // end.
    const auto a = activity(tcx(R"(Sport="Biking")"_ba,
                                "<Id>2026-02-28T07:00:00Z</Id>"_ba +
                                    lap(R"(StartTime="2026-02-28T07:00:00Z")"_ba, "1800"_ba, "15000"_ba) +
                                    lap(R"(StartTime="2026-02-28T07:40:00Z")"_ba, "1800"_ba, "15000"_ba)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, u"t.tcx"_s);
    EXPECT_EQ(a->sport, u"rad"_s);
    EXPECT_EQ(a->minutes, 60);
    EXPECT_DOUBLE_EQ(a->km, 30.0);
    EXPECT_EQ(a->startedAt.toMSecsSinceEpoch(), utcMs(2026, 2, 28, 7, 0, 0));
    EXPECT_EQ(a->startedAt.timeSpec(), Qt::LocalTime);
    // Without trackpoints the averages are 0, which stands for no value, and the series is empty.
    EXPECT_EQ(a->avgHr, 0);
    EXPECT_EQ(a->avgWatts, 0);
    EXPECT_TRUE(a->hrSeries.isEmpty());
}

// Everything but a ride counts as a run, but only a run is a run for its best times.
TEST(TcxActivityTest, SportBikingIsRadAndEverythingElseLaufenWithRunBestsOnlyForRunning) {
    // 1000 m between 21:29:53 and 21:34:53, so a run has a best kilometre of 300 seconds.
    const QByteArray kilometreIn300s =
        "<Track><Trackpoint><Time>2012-12-26T21:29:53Z</Time><DistanceMeters>0</DistanceMeters></Trackpoint>"
        "<Trackpoint><Time>2012-12-26T21:34:53Z</Time><DistanceMeters>1000</DistanceMeters></Trackpoint></Track>"_ba;
    const struct {
        const char *attributes;
        const char *sport;
        // Empty where no run bests are expected, although each row gets the same track. The Sport
        // value must match exactly: "biking" and " Biking" count as laufen and not as a ride, and
        // they get no run bests either.
        std::optional<int> kilometreSeconds;
    } cases[] = {
        {R"(Sport="Biking")", "rad", std::nullopt},     {R"(Sport="Running")", "laufen", 300},
        {R"(Sport="Other")", "laufen", std::nullopt},   {R"(Sport="biking")", "laufen", std::nullopt},
        {R"(Sport=" Biking")", "laufen", std::nullopt}, {"", "laufen", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto a = activity(tcx(c.attributes, hourLap(kilometreIn300s)));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->sport, QString::fromUtf8(c.sport));
        EXPECT_EQ(a->bests.seconds[0], c.kilometreSeconds);
    }
}

TEST(TcxActivityTest, DurationBelowAMinuteGivesNothingAndMinutesRoundHalfAway) {
    const struct {
        QByteArray laps;
        // Empty means no activity. The limit applies to the sum: 20 + 25 = 45 s is too short, and
        // a negative lap counts, so -100 + 150 = 50 s is too. Text, NaN and inf add nothing. For
        // rounding, 89.9 s is 1.498 minutes and gives 1, 90 s is 1.5 and gives 2, and 150 s is 2.5
        // and gives 3, where rounding half to even would give 2. A finite total too large for int
        // is capped at its maximum.
        std::optional<int> minutes;
    } cases[] = {
        {lap({}, "20"_ba, "100"_ba) + lap({}, "25"_ba, "100"_ba), std::nullopt},
        {lap({}, "59.99"_ba, "100"_ba), std::nullopt},
        {{}, std::nullopt},
        {lap({}, "abc"_ba, "100"_ba) + lap({}, "NaN"_ba, "100"_ba) + lap({}, "inf"_ba, "100"_ba), std::nullopt},
        {lap({}, "-100"_ba, "0"_ba) + lap({}, "150"_ba, "0"_ba), std::nullopt},
        {lap({}, "60"_ba, "0"_ba), 1},
        {lap({}, "89.9"_ba, "0"_ba), 1},
        {lap({}, "90"_ba, "0"_ba), 2},
        {lap({}, "100"_ba, "0"_ba) + lap({}, "50"_ba, "0"_ba), 3},
        {lap({}, "1e3"_ba, "0"_ba), 17},
        {lap({}, "1e300"_ba, "0"_ba), std::numeric_limits<int>::max()},
        {lap({}, "1e308"_ba, "0"_ba) + lap({}, "1e308"_ba, "0"_ba), std::nullopt}, // the sum overflows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.laps.toStdString());
        const auto a = activity(running(c.laps));
        // Presence is compared first, so the minutes are read only when both sides have them.
        ASSERT_EQ(static_cast<bool>(a), c.minutes.has_value());
        if (a) {
            EXPECT_EQ(a->minutes, *c.minutes);
        }
    }
}

TEST(TcxActivityTest, LapNumbersComeFromTheFirstDirectChildOfEachDirectLap) {
    const struct {
        const char *what;
        QByteArray body;
        // Distances are in meters in the file: " 1500.5 " gives 1.5005 km. A lap is summed field
        // by field, so the one with 0 seconds still adds its 1000 m. The lap under Extensions adds
        // nothing, which leaves 10 km and not 15, while -4000 m is subtracted from 10,000.
        double km;
    } cases[] = {
        {"trimmed", lap({}, " 3600\n"_ba, "\n 1500.5 "_ba), 1.5005},
        {"not a number adds nothing", lap({}, "3600"_ba, "1,5"_ba) + lap({}, "0"_ba, "1000"_ba), 1.0},
        {"missing distance", "<Lap><TotalTimeSeconds>3600</TotalTimeSeconds></Lap>"_ba, 0.0},
        {"first child only",
         "<Lap><TotalTimeSeconds>3600</TotalTimeSeconds><DistanceMeters>2000</DistanceMeters>"
         "<DistanceMeters>5000</DistanceMeters></Lap>"_ba,
         2.0},
        {"track distances are not lap distances",
         lap({}, "3600"_ba, "2000"_ba, "<Track><Trackpoint><DistanceMeters>9000</DistanceMeters></Trackpoint></Track>"_ba),
         2.0},
        {"laps deeper down are not laps of the activity",
         hourLap({}) + "<Extensions>"_ba + lap({}, "3600"_ba, "5000"_ba) + "</Extensions>"_ba, 10.0},
        {"negative distances count", hourLap({}) + lap({}, "0"_ba, "-4000"_ba), 6.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = activity(running(c.body));
        ASSERT_TRUE(a);
        EXPECT_DOUBLE_EQ(a->km, c.km);
    }
}

TEST(TcxActivityTest, StartIsTheFirstReadableLapStartTimeElseNow) {
    const struct {
        const char *what;
        // The attributes of one lap each, in document order; an empty entry is a lap without
        // StartTime. The first readable value wins, not the earliest: a second lap at 20:00 does
        // not replace 21:29:53.
        std::vector<QByteArray> starts;
        // The expected instant in UTC. An offset is taken out, so 16:29:53.250-05:00 is
        // 21:29:53.250Z, and a longer fraction comes down to milliseconds, .2073437 to 207.
        qint64 ms;
    } cases[] = {
        {"UTC", {R"(StartTime="2012-12-26T21:29:53Z")"_ba}, utcMs(2012, 12, 26, 21, 29, 53)},
        {"offset", {R"(StartTime="2012-12-26T23:29:53+02:00")"_ba}, utcMs(2012, 12, 26, 21, 29, 53)},
        {"negative offset and fraction", {R"(StartTime="2012-12-26T16:29:53.250-05:00")"_ba},
         utcMs(2012, 12, 26, 21, 29, 53, 250)},
        {"fraction", {R"(StartTime="2012-12-26T21:29:53.5Z")"_ba}, utcMs(2012, 12, 26, 21, 29, 53, 500)},
        {"seven fraction digits", {R"(StartTime="2012-12-26T21:29:53.2073437Z")"_ba},
         utcMs(2012, 12, 26, 21, 29, 53, 207)},
        {"missing on the first lap", {{}, R"(StartTime="2012-12-26T21:29:53Z")"_ba}, utcMs(2012, 12, 26, 21, 29, 53)},
        {"unreadable on the first lap", {R"(StartTime="gestern")"_ba, R"(StartTime="2012-12-26T21:29:53Z")"_ba},
         utcMs(2012, 12, 26, 21, 29, 53)},
        {"later laps do not move it",
         {R"(StartTime="2012-12-26T21:29:53Z")"_ba, R"(StartTime="2012-12-26T20:00:00Z")"_ba},
         utcMs(2012, 12, 26, 21, 29, 53)},
        {"none readable", {{}, R"(StartTime="")"_ba, R"(StartTime="26.12.2012 21:29")"_ba},
         now.toMSecsSinceEpoch()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray laps;
        for (const QByteArray &start : c.starts)
            laps += lap(start, "600"_ba, "1000"_ba);
        const auto a = activity(running(laps));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->startedAt.toMSecsSinceEpoch(), c.ms);
        EXPECT_EQ(a->startedAt.timeSpec(), Qt::LocalTime);
    }
}

TEST(TcxActivityTest, HeartRatesMustBeWholePlausibleValues) {
    const struct {
        QByteArray trackpoint;
        // The values that survive: whole numbers from 21 to 239, with surrounding white space and
        // a plus sign allowed. Value must be a direct child of HeartRateBpm, and that a direct
        // child of Trackpoint; of two Value elements the first counts. The prefix ns3 is never
        // declared in these documents and must still be accepted.
        QList<int> kept;
    } cases[] = {
        {trackpoint("150"_ba), {150}},
        {trackpoint(" 150\n"_ba), {150}},
        {trackpoint("+150"_ba), {150}},
        {trackpoint("21"_ba), {21}},
        {trackpoint("239"_ba), {239}},
        {trackpoint("20"_ba), {}},
        {trackpoint("240"_ba), {}},
        {trackpoint("-150"_ba), {}},
        {trackpoint("150.0"_ba), {}},
        {trackpoint("150bpm"_ba), {}},
        {trackpoint(""_ba), {}},
        {trackpoint("99999999999"_ba), {}},
        {"<Trackpoint><HeartRateBpm><Value>150</Value><Value>160</Value></HeartRateBpm></Trackpoint>"_ba, {150}},
        {"<Trackpoint><HeartRateBpm>150</HeartRateBpm></Trackpoint>"_ba, {}},
        {"<Trackpoint><HeartRateBpm><X><Value>150</Value></X></HeartRateBpm></Trackpoint>"_ba, {}},
        {"<Trackpoint><Extensions><HeartRateBpm><Value>150</Value></HeartRateBpm></Extensions></Trackpoint>"_ba, {}},
        {"<Trackpoint><ns3:HeartRateBpm><ns3:Value>150</ns3:Value></ns3:HeartRateBpm></Trackpoint>"_ba, {150}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trackpoint.toStdString());
        // The lap lasts an hour, so a rejected heart rate leaves an activity with an empty series
        // instead of no activity.
        const auto a = activity(running(hourLap("<Track>"_ba + c.trackpoint + "</Track>"_ba)));
        ASSERT_TRUE(a);
        EXPECT_EQ(std::vector<int>(a->hrSeries.begin(), a->hrSeries.end()),
                  std::vector<int>(c.kept.begin(), c.kept.end()));
        // No row keeps more than one value, so the average is that value, or 0 without one.
        EXPECT_EQ(a->avgHr, c.kept.isEmpty() ? 0 : c.kept.first());
    }
}

TEST(TcxActivityTest, HeartRatesOfTheFirstActivityAreAveragedAndThinned) {
    // 321 values give a step of 3, so positions 0, 3, ..., 318 remain.
    std::vector<int> bpms;
    // The values repeat every 7 positions. As 3 does not divide 7, a wrong step or offset in the
    // thinning picks different values.
    for (int i = 0; i < 321; ++i)
        bpms.push_back(100 + i % 7);
    // 230 is a plausible heart rate, so it would be collected if it were read. It stands outside
    // the activities here and inside the second activity below, and must not count in either
    // place.
    const QByteArray outside = "<Trackpoint><HeartRateBpm><Value>230</Value></HeartRateBpm></Trackpoint>"_ba;
    // The first 200 values lie in the lap and the other 121 in a track directly under the
    // activity. They must come out as one series in document order.
    const QByteArray text = R"(<TrainingCenterDatabase><Activities><Activity Sport="Running">)"_ba +
                            hourLap(trackOf({bpms.begin(), bpms.begin() + 200})) +
                            trackOf({bpms.begin() + 200, bpms.end()}) + // outside any lap, still the activity's
                            "</Activity><Activity>"_ba + hourLap(trackOf({230, 230})) +
                            "</Activity></Activities>"_ba + outside + "</TrainingCenterDatabase>"_ba;
    const auto a = activity(text);
    ASSERT_TRUE(a);
    long long sum = 0;
    for (int bpm : bpms)
        sum += bpm;
    // The values sum to 33,060, and 33,060 / 321 is 102.99. Integer division gives 102, where
    // rounding would give 103.
    EXPECT_EQ(a->avgHr, sum / 321);
    // Positions 0 to 318 in steps of 3 are 107 values.
    ASSERT_EQ(a->hrSeries.size(), 107);
    for (qsizetype i = 0; i < a->hrSeries.size(); ++i)
        EXPECT_EQ(a->hrSeries[i], bpms[std::size_t(i) * 3]) << "position " << i;
    // The hour of the second activity is not added.
    EXPECT_EQ(a->minutes, 60);

    EXPECT_EQ(activity(running(hourLap(trackOf({150, 151}))))->avgHr, 150); // fraction dropped
}

TEST(TcxActivityTest, AtMost100000HeartRatesAreCollected) {
    // Trackpoints without a heart rate do not count; values after the first 100,000 are ignored,
    // which shows in the average and in the thinning step (625, not 626).
    std::vector<int> bpms;
    // 500 whole cycles of 21 to 220, all within the plausible range. Their mean is 120.5, and the
    // dropped fraction makes it 120.
    for (int i = 0; i < 100'000; ++i)
        bpms.push_back(21 + i % 200);
    const QByteArray noHeartRate = "<Trackpoint><Time>2026-01-01T00:00:00Z</Time></Trackpoint>"_ba;
    // The tracks with heart rates are nested in an outer track, and their trackpoints must still
    // be found. The three values of 239 come after the first 100,000.
    const QByteArray track = "<Track>"_ba + noHeartRate.repeated(5) + trackOf(bpms) + trackOf({239, 239, 239}) +
                             "</Track>"_ba;
    const auto a = activity(running(hourLap(track)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->avgHr, 120); // (21 + 220) / 2 over whole cycles of 200
    ASSERT_EQ(a->hrSeries.size(), 160);
    // A step of 626 over 100,003 values would also leave 160, so it is the positions that tell the
    // steps apart: the second value is 46 at position 625 but would be 47 at 626.
    for (qsizetype i = 0; i < a->hrSeries.size(); ++i)
        EXPECT_EQ(a->hrSeries[i], bpms[std::size_t(i) * 625]) << "position " << i;
}

TEST(TcxActivityTest, ElementsMatchByLocalNameWhateverThePrefix) {
    // Each element from the root down to Value has the prefix, while the attributes Sport and
    // StartTime have none. Comparing full tag names would find no activity here.
    const QByteArray text = R"(<t:TrainingCenterDatabase xmlns:t="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">)"
                            R"(<t:Activities><t:Activity Sport="Biking"><t:Lap StartTime="2012-12-26T21:29:53Z">)"
                            R"(<t:TotalTimeSeconds>120</t:TotalTimeSeconds><t:DistanceMeters>900</t:DistanceMeters>)"
                            R"(<t:Track><t:Trackpoint><t:HeartRateBpm><t:Value>140</t:Value></t:HeartRateBpm>)"
                            R"(</t:Trackpoint></t:Track></t:Lap></t:Activity></t:Activities></t:TrainingCenterDatabase>)"_ba;
    const auto a = activity(text);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->sport, u"rad"_s);
    EXPECT_EQ(a->minutes, 2);
    EXPECT_DOUBLE_EQ(a->km, 0.9);
    EXPECT_EQ(a->avgHr, 140);
    EXPECT_EQ(a->startedAt.toMSecsSinceEpoch(), utcMs(2012, 12, 26, 21, 29, 53));
}

TEST(TcxActivityTest, BrokenOrForeignInputGivesNothing) {
    // The uncut file must be readable first, so that the truncated row can fail only because of
    // the cut.
    const QByteArray good = test::readAll(tcxData + u"/test.tcx"_s);
    ASSERT_TRUE(activity(good));
    const struct {
        const char *what;
        QByteArray text;
        // Text that is not well-formed XML to its end is broken, even if an activity came before
        // the fault. Well-formed XML without an Activity element has noSession, whether it is TCX
        // or another format, and a lap outside an activity does not change that.
        ImportSkipReason reason;
    } cases[] = {
        {"empty", {}, ImportSkipReason::broken},
        {"not XML", "Lauf, 10 km, 60 min"_ba, ImportSkipReason::broken},
        {"truncated", good.left(good.size() - 100), ImportSkipReason::broken},
        {"mismatched end tag", running(hourLap({})).replace("</Lap>", "</Lop>"), ImportSkipReason::broken},
        {"no activity",
         R"(<TrainingCenterDatabase><Activities><Lap><TotalTimeSeconds>3600</TotalTimeSeconds></Lap>)"
         R"(</Activities></TrainingCenterDatabase>)"_ba,
         ImportSkipReason::noSession},
        {"a GPX file", R"(<gpx><trk><trkseg><trkpt lat="1" lon="1"/></trkseg></trk></gpx>)"_ba,
         ImportSkipReason::noSession},
        {"under a minute", running(lap({}, "59"_ba, "100"_ba, {})), ImportSkipReason::tooShort},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the reason as well, so a refusal for the wrong reason fails.
        EXPECT_EQ(activity(c.text), ActivityRead(c.reason));
    }
    EXPECT_EQ(readTcxActivity(tcxData + u"/missing.tcx"_s, now), ActivityRead(ImportSkipReason::unreadable));
    EXPECT_EQ(readTcxActivity(tcxData, now), ActivityRead(ImportSkipReason::unreadable)); // a folder
}

// A one-hour run of exactly `size` bytes.
QByteArray runOfSize(qsizetype size) { return test::paddedTo(running(hourLap({})), size); }

TEST(TcxActivityTest, FilesAbove20MiBAreNotReadAndTheFileNameIsTheSource) {
    QTemporaryDir dir;
    // The source must be the bare file name, without this folder.
    const QString atLimit = dir.filePath(u"Läufe/Morgenlauf.tcx"_s);
    const QString above = dir.filePath(u"above.tcx"_s);
    test::writeAll(atLimit, runOfSize(maxTcxFileBytes));
    test::writeAll(above, runOfSize(maxTcxFileBytes + 1));
    // Pins the limit to 20 * 1024 * 1024 bytes and confirms that the padding hit it exactly, since
    // one byte decides the outcome below.
    ASSERT_EQ(QFileInfo(atLimit).size(), 20'971'520);
    ASSERT_EQ(QFileInfo(above).size(), 20'971'521);

    // The limit is inclusive: a file of exactly this size is still read.
    const auto a = readTcxActivity(atLimit, now);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->source, u"Morgenlauf.tcx"_s);
    EXPECT_EQ(readTcxActivity(above, now), ActivityRead(ImportSkipReason::tooLarge));
    // The limit also holds for bytes already in memory, not just for the size of a file on disk.
    EXPECT_EQ(activity(test::readAll(above)), ActivityRead(ImportSkipReason::tooLarge));
}

} // namespace
} // namespace tw
