/*
 * Makes ids from the system clock, with one atomic shared by all callers keeping them strictly
 * increasing across threads.
 */
#include "gear/gear_id.h"

#include <atomic>
#include <chrono>

namespace tw {

QString newGearId() {
    static std::atomic<qint64> last{0};
    const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    qint64 previous = last.load();
    qint64 next = 0;
    do {
        // With last at 1000, a clock reading of 1000 or 990 gives 1001. A failed exchange reloads
        // previous, so next is worked out again.
        next = now > previous ? now : previous + 1;
    } while (!last.compare_exchange_weak(previous, next));
    return QString::number(next, 36);
}

} // namespace tw
