/*
 * Tests the GPX route reader, both from a file on disk and from bytes in memory, and the distance
 * function its kilometres are checked against. Real files are compared with expected.json; the
 * other tests build small documents from the helpers at the top, which nest as elevation in point,
 * point in track, and track in gpx. Together they fix which points count, how numbers and names
 * are read, how distance and climb add up, and the limits on points and file size.
 */
#include "core/geo_distance.h"
#include "ingest/gpx_route.h"

#include "core/json.h"
#include "support/temp_env.h"
#include "support/xml_padding.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

const QString gpxData = QStringLiteral(TIDEWREN_TEST_DATA "/gpx");

// The tolerance is relative, one part in 10^9: about 2 cm on the 20,015 km half way round the
// earth. The fixed floor of 1e-12 takes over for expected values below 0.001, since a relative
// tolerance would be zero at zero.
void expectClose(double actual, double expected) {
    EXPECT_NEAR(actual, expected, std::max(std::abs(expected) * 1e-9, 1e-12));
}

// The body goes in unescaped, so a test can pass broken markup on purpose.
QByteArray gpx(const QByteArray &body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">)"_ba +
           body + "</gpx>"_ba;
}

// Takes the attributes as raw text, for the tests of missing, malformed or oddly written
// coordinates.
QByteArray point(const QByteArray &attributes, const QByteArray &children = {}) {
    return "<trkpt "_ba + attributes + ">"_ba + children + "</trkpt>\n"_ba;
}

// Seventeen significant digits bring a double back unchanged, which lets tests compare coordinates
// with == instead of a tolerance.
QByteArray point(double lat, double lon, const QByteArray &children = {}) {
    return point("lat=\""_ba + QByteArray::number(lat, 'g', 17) + "\" lon=\""_ba +
                     QByteArray::number(lon, 'g', 17) + "\""_ba,
                 children);
}

// The default format keeps six significant digits, enough for the values used here; 1e308 is
// written as 1e+308.
QByteArray elevation(double metres) { return "<ele>"_ba + QByteArray::number(metres) + "</ele>"_ba; }

QByteArray track(const QByteArray &points) { return gpx("<trk><trkseg>"_ba + points + "</trkseg></trk>"_ba); }

// The default file name matters only where a document has no name element.
std::optional<ImportedRoute> route(const QByteArray &text, const QString &fileName = u"t.gpx"_s) {
    return gpxRouteFromBytes(text, fileName);
}

TEST(GpxRouteTest, RealFilesGiveTheExpectedRoutes) {
    const Json expected = parseJson(test::readAll(gpxData + u"/expected.json"_s).toStdString());
    ASSERT_TRUE(expected.is_array());
    // Collects the files named in the list, to be held against the folder at the end.
    std::set<QString> listed;
    for (const Json &entry : expected) {
        const QString file = toQt(entry["file"].get<std::string>());
        listed.insert(file);
        SCOPED_TRACE(file.toStdString());
        const QString path = gpxData + u'/' + file;
        const std::optional<ImportedRoute> read = readGpxRoute(path);
        // The in-memory reader is the same reader.
        EXPECT_EQ(gpxRouteFromBytes(test::readAll(path), file), read);

        const Json &result = entry["result"];
        // A null result means that the file must give no route, so there are no fields to compare.
        if (result.is_null()) {
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, toQt(result["name"].get<std::string>()));
        EXPECT_EQ(read->fileName, toQt(result["fileName"].get<std::string>()));
        // Fatal, because first() and last() below need a list that is not empty.
        ASSERT_EQ(read->points.size(), result["points"].get<qsizetype>());
        expectClose(read->km, result["km"].get<double>());
        expectClose(read->ascent, result["ascent"].get<double>());
        // The array holds latitude, longitude and elevation, in that order.
        const auto expectPoint = [](const RoutePoint &p, const Json &lle) {
            EXPECT_DOUBLE_EQ(p.lat, lle[0].get<double>());
            EXPECT_DOUBLE_EQ(p.lon, lle[1].get<double>());
            EXPECT_DOUBLE_EQ(p.ele, lle[2].get<double>());
        };
        expectPoint(read->points.first(), result["first"]);
        expectPoint(read->points.last(), result["last"]);
    }
    const QStringList files = QDir(gpxData).entryList({u"*.gpx"_s}, QDir::Files);
    // Comparing sets works both ways: a file without an entry fails, and so does an entry whose
    // file is gone.
    EXPECT_EQ(std::set<QString>(files.begin(), files.end()), listed) << "every real file has an expectation";
}

TEST(GpxRouteTest, HaversineOnASphereOf6371Km) {
    // One degree along a great circle, about 111.195 km; the expected values of most cases are
    // multiples of it.
    const double degree = 6371.0 * std::numbers::pi / 180.0;
    struct Case {
        double lat1, lon1, lat2, lon2, km;
    };
    // The last case leaves the great circles that are easy to work out: at 60 degrees north the
    // cosine halves the sine of half a degree before the arcsine, so one degree of longitude is
    // only about half as long as at the equator.
    const Case cases[] = {
        {0, 0, 0, 0, 0.0},
        {0, 0, 0, 1, degree},
        {10, 20, 11, 20, degree},
        {0, -179.5, 0, 179.5, degree},  // across the date line
        {0, 0, 0, 180, 180 * degree},   // half way round
        {90, 0, -90, 0, 180 * degree},  // pole to pole
        {65.76, 0, -65.7599999999999, 180, 180 * degree}, // rounding puts h above 1 here
        {60, 0, 60, 1, 6371.0 * 2 * std::asin(std::cos(std::numbers::pi / 3) * std::sin(std::numbers::pi / 360))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        // A NaN is never within the tolerance, so the case with h above 1 fails if that value
        // reaches the arcsine or square root unclamped.
        expectClose(dist(c.lat1, c.lon1, c.lat2, c.lon2), c.km);
        // The distance must not depend on the direction.
        expectClose(dist(c.lat2, c.lon2, c.lat1, c.lon1), c.km);
    }
}

TEST(GpxRouteTest, NeedsTwoUsablePoints) {
    // Degrees of latitude that make one kilometre on the same sphere, about 0.00899.
    const double oneKmNorth = 180.0 / (6371.0 * std::numbers::pi);
    const auto twoPoints = route(track(point(0, 0) + point(oneKmNorth, 0)));
    ASSERT_TRUE(twoPoints);
    EXPECT_EQ(twoPoints->points.size(), 2);
    expectClose(twoPoints->km, 1.0);
    // Points without an elevation count as 0 m, so there is no step to climb.
    EXPECT_EQ(twoPoints->ascent, 0.0);

    EXPECT_FALSE(route(track(point(0, 0))));
    // Two point elements, but latitude 91 is out of range and leaves just one usable point.
    EXPECT_FALSE(route(track(point(0, 0) + point(R"(lat="91" lon="0")"_ba))));
    EXPECT_FALSE(route(track({})));
    // Waypoints are no route; one route point with a waypoint makes no two.
    EXPECT_FALSE(route(gpx(R"(<wpt lat="1" lon="1"/><wpt lat="2" lon="1"/>)"_ba)));
    EXPECT_FALSE(route(gpx(R"(<wpt lat="1" lon="1"/><rte><rtept lat="0" lon="0"/></rte>)"_ba)));
}

TEST(GpxRouteTest, UnusablePointsAreSkippedWithTheirElevation) {
    // Covers values out of range, missing or empty attributes, trailing text, a decimal comma,
    // hexadecimal, NaN and infinity, overflow, a double sign, and an attribute name in the wrong
    // case.
    const char *const unusable[] = {
        R"(lat="91" lon="0")",      R"(lat="-90.0001" lon="0")", R"(lat="0" lon="-181")",
        R"(lat="0" lon="180.5")",   R"(lon="0")",                R"(lat="0")",
        R"(lat="" lon="0")",        R"(lat="abc" lon="0")",      R"(lat="12abc" lon="0")",
        R"(lat="4,5" lon="0")",     R"(lat="0x10" lon="0")",     R"(lat="1e" lon="0")",
        R"(lat="NaN" lon="0")",     R"(lat="0" lon="nan")",      R"(lat="inf" lon="0")",
        R"(lat="-Infinity" lon="0")", R"(lat="0" lon="1e400")",  R"(lat="+-1" lon="0")",
        R"(LAT="0" lon="0")",
    };
    for (const char *attributes : unusable) {
        SCOPED_TRACE(attributes);
        // The bad point sits between two good ones and carries 500 m. If its elevation were used,
        // the climb would be 400 m, from 100 to 500; skipped as a whole, it leaves 100 to 110,
        // which is 10 m.
        const auto r = route(track(point(0, 0, elevation(100)) + point(attributes, elevation(500)) +
                                   point(0, 0.01, elevation(110))));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->points.size(), 2);
        EXPECT_EQ(r->points[1], (RoutePoint{0, 0.01, 110}));
        EXPECT_EQ(r->ascent, 10.0);
        // The distance bridges the gap in one straight step between the remaining points.
        expectClose(r->km, dist(0, 0, 0, 0.01));
    }
}

TEST(GpxRouteTest, CoordinatesAreReadStrictlyAndLocaleFree) {
    struct Case {
        const char *attributes;
        double lat, lon;
    };
    // Spaces, tabs and line breaks around a number are allowed, as are a plus sign, an exponent
    // and a missing digit on one side of the point. In the last case the character reference
    // stands for the digit 4, so the value reads 45.
    const Case cases[] = {
        {R"(lat="45.5" lon="-7.25")", 45.5, -7.25},
        {R"(lat=" 45.5	" lon="
-7.25 ")", 45.5, -7.25},
        {R"(lat="+45.5" lon="-7.25")", 45.5, -7.25},
        {R"(lat="4.55e1" lon="-725E-2")", 45.5, -7.25},
        {R"(lat="90" lon="-180")", 90, -180},
        {R"(lat="-90" lon="180")", -90, 180},
        {R"(lat=".5" lon="5.")", 0.5, 5},
        {R"(lat="1e-400" lon="0")", 0, 0}, // below the smallest double: zero, not "no number"
        {R"(lat="&#52;5" lon="0")", 45, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        // The second point is only there because a route needs two.
        const auto r = route(track(point(c.attributes) + point(1, 1)));
        ASSERT_TRUE(r);
        // Exact comparison; the elevation is 0 because the point has no child elements.
        EXPECT_EQ(r->points[0], (RoutePoint{c.lat, c.lon, 0}));
    }
}

TEST(GpxRouteTest, ElevationIsTheFirstDirectEleChild) {
    struct Case {
        const char *children;
        double ele;
    };
    // Zero is also what an absent or unusable elevation gives. The limits of -500 and 9000 are
    // themselves accepted. An ele inside extensions is not a direct child and is ignored, while
    // text split by comments, CDATA or nested elements is joined before it is read: 4 and 2 give
    // 42.
    const Case cases[] = {
        {"", 0},
        {"<ele>12.5</ele>", 12.5},
        {"<ele>\n  12.5 \n</ele>", 12.5},
        {"<ele>1e3</ele>", 1000},
        {"<ele>-3</ele>", -3},
        // Outside what the earth has, like no elevation at all.
        {"<ele>-500</ele>", -500},
        {"<ele>9000</ele>", 9000},
        {"<ele>-500.5</ele>", 0},
        {"<ele>9000.1</ele>", 0},
        {"<ele>1e308</ele>", 0},
        {"<ele></ele>", 0},
        {"<ele/>", 0},
        {"<ele>abc</ele>", 0},
        {"<ele>12 m</ele>", 0},
        {"<ele>NaN</ele>", 0},
        {"<ele>-inf</ele>", 0},
        {"<ele>5</ele><ele>7</ele>", 5},
        {"<time>2020-01-01T00:00:00Z</time><ele>7</ele>", 7},
        {"<extensions><ele>7</ele></extensions>", 0},
        {"<ele>1<!-- comment -->2</ele>", 12},
        {"<ele><![CDATA[42]]></ele>", 42},
        {"<ele><v>4</v>2</ele>", 42},
        // A number is read from at most 16 nodes inside its element.
        {"<ele>4<b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/>2</ele>", 42},
        {"<ele>4<b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/><b/>2</ele>", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.children);
        const auto r = route(track(point("lat=\"1\" lon=\"2\""_ba, c.children) + point(1, 1)));
        ASSERT_TRUE(r);
        // Whatever the elevation holds, the point itself stays; only a bad coordinate drops a
        // point.
        EXPECT_EQ(r->points[0], (RoutePoint{1, 2, c.ele}));
    }
}

TEST(GpxRouteTest, AscentSumsTheClimbingStepsAndKmEveryStep) {
    const auto r = route(track(point(0, 0, elevation(100)) + point(0, 0.01, elevation(120)) +
                               point(0, 0.02, elevation(110)) + point(0, 0.03, elevation(130))));
    ASSERT_TRUE(r);
    // 100 to 120 adds 20, 120 to 110 adds nothing, and 110 to 130 adds 20 again.
    EXPECT_EQ(r->ascent, 40.0);
    // The downhill step counts for distance like the others; all three are 0.01 degrees along the
    // equator.
    expectClose(r->km, 3 * dist(0, 0, 0, 0.01));
}

TEST(GpxRouteTest, AbsurdElevationsClimbNothing) {
    const auto r = route(track(point(0, 0, elevation(1e308)) + point(0, 0.01, elevation(-1e308)) +
                               point(0, 0.02, elevation(1e308)) + point(0, 0.03, elevation(25))));
    ASSERT_TRUE(r);
    // The first three elevations are out of range and count as 0, so only the step from 0 to 25
    // climbs. Taken at face value, the step from -1e308 to 1e308 would overflow to infinity.
    EXPECT_EQ(r->ascent, 25.0);
}

TEST(GpxRouteTest, TrackPointsAreTakenFromAnywhereInDocumentOrder) {
    // Several tracks and segments, and a point outside any track, all count in file order.
    const auto r = route(gpx("<trk><trkseg>"_ba + point(1, 1) + "</trkseg><trkseg>"_ba + point(2, 2) +
                             "</trkseg></trk><trk><trkseg>"_ba + point(3, 3) + "</trkseg></trk>"_ba + point(4, 4)));
    ASSERT_TRUE(r);
    // The last point stands directly under the root element and is taken all the same.
    const QList<RoutePoint> expected{{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}};
    EXPECT_EQ(r->points, expected);
}

// What route planners export: a route of route points, read like a track where there is none.
TEST(GpxRouteTest, RoutePointsAreReadWhereThereIsNoTrack) {
    // Six significant digits are enough here: 47.01 is written and read back as the same double,
    // so the points can be compared exactly.
    const auto routePoint = [](double lat, double lon, double ele) {
        return "<rtept lat=\""_ba + QByteArray::number(lat) + "\" lon=\""_ba + QByteArray::number(lon) + "\">"_ba +
               elevation(ele) + "</rtept>"_ba;
    };
    const QByteArray planned = "<rte><name>Hausrunde</name>"_ba + routePoint(47, 11, 600) + routePoint(47.01, 11, 640) +
                               routePoint(47.02, 11, 620) + "</rte>"_ba;
    const auto r = route(gpx(planned));
    ASSERT_TRUE(r);
    const QList<RoutePoint> expected{{47, 11, 600}, {47.01, 11, 640}, {47.02, 11, 620}};
    EXPECT_EQ(r->points, expected);
    EXPECT_EQ(r->name, u"Hausrunde"_s);
    // 600 to 640 climbs 40 m; the way down to 620 adds nothing.
    EXPECT_DOUBLE_EQ(r->ascent, 40);
    // Each step of 0.01 degrees north is about 1.1119 km.
    EXPECT_NEAR(r->km, 2 * 1.1119, 0.001);

    // A recorded track in the same file is what the athlete rode: its points alone count.
    const auto both = route(gpx(planned + "<trk><trkseg>"_ba + point(1, 1) + point(2, 2) + "</trkseg></trk>"_ba));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->points, (QList<RoutePoint>{{1, 1, 0}, {2, 2, 0}}));
}

TEST(GpxRouteTest, ElementsMatchByLocalNameWhateverThePrefix) {
    // The same namespace as in gpx(), but bound to a prefix instead of being the default.
    const QByteArray prefixed = R"(<g:gpx xmlns:g="http://www.topografix.com/GPX/1/1"><g:trk><g:name>Runde</g:name>)"
                                R"(<g:trkseg><g:trkpt lat="1" lon="1"><g:ele>5</g:ele></g:trkpt>)"
                                R"(<g:trkpt lat="1" lon="2"><g:ele>8</g:ele></g:trkpt></g:trkseg></g:trk></g:gpx>)"_ba;
    const auto r = route(prefixed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, u"Runde"_s);
    EXPECT_EQ(r->points.size(), 2);
    // From 5 to 8 m, which also shows that the prefixed ele elements were read.
    EXPECT_EQ(r->ascent, 3.0);

    // Names that merely contain "trkpt" are other elements.
    EXPECT_FALSE(route(track(R"(<trkptx lat="1" lon="1"/><mytrkpt lat="1" lon="2"/><trkpt lat="1" lon="3"/>)"_ba)));
}

TEST(GpxRouteTest, NameComesFromTheFirstNameElementElseTheFileName) {
    struct Case {
        const char *what;
        QByteArray body;
        QString fileName;
        QString name;
    };
    // Holds no name element, so a case built on it takes its name from what it adds or from the
    // file name.
    const QByteArray points = "<trk><trkseg>"_ba + point(0, 0) + point(0, 1) + "</trkseg></trk>"_ba;
    // Two names, to show that the first in the document wins.
    const QByteArray named = "<metadata><name>Meta</name></metadata><trk><name>Spur</name><trkseg>"_ba +
                             point(0, 0) + point(0, 1) + "</trkseg></trk>"_ba;
    // Only a document without any name element falls back to the file name. A first name that is
    // empty or blank ends the search: the later "Spur" is passed over and the fixed text is used.
    // From the file name each lower-case ".gpx" is removed, so a.gpx.b.gpx gives a.b, and ".gpx"
    // alone leaves nothing and also gives the fixed text.
    const Case cases[] = {
        {"metadata name first", named, u"x.gpx"_s, u"Meta"_s},
        {"track name", "<trk><name>  Spur am See\n</name><trkseg>"_ba + point(0, 0) + point(0, 1) + "</trkseg></trk>"_ba,
         u"x.gpx"_s, u"Spur am See"_s},
        {"a name after the points still counts", points + "<wpt lat=\"0\" lon=\"0\"><name>WP</name></wpt>"_ba,
         u"x.gpx"_s, u"WP"_s},
        {"references and CDATA", "<metadata><name>Ost &amp; West <![CDATA[<Runde>]]></name></metadata>"_ba + points,
         u"x.gpx"_s, u"Ost & West <Runde>"_s},
        {"umlauts", "<metadata><name>Grüner Weg</name></metadata>"_ba + points, u"x.gpx"_s, u"Grüner Weg"_s},
        {"empty first name", "<metadata><name> </name></metadata><trk><name>Spur</name></trk>"_ba + points,
         u"x.gpx"_s, u"Importierte Route"_s},
        {"self-closed first name", "<name/>"_ba + points, u"x.gpx"_s, u"Importierte Route"_s},
        {"no name: file name", points, u"Hausrunde.gpx"_s, u"Hausrunde"_s},
        {"no name: upper-case extension stays", points, u"Hausrunde.GPX"_s, u"Hausrunde.GPX"_s},
        {"no name: every .gpx goes", points, u"a.gpx.b.gpx"_s, u"a.b"_s},
        {"no name: nothing left", points, u".gpx"_s, u"Importierte Route"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = route(gpx(c.body), c.fileName);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->name, c.name);
        // The file name is kept as given, even when the route's name was derived from it by
        // cutting the extension.
        EXPECT_EQ(r->fileName, c.fileName);
    }
}

TEST(GpxRouteTest, FileNameIsTheLastPathComponent) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Touren/Hausrunde.gpx"_s);
    // The test does not create the Touren folder itself; it relies on writeAll for that.
    test::writeAll(path, track(point(0, 0) + point(0, 1)));
    const auto r = readGpxRoute(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fileName, u"Hausrunde.gpx"_s);
    EXPECT_EQ(r->name, u"Hausrunde"_s);
}

TEST(GpxRouteTest, AtMost50000TrackPointsAreLookedAt) {
    // The limit counts points before they are checked: the 50,000th element is the last one read,
    // even when most before it were unusable.
    QByteArray mostlyUnusable = point(0, 0);
    // One good point, 49,998 bad ones and the point at 0.5 make exactly 50,000 elements; the point
    // at longitude 1 is the 50,001st and must not appear.
    mostlyUnusable += point(R"(lat="x" lon="0")"_ba).repeated(49'998);
    mostlyUnusable += point(0, 0.5) + point(0, 1);
    const auto r = route(track(mostlyUnusable));
    ASSERT_TRUE(r);
    const QList<RoutePoint> firstAndLast{{0, 0, 0}, {0, 0.5, 0}};
    EXPECT_EQ(r->points, firstAndLast);

    QByteArray usable;
    // The loop includes its upper bound, so it writes 50,001 points, one more than the limit.
    for (int i = 0; i <= 50'000; ++i)
        usable += point(0, i * 1e-4);
    const auto full = route(track(usable));
    ASSERT_TRUE(full);
    ASSERT_EQ(full->points.size(), 50'000);
    // Indexes start at 0, so the last point kept is number 49,999, at longitude 4.9999. The extra
    // one is dropped and the route is still accepted.
    EXPECT_EQ(full->points.last().lon, 49'999 * 1e-4);
}

// A valid two-point track of exactly `size` bytes.
QByteArray trackOfSize(qsizetype size) { return test::paddedTo(track(point(0, 0) + point(0, 1)), size); }

// A file of exactly 20 * 1024 * 1024 bytes is still read; one byte more is refused.
TEST(GpxRouteTest, FilesAbove20MiBAreNotRead) {
    QTemporaryDir dir;
    const QString atLimit = dir.filePath(u"limit.gpx"_s);
    const QString above = dir.filePath(u"above.gpx"_s);
    test::writeAll(atLimit, trackOfSize(maxGpxFileBytes));
    test::writeAll(above, trackOfSize(maxGpxFileBytes + 1));
    // Checks the padding first, since a file of the wrong size would make the results below
    // meaningless.
    ASSERT_EQ(QFileInfo(atLimit).size(), 20'971'520);
    ASSERT_EQ(QFileInfo(above).size(), 20'971'521);

    EXPECT_TRUE(readGpxRoute(atLimit));
    EXPECT_FALSE(readGpxRoute(above));
    // The limit holds for bytes in memory too, not only for the size of a file on disk.
    EXPECT_TRUE(route(test::readAll(atLimit)));
    EXPECT_FALSE(route(test::readAll(above)));
}

// Puts the FF FE byte order mark in front and copies the 16-bit units as they lie in memory, two
// bytes each, so it matches the mark on a little-endian machine.
QByteArray utf16(const QByteArray &utf8) {
    const QString text = QString::fromUtf8(utf8);
    return "\xff\xfe"_ba + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

TEST(GpxRouteTest, BrokenInputGivesNothing) {
    const QByteArray good = test::readAll(gpxData + u"/Mojstrovka.gpx"_s);
    // The truncated and UTF-16 cases are made from this file, so it has to be readable when
    // intact; otherwise they would fail for another reason and prove nothing.
    ASSERT_TRUE(route(good));
    // The binary case passes its length of 9 because the text contains zero bytes, the first of
    // them at the very start, where a plain C string would end.
    const struct {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"empty", {}},
        {"not XML", "Hausrunde, 12 km"_ba},
        {"truncated", good.left(good.size() / 2)},
        {"mismatched end tag", track(point(0, 0) + point(0, 1)).replace("</trk>", "</trek>")},
        {"unclosed attribute", track(point(0, 0) + "<trkpt lat=\"1 lon=\"1\"/>"_ba + point(0, 1))},
        {"binary", QByteArray("\x00\xff\x10<gpx>\x00", 9)},
        {"UTF-16 is not UTF-8", utf16(good)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(route(c.text));
    }
    EXPECT_FALSE(readGpxRoute(gpxData + u"/missing.gpx"_s));
    EXPECT_FALSE(readGpxRoute(gpxData)); // a folder
}

TEST(GpxRouteTest, ByteOrderMarkIsAccepted) {
    // The three bytes EF BB BF, the UTF-8 mark, come before the XML declaration.
    const auto r = route("\xef\xbb\xbf"_ba + track(point(0, 0) + point(0, 1)));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->points.size(), 2);
}

TEST(GpxRouteTest, NothingOutsideTheFileIsRead) {
    // Entities are never expanded: neither outside files nor exponentially growing internal ones.
    const QByteArray doctype = R"(<?xml version="1.0"?><!DOCTYPE gpx [<!ENTITY x SYSTEM "file:///etc/hostname">)"
                               R"(<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>)"_ba;
    const auto r = route(doctype + "<gpx><name>&x;&b;</name><trk><trkseg>"_ba + point(0, 0) + point(0, 1) +
                         "</trkseg></trk></gpx>"_ba);
    ASSERT_TRUE(r);
    // The references come back as the literal text that was written, and the document type
    // declaration does not stop the route from being read.
    EXPECT_EQ(r->name, u"&x;&b;"_s);
}

} // namespace
} // namespace tw
