#pragma once

#include "core/records/imported_route.h"
#include "ingest/gpx_route.h"
#include "routes/route_poi.h"
#include "widget_fixture.h"

#include <QCoroTask>
#include <QCoroTimer>

#include <utility>

namespace tw::test {

// A route heading north from 51.0 N, 7.0 E: n points 0.1 km apart, climbing 1 m a point.
inline ImportedRoute northbound(int n, const QString &name = QStringLiteral("Nordstrecke"),
                                const QString &file = QStringLiteral("nord.gpx")) {
    ImportedRoute route;
    route.name = name;
    route.fileName = file;
    for (int i = 0; i < n; ++i)
        route.points.append({51.0 + i * 0.1 / 111.195, 7.0, 100.0 + i});
    route.km = (n - 1) * 0.1;
    route.ascent = n - 1;
    return route;
}

// A ride of 11 points eastwards over the 180th meridian, which it crosses between the fourth and fifth point.
inline ImportedRoute dateLineRoute() {
    return readGpxRoute(QStringLiteral(TIDEWREN_SOURCE_DIR "/tests/ui/screens/routes/dateline.gpx")).value();
}

inline RoutePoi poi(const char *kind, const char *name, double km, double lat = 51.0, double lon = 7.0) {
    return {lat, lon, QString::fromUtf8(kind), QString::fromUtf8(name), km};
}

// A fake search that answers with the given points one event-loop turn later, and counts its calls.
struct FakeSearch {
    QList<RoutePoi> answer;
    bool complete = true;
    bool answered = true;
    int calls = 0;

    std::function<QCoro::Task<RoutePoiSearch>(ImportedRoute)> service() {
        return [this](ImportedRoute) -> QCoro::Task<RoutePoiSearch> {
            ++calls;
            return reply(RoutePoiSearch{answer, complete, answered});
        };
    }
    static QCoro::Task<RoutePoiSearch> reply(RoutePoiSearch search) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        co_return search;
    }
};

// A position service that answers only once let go, and counts how often it was asked.
struct HeldPosition {
    std::optional<GeoPosition> position;
    bool released = false;
    int asked = 0;

    std::function<QCoro::Task<std::optional<GeoPosition>>()> service() {
        return [this]() -> QCoro::Task<std::optional<GeoPosition>> {
            ++asked;
            return waitFor(this);
        };
    }
    static QCoro::Task<std::optional<GeoPosition>> waitFor(const HeldPosition *self) {
        while (!self->released)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return self->position;
    }
};

} // namespace tw::test
