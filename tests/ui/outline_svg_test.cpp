#include "ui/theme/outline_svg.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#ifdef TIDEWREN_HAVE_QTSVG
#include <QSvgRenderer>
#endif

#include <gtest/gtest.h>

#include <cmath>

using tw::ui::OutlineSvg;
using tw::ui::parseOutlineSvg;
using tw::ui::parseSvgPathData;

namespace {

QStringList shippedIconNames() {
    QFile list(QStringLiteral(TIDEWREN_SOURCE_DIR "/assets/icons/icons.txt"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList names;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            names << line;
    }
    return names;
}

QByteArray iconSvg(const QString &name) {
    QFile file(QStringLiteral(TIDEWREN_NODE_MODULES "/lucide-static/icons/%1.svg").arg(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QImage rendered(const OutlineSvg &icon, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.render(painter, QRectF(0, 0, size, size), Qt::black);
    return image;
}

struct Coverage {
    int inked = 0;     // pixels either renderer covers
    int different = 0; // of those, where the coverage differs by more than a quarter
};

Coverage compareAlpha(const QImage &a, const QImage &b) {
    Coverage c;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int alphaA = qAlpha(a.pixel(x, y)), alphaB = qAlpha(b.pixel(x, y));
            if (alphaA > 0 || alphaB > 0)
                ++c.inked;
            if (std::abs(alphaA - alphaB) > 64)
                ++c.different;
        }
    return c;
}

} // namespace

TEST(OutlineSvg, ReadsEveryShippedIconWithItsStrokeStyle) {
    const QStringList names = shippedIconNames();
    ASSERT_GT(names.size(), 50);
    for (const QString &name : names) {
        const OutlineSvg icon = parseOutlineSvg(iconSvg(name));
        ASSERT_TRUE(icon.isValid()) << name.toStdString();
        EXPECT_EQ(icon.viewBox, QRectF(0, 0, 24, 24)) << name.toStdString();
        EXPECT_EQ(icon.strokeWidth, 2);
        EXPECT_EQ(icon.cap, Qt::RoundCap);
        EXPECT_EQ(icon.join, Qt::RoundJoin);
        // Everything the icon draws lies in its box.
        const QRectF bounds = icon.outline.boundingRect();
        EXPECT_TRUE(bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() <= 24 && bounds.bottom() <= 24)
            << name.toStdString();
    }
}

#ifdef TIDEWREN_HAVE_QTSVG
// QtSvg is the reference where it exists: every icon must ink the same pixels.
TEST(OutlineSvg, DrawsEveryShippedIconAsQtSvgDoes) {
    constexpr int size = 48;
    for (const QString &name : shippedIconNames()) {
        QByteArray svg = iconSvg(name);
        const QImage ours = rendered(parseOutlineSvg(svg), size);

        svg.replace("currentColor", "#000000");
        QSvgRenderer reference(svg);
        ASSERT_TRUE(reference.isValid()) << name.toStdString();
        QImage theirs(size, size, QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        QPainter painter(&theirs);
        reference.render(&painter);
        painter.end();

        const Coverage c = compareAlpha(ours, theirs);
        ASSERT_GT(c.inked, 40) << name.toStdString();
        EXPECT_LT(c.different, c.inked / 50 + 2) << name.toStdString() << ": " << c.different << " of " << c.inked;
    }
}
#endif

TEST(OutlineSvg, PathDataEndsWhereExpected) {
    struct Case {
        const char *data;
        QPointF end;
        int elements;
    };
    const Case cases[] = {
        {"M1 2L3 4", {3, 4}, 2},
        {"M1 2 3 4 5 6", {5, 6}, 3},               // pairs after a move draw lines
        {"m1 2 3 4", {4, 6}, 2},                   // ... relative ones relatively
        {"M1.5.5l2-3", {3.5, -2.5}, 2},            // numbers without separators
        {"M0 0h10v5H2V1", {2, 1}, 5},              // horizontal and vertical, absolute and relative
        {"M0,0 C1,1 2,1 3,0 S5,-1 6,0", {6, 0}, 7}, // a smooth curve after a curve
        {"M0 0q1 1 2 0t2 0", {4, 0}, 7},           // quadratics, kept as cubics
        {"M0 0a1 1 0 011 1", {1, 1}, 4},           // arc flags written together; a quarter is one cubic
        {"M1e1 2E0L3e-1 0", {0.3, 0}, 2},          // exponents
        {"M0 0L1 1 z m2 0 l1 0", {3, 0}, 5},       // after Z the next move starts from the closed point
        {"M0 0L1 1L", {1, 1}, 2},                  // a command without its numbers ends the path
        {"M0 0L1 1 X 5 5", {1, 1}, 2},             // as does an unknown command
        {"5 5 L1 1", {0, 0}, 0},                   // numbers before any command draw nothing
    };
    for (const Case &c : cases) {
        const QPainterPath path = parseSvgPathData(QString::fromLatin1(c.data));
        EXPECT_EQ(path.elementCount(), c.elements) << c.data;
        EXPECT_NEAR(path.currentPosition().x(), c.end.x(), 1e-9) << c.data;
        EXPECT_NEAR(path.currentPosition().y(), c.end.y(), 1e-9) << c.data;
    }
}

TEST(OutlineSvg, ArcsTakeTheSideAndDirectionTheirFlagsChoose) {
    // From (0,12) to (24,12) on a circle of radius 12 about (12,12): the flags choose which half.
    struct Case {
        const char *data;
        double top, bottom;
    };
    const Case cases[] = {
        {"M0 12A12 12 0 0 1 24 12", 0, 12},  // clockwise on screen: over the top
        {"M0 12A12 12 0 0 0 24 12", 12, 24}, // counter-clockwise: under the bottom
        {"M0 12A6 6 0 0 1 24 12", 0, 12},    // too small a radius grows to reach
        {"M0 12A12 12 0 1 1 0 13", 0.5, 24.5}, // the large arc goes almost all the way round
        {"M0 12A0 5 0 0 1 24 12", 12, 12},   // a zero radius is a straight line
    };
    for (const Case &c : cases) {
        const QRectF bounds = parseSvgPathData(QString::fromLatin1(c.data)).boundingRect();
        EXPECT_NEAR(bounds.top(), c.top, 0.3) << c.data;
        EXPECT_NEAR(bounds.bottom(), c.bottom, 0.3) << c.data;
    }
    // A rotated ellipse keeps its radii: a half turn of rx 10, ry 5 tilted 90° spans 10 sideways.
    const QPainterPath tilted = parseSvgPathData(u"M0 0A10 5 90 0 1 0 20");
    EXPECT_NEAR(tilted.boundingRect().width(), 5, 0.05);
    EXPECT_NEAR(tilted.pointAtPercent(0.5).y(), 10, 0.05);
}

TEST(OutlineSvg, ShapesAndBrokenFiles) {
    const OutlineSvg shapes = parseOutlineSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"
        stroke-width="1.5" stroke-linecap="square" stroke-linejoin="bevel">
        <g><rect x="2" y="3" width="10" height="4" rx="3"/></g>
        <circle cx="12" cy="12" r="0"/>
        <ellipse cx="12" cy="12" rx="4" ry="2"/>
        <polygon points="1,20 3,22 5,20"/>
        <polyline points="7 20 9 22 11"/>
        <line x1="20" y1="1" x2="22" y2="23"/></svg>)");
    ASSERT_TRUE(shapes.isValid());
    EXPECT_EQ(shapes.strokeWidth, 1.5);
    EXPECT_EQ(shapes.cap, Qt::SquareCap);
    EXPECT_EQ(shapes.join, Qt::BevelJoin);
    EXPECT_EQ(shapes.outline.boundingRect(), QRectF(1, 1, 21, 22));
    // The missing vertical radius takes the horizontal one, clamped to half the height: the top stays
    // straight in the middle and the corner is cut.
    EXPECT_TRUE(shapes.outline.contains(QPointF(7, 3.05)));
    EXPECT_FALSE(shapes.outline.contains(QPointF(2.2, 3.2)));

    EXPECT_FALSE(parseOutlineSvg("<svg viewBox=\"0 0 24 24\"><path d=\"M1 1L5 5\"").isValid()); // cut off
    EXPECT_FALSE(parseOutlineSvg("not svg at all").isValid());
    EXPECT_FALSE(parseOutlineSvg("<svg viewBox=\"0 0 24 24\"></svg>").isValid()); // nothing to draw
    // Without a view box the size gives the drawing's units.
    EXPECT_EQ(parseOutlineSvg(R"(<svg width="16" height="8"><line x1="0" y1="0" x2="16" y2="8"/></svg>)").viewBox,
              QRectF(0, 0, 16, 8));
}

TEST(OutlineSvg, FitsTheViewBoxIntoTheTargetCentred) {
    const OutlineSvg wide = parseOutlineSvg(
        R"(<svg viewBox="0 0 20 10" stroke-width="2" stroke-linecap="butt"><line x1="0" y1="5" x2="20" y2="5"/></svg>)");
    const QImage image = rendered(wide, 40); // 20×10 scaled by 2 into 40×40: a band in the middle
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 255);
    EXPECT_EQ(qAlpha(image.pixel(1, 20)), 255);
    EXPECT_EQ(qAlpha(image.pixel(20, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(20, 27)), 0);
}
