#include "ui/theme/tokens.h"
#include "ui/widgets/ring_gauge.h"
#include "widget_fixture.h"

#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

const QColor gaugeColour = fixed::good;

// Pixel on the ring at nine o'clock: reached by the arc only near the end of the sweep.
QRgb nineOClock(const QImage &image) { return image.pixel(5, 36); }
// Three o'clock: reached a quarter of the way.
QRgb threeOClock(const QImage &image) { return image.pixel(66, 36); }

TEST(RingGauge, AnimatesToTheValueAndKeepsTheNumberUnclamped) {
    RingGauge gauge(120, gaugeColour);
    gauge.setPalette(themePalette(false));
    EXPECT_EQ(gauge.size(), QSize(72, 72));
    EXPECT_EQ(gauge.shownFraction(), 0.0); // nothing before it is shown
    gauge.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gauge.isAnimating(); }, 10000));
    EXPECT_DOUBLE_EQ(gauge.shownFraction(), 1.2);

    const QImage image = gauge.grab().toImage();
    EXPECT_LT(test::distance(nineOClock(image), gaugeColour), 40); // a full ring
    EXPECT_LT(test::distance(threeOClock(image), gaugeColour), 40);
}

TEST(RingGauge, NewValueStartsFromWhatIsShown) {
    RingGauge gauge(80, gaugeColour);
    gauge.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gauge.isAnimating(); }, 10000));
    gauge.setValue(30);
    ASSERT_TRUE(gauge.isAnimating());
    // Held at two moments of its run: the start is the old value, halfway lies between.
    auto *animation = gauge.findChild<QVariantAnimation *>();
    ASSERT_NE(animation, nullptr);
    animation->pause();
    animation->setCurrentTime(0);
    EXPECT_DOUBLE_EQ(gauge.shownFraction(), 0.8);
    animation->setCurrentTime(450);
    EXPECT_LT(gauge.shownFraction(), 0.55); // an ease-out covers more than half by then
    EXPECT_GT(gauge.shownFraction(), 0.3);
    animation->resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gauge.isAnimating(); }, 10000));
    EXPECT_DOUBLE_EQ(gauge.shownFraction(), 0.3);
}

QImage ringAt(double fraction) {
    QImage image(72, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const Tokens &t = Tokens::light();
    paintRing(painter, QRectF(0, 0, 72, 72), fraction, 9, gaugeColour, t.line, t.ink);
    return image;
}

TEST(RingPainter, ZeroShowsTheTrackOnly) {
    const QImage image = ringAt(0.0);
    const QColor track = Tokens::light().line;
    EXPECT_LT(test::distance(threeOClock(image), track), 12);
    EXPECT_LT(test::distance(nineOClock(image), track), 12);
    EXPECT_LT(test::distance(image.pixel(36, 4), track), 12); // the arc would start here
}

TEST(RingPainter, ArcSweepsClockwiseFromTwelve) {
    const QImage image = ringAt(0.3);
    EXPECT_LT(test::distance(threeOClock(image), gaugeColour), 40);
    EXPECT_LT(test::distance(nineOClock(image), Tokens::light().line), 12);
}

} // namespace
} // namespace tw::ui
