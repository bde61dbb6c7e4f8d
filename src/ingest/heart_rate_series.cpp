/*
 * Thins a heart rate series by picking evenly spaced samples, without averaging.
 */
#include "ingest/heart_rate_series.h"

#include <algorithm>

namespace tw {

QList<int> thinHeartRates(const std::vector<int> &values) {
    constexpr std::size_t kept = 160;
    constexpr std::size_t maxStep = 1'048'576;
    // 3,600 values give step 23 and 157 kept; the lower bound 1 avoids dividing by zero when
    // empty.
    const std::size_t step = std::clamp<std::size_t>((values.size() + kept - 1) / kept, 1, maxStep);
    QList<int> out;
    out.reserve(static_cast<qsizetype>((values.size() + step - 1) / step));
    for (std::size_t i = 0; i < values.size(); i += step)
        out.append(values[i]);
    return out;
}

} // namespace tw
