#include "gear/gear_id.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(GearId, BaseThirtySixMicrosecondsOfNow) {
    const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
    const QString id = newGearId();
    const qint64 after = (QDateTime::currentMSecsSinceEpoch() + 1) * 1000;

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-z]+$")).match(id).hasMatch()) << id.toStdString();
    bool ok = false;
    const qint64 micros = id.toLongLong(&ok, 36);
    ASSERT_TRUE(ok);
    // Earlier calls in this run may have pushed the counter a little ahead of the clock.
    EXPECT_GE(micros, before);
    EXPECT_LT(micros, after + 1'000'000);
}

TEST(GearId, UniqueAndRisingInATightLoop) {
    constexpr int count = 20'000; // far more calls than microseconds pass
    QSet<QString> seen;
    qint64 previous = 0;
    for (int i = 0; i < count; ++i) {
        const QString id = newGearId();
        const qint64 value = id.toLongLong(nullptr, 36);
        ASSERT_GT(value, previous) << "call " << i;
        previous = value;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), count);
}

} // namespace
} // namespace tw
