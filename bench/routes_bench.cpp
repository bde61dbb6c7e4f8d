// The route analysis on a route as long as the importer reads (50,000 track points): sampling
// every 0.3 km, placing one Overpass answer of 80 elements against every sample, and the advice
// text over as many points as the queries along the whole route can bring.
#include "ingest/gpx_route.h"
#include "routes/overpass_elements.h"
#include "routes/overpass_query.h"
#include "routes/route_analysis.h"
#include "routes/route_samples.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

using namespace tw;

constexpr qsizetype trackPoints = 50'000;

// The real track's points laid end to end until there are as many as the importer reads at most:
// 272 laps of the Mojstrovka loop.
struct LongRoute {
    ImportedRoute route;
    QList<RouteSample> samples;

    LongRoute() {
        const std::optional<ImportedRoute> lap =
            readGpxRoute(QStringLiteral(TIDEWREN_TEST_DATA "/gpx/Mojstrovka.gpx"));
        if (!lap)
            return;
        while (route.points.size() < trackPoints)
            route.points += lap->points.first(std::min(lap->points.size(), trackPoints - route.points.size()));
        samples = tw::samples(route);
        // Only the advice text reads these; laps times the lap's climbing is near enough for it.
        route.km = samples.last().km;
        route.ascent = lap->ascent * double(trackPoints) / double(lap->points.size());
    }
};

const LongRoute &longRoute() {
    static const LongRoute r;
    return r;
}

bool ready(benchmark::State &state) {
    if (longRoute().route.points.size() == trackPoints)
        return true;
    state.SkipWithError("could not build the route");
    return false;
}

void samples(benchmark::State &state) {
    if (!ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::samples(longRoute().route));
    state.counters["points"] = double(trackPoints);
    state.counters["samples"] = double(longRoute().samples.size());
    state.SetItemsProcessed(state.iterations() * trackPoints);
}

// An answer as Overpass gives it: 80 nodes along the route, water, fuel and shops by turns.
Json overpassAnswer() {
    const QList<RouteSample> &all = longRoute().samples;
    const char *amenities[] = {"drinking_water", "fuel", ""};
    Json elements = Json::array();
    for (qsizetype i = 0; i < elementsPerQuery; ++i) {
        const RouteSample &near = all[i * all.size() / elementsPerQuery];
        Json tags = Json::object();
        if (*amenities[i % 3])
            tags["amenity"] = amenities[i % 3];
        else
            tags["shop"] = "bakery";
        elements.push_back(Json{{"type", "node"}, {"lat", near.lat + 0.001}, {"lon", near.lon}, {"tags", tags}});
    }
    return elements;
}

void placeElements(benchmark::State &state) {
    if (!ready(state))
        return;
    const Json elements = overpassAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(poisFromElements(elements, longRoute().samples));
    state.counters["samples"] = double(longRoute().samples.size());
    state.SetItemsProcessed(state.iterations() * elementsPerQuery);
}

// As many points as the queries can bring, water, fuel and shops by turns.
QList<RoutePoi> poisAlong(const QList<RouteSample> &all) {
    const char *kinds[] = {"water", "fuel", "shop"};
    const qsizetype count = (all.size() + samplesPerQuery - 1) / samplesPerQuery * elementsPerQuery;
    QList<RoutePoi> pois;
    for (qsizetype i = 0; i < count; ++i) {
        const RouteSample &near = all[i * all.size() / count];
        pois.append({near.lat, near.lon, QString::fromLatin1(kinds[i % 3]), QStringLiteral("x"), near.km});
    }
    return pois;
}

void analyzeRoute(benchmark::State &state) {
    if (!ready(state))
        return;
    const QList<RoutePoi> pois = poisAlong(longRoute().samples);
    for (auto _ : state)
        benchmark::DoNotOptimize(tw::analyzeRoute(longRoute().route, QStringLiteral("Rad"), pois));
    state.counters["pois"] = double(pois.size());
}

} // namespace

BENCHMARK(samples)->Unit(benchmark::kMicrosecond);
BENCHMARK(placeElements)->Unit(benchmark::kMicrosecond);
BENCHMARK(analyzeRoute)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
