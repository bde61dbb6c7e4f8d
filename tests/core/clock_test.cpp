#include "core/clock.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(CurrentWeekNumberTest, CountsWholeWeeksFromNewYear2026TruncatingTowardZero) {
    struct Case {
        QDate date;
        QTime time;
        int week;
    };
    const Case cases[] = {
        {{2026, 1, 1}, {0, 0}, 0},
        {{2026, 1, 7}, {23, 59}, 0},
        {{2026, 1, 8}, {0, 0}, 1},
        {{2026, 3, 11}, {9, 30}, 9},   // day 69
        {{2026, 12, 31}, {12, 0}, 52}, // day 364
        {{2025, 12, 31}, {12, 0}, 0},  // half a day before: still week 0
        {{2025, 12, 26}, {0, 0}, 0},   // six days before
        {{2025, 12, 25}, {0, 0}, -1},  // seven days before
        {{2025, 12, 11}, {12, 0}, -2}, // 20.5 days before
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(currentWeekNumber(QDateTime(c.date, c.time)), c.week);
    }
}

} // namespace
} // namespace tw
