#include "ingest/gpx_route.h"
#include "routes/overpass_query.h"
#include "routes/route_samples.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

// Along a meridian a kilometre is 180 / (6371 π) degrees of latitude.
constexpr double degreesPerKm = 180.0 / (6371.0 * std::numbers::pi);

// Points due north of 47° N 11° E at the given distances along the way.
ImportedRoute northward(const QList<double> &kms) {
    ImportedRoute route;
    for (const double km : kms)
        route.points.append({47.0 + km * degreesPerKm, 11.0, 0.0});
    return route;
}

TEST(RouteSamples, FirstLastAndEveryPointAtLeast300MetresOnFromTheLastSample) {
    struct Case {
        const char *what;
        QList<double> kms;     // where the points lie
        QList<qsizetype> taken; // which of them become samples
    };
    const Case cases[] = {
        // From the last sample, not in steps of 0.3: 0.91 is 0.29 after 0.62 and stays out.
        {"spacing", {0.0, 0.1, 0.25, 0.31, 0.5, 0.62, 0.91, 0.95, 1.0}, {0, 3, 5, 7, 8}},
        {"two points close together", {0.0, 0.01}, {0, 1}},
        {"two points on the same spot", {0.0, 0.0}, {0, 1}},
        {"the last point is taken once", {0.0, 0.2, 0.5}, {0, 2}},
        {"every point of a sparse route", {0.0, 0.4, 0.8, 1.2}, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ImportedRoute route = northward(c.kms);
        const QList<RouteSample> got = samples(route);
        ASSERT_EQ(got.size(), c.taken.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            const RoutePoint &point = route.points[c.taken[i]];
            EXPECT_EQ(got[i].lat, point.lat);
            EXPECT_EQ(got[i].lon, point.lon);
            EXPECT_NEAR(got[i].km, c.kms[c.taken[i]], 1e-9);
        }
    }
}

TEST(RouteSamples, RealTrack) {
    const std::optional<ImportedRoute> route = readGpxRoute(QStringLiteral(TIDEWREN_TEST_DATA "/gpx/Mojstrovka.gpx"));
    ASSERT_TRUE(route);
    // Worked out with a separate haversine walk over the file's 184 track points (Python); no
    // gap comes closer than 2 m to the 300 m threshold.
    const QList<qsizetype> taken{0, 10, 23, 27, 55, 88, 116, 149, 176, 183};
    const QList<double> kms{0.0, 0.30435677701449315, 0.687382042562862, 1.0336870741400035, 1.3418330314106215,
                            1.692071325685373, 1.9953410707292618, 2.30432366825475, 2.606617319928455,
                            2.697622943199877};
    const QList<RouteSample> got = samples(*route);
    ASSERT_EQ(got.size(), taken.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].lat, route->points[taken[i]].lat);
        EXPECT_EQ(got[i].lon, route->points[taken[i]].lon);
        EXPECT_NEAR(got[i].km, kms[i], 1e-9);
    }
}

TEST(SampleChunks, RunsOf120InOrder) {
    struct Case {
        qsizetype samples;
        QList<qsizetype> sizes;
    };
    const Case cases[] = {{0, {}}, {2, {2}}, {120, {120}}, {121, {120, 1}}, {241, {120, 120, 1}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.samples);
        QList<RouteSample> all;
        for (qsizetype i = 0; i < c.samples; ++i)
            all.append({47.0, 11.0, double(i)});
        const QList<QList<RouteSample>> chunks = sampleChunks(all);
        QList<qsizetype> sizes;
        QList<RouteSample> joined;
        for (const QList<RouteSample> &chunk : chunks) {
            sizes.append(chunk.size());
            joined += chunk;
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(joined, all);
    }
}

} // namespace
} // namespace tw
