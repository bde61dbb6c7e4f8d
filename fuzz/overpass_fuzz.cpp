// Feeds arbitrary bytes as an Overpass answer for a short route; the supply points the app
// would show must lie on the route and be well formed.
#include "routes/overpass_elements.h"
#include "routes/poi_thinning.h"

#include <cmath>
#include <cstdint>

namespace {

// Three samples 1 km apart heading north.
const QList<tw::RouteSample> samples{{51.0, 7.0, 0.0}, {51.009, 7.0, 1.0}, {51.018, 7.0, 2.0}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto elements =
        tw::overpassReplyElements(QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!elements)
        return 0;
    const QList<tw::RoutePoi> pois = tw::sortedAndThinned(tw::poisFromElements(*elements, samples));
    if (pois.size() > tw::elementsPerQuery)
        __builtin_trap();
    for (const tw::RoutePoi &p : pois) {
        const bool kindKnown = p.kind == QLatin1String("water") || p.kind == QLatin1String("fuel") ||
                               p.kind == QLatin1String("shop");
        if (!kindKnown || p.name.isEmpty() || !std::isfinite(p.lat) || !std::isfinite(p.lon) ||
            (p.km != 0.0 && p.km != 1.0 && p.km != 2.0))
            __builtin_trap();
    }
    return 0;
}
