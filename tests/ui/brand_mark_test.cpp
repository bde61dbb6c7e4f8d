#include "ui/brand/tidewren_mark.h"
#include "ui/theme/tokens.h"
#include "widget_fixture.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

// The mark drawn at 240 wide, so one design unit is one pixel.
QImage markAt(double progress) {
    QImage image(240, 252, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintTidewrenMark(painter, QRectF(0, 0, 240, 252), Qt::black, progress);
    return image;
}

bool inked(const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)) > 128; }

// Points in design units that each element passes through.
constexpr QPoint ringTop(122, 100);        // twelve o'clock of the ring
constexpr QPoint ringLeftUpper(97, 119);   // late in the clockwise sweep
constexpr QPoint threadStart(40, 46);
constexpr QPoint threadEnd(199, 206);
constexpr QPoint lowerContour(84, 206);    // between the lower half circle and the peaks

TEST(TidewrenMark, NothingAtZeroAndClampedOutside) {
    EXPECT_TRUE(test::isBlank(markAt(0)));
    EXPECT_EQ(markAt(-0.5), markAt(0));
    EXPECT_EQ(markAt(1.7), markAt(1));
}

TEST(TidewrenMark, ElementsAppearInTheirOwnTime) {
    struct Case {
        double progress;
        bool ringTop, ringClosed, threadStart, lowerContour, threadEnd;
    };
    // The thread is cut by length: the lower contour's point lies about 74 % along it.
    const Case cases[] = {
        {0.05, true, false, false, false, false},
        {0.15, true, false, false, false, false}, // thread share still 0
        {0.3, true, true, true, false, false},    // ring closed, thread under way
        {0.6, true, true, true, false, false},
        {0.75, true, true, true, true, false},
        {0.88, true, true, true, true, false},
        {0.9, true, true, true, true, true}, // thread complete
        {1.0, true, true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.progress);
        const QImage image = markAt(c.progress);
        EXPECT_EQ(inked(image, ringTop.x(), ringTop.y()), c.ringTop);
        EXPECT_EQ(inked(image, ringLeftUpper.x(), ringLeftUpper.y()), c.ringClosed);
        EXPECT_EQ(inked(image, threadStart.x(), threadStart.y()), c.threadStart);
        EXPECT_EQ(inked(image, lowerContour.x(), lowerContour.y()), c.lowerContour);
        EXPECT_EQ(inked(image, threadEnd.x(), threadEnd.y()), c.threadEnd);
    }
}

TEST(TidewrenMark, WidgetTakesItsBoxAndThemeInk) {
    EXPECT_EQ(TidewrenMark(30).size(), QSize(30, 32)); // 1.05 × size, rounded
    TidewrenMark mark(240);
    // The ring's top in each theme's ink.
    EXPECT_EQ(test::distance(test::render(&mark, true).pixel(ringTop), Tokens::dark().ink), 0);
    EXPECT_EQ(test::distance(test::render(&mark, false).pixel(ringTop), Tokens::light().ink), 0);
}

TEST(AnimatedTidewrenMark, DrawsItselfOnceToTheWhole) {
    AnimatedTidewrenMark mark(92, Qt::black, 120);
    EXPECT_EQ(mark.progress(), 0.0);
    mark.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mark.progress() == 1.0; }, 3000));
}

} // namespace
} // namespace tw::ui
