/*
 * Checks the look of the app from its values up to drawn pixels: colour tokens, the palette that
 * carries them, the style sheet on real buttons, text styles and easing curves. The last test
 * drives a ThemeController through an Observable mode and reads the result from the application
 * palette and from an open window. Colours are mostly compared with the tokens themselves; a few
 * literal ARGB values pin the tokens down.
 */
#include "ui/theme/easing.h"
#include "ui/theme/text_style.h"
#include "ui/theme/theme.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

TEST(Tokens, BothThemesFromTheirBrightness) {
    EXPECT_EQ(Tokens::light().ink.rgba(), 0xFF1B1917u);
    EXPECT_EQ(Tokens::light().paper.rgba(), 0xFFF6F4F1u);
    EXPECT_EQ(Tokens::dark().ink.rgba(), 0xFFF2EFEAu);
    EXPECT_EQ(Tokens::dark().card.rgba(), 0xFF1C1B19u);
    for (bool dark : {false, true}) {
        const QPalette p = themePalette(dark);
        // The tokens are looked up from the palette alone, so a palette must be enough to tell
        // dark from light.
        const Tokens &t = Tokens::of(p);
        EXPECT_EQ(t.isDark, dark);
        // Text roles carry the tokens, so labels follow the theme by palette alone.
        EXPECT_EQ(p.color(role::ink), t.ink);
        EXPECT_EQ(p.color(role::ink2), t.ink2);
        EXPECT_EQ(p.color(role::muted), t.muted);
        EXPECT_EQ(p.color(role::line), t.line);
        EXPECT_EQ(p.color(role::paper), t.paper);
        EXPECT_EQ(p.color(role::card), t.card);
    }
}

TEST(Theme, FilledButtonsInvertWithTheTheme) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        const Theme theme = buildTheme(dark);
        QWidget host;
        host.setPalette(theme.palette);
        host.setStyleSheet(theme.styleSheet);
        auto *button = filledButton(QStringLiteral("Speichern"), &host);
        button->setGeometry(10, 10, 180, 44);
        auto *outlined = outlinedButton(QStringLiteral("Abbrechen"), &host);
        outlined->setGeometry(10, 60, 180, 44);
        host.resize(200, 120);
        host.show();
        // The pixel positions below are host coordinates, which match the image at a device pixel
        // ratio of 1.
        const QImage image = host.grab().toImage();
        const Tokens &t = Tokens::forBrightness(dark);
        // The filled button covers y 10 to 53, so y 32 is mid-height, and x 20 lies well left of
        // the centred label. The next two points are the top edge (y 60) and the mid-height (y 82)
        // of the outlined button. A distance of 0 allows no blending at these points.
        EXPECT_EQ(test::distance(image.pixel(20, 32), t.ink), 0); // the filled face is the key colour
        EXPECT_EQ(test::distance(image.pixel(100, 60), t.line), 0); // the outline is the line colour
        EXPECT_EQ(test::distance(image.pixel(20, 82), t.paper), 0); // and the outlined face is see-through
        // The two literals are the light theme's ink and paper, so this colour contrasts with the
        // ink face in both themes.
        EXPECT_EQ(theme.palette.color(QPalette::BrightText).rgba(), dark ? 0xFF1B1917u : 0xFFF6F4F1u);
    }
}

TEST(TextStyle, InterWithTheGivenAttributes) {
    const TextStyle title = screenTitleStyle();
    EXPECT_EQ(title.font.family(), QStringLiteral("Inter"));
    EXPECT_EQ(title.font.weight(), 800);
    EXPECT_NEAR(title.font.letterSpacing(), -0.6, 0.01);
    EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 21.0); // 28 logical pixels at 96 dpi
    // No colour was asked for, so the style leaves it open instead of naming a default.
    EXPECT_FALSE(title.color.has_value());

    const TextStyle caption = interStyle(10, fixed::bad, 600, 1.45, 1.2);
    EXPECT_EQ(caption.color, fixed::bad);
    EXPECT_EQ(caption.height, 1.45);
}

TEST(Easing, StandardCurves) {
    for (auto curve : {easeOutCubic, easeInCubic, easeInOutCubic, easeOutBack}) {
        EXPECT_DOUBLE_EQ(curve(0), 0);
        EXPECT_DOUBLE_EQ(curve(1), 1);
    }
    EXPECT_GT(easeOutCubic(0.5), 0.85); // fast start
    EXPECT_LT(easeInCubic(0.5), 0.35);  // slow start
    EXPECT_NEAR(easeInOutCubic(0.5), 0.5, 0.05);
    double peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, easeOutBack(i / 100.0));
    EXPECT_GT(peak, 1.05); // the dot swells beyond its size before it settles
    // Both control points lie on the diagonal from (0, 0) to (1, 1), so the curve must return its
    // input: 0.3 gives 0.3.
    EXPECT_NEAR(cubicBezier(0.25, 0.25, 0.75, 0.75, 0.3), 0.3, 1e-6); // the straight line
}

TEST(ThemeController, FollowsTheModeAndAnimatesChanges) {
    Observable<ThemeModeSetting> mode{ThemeModeSetting::light};
    ThemeController controller(mode);
    EXPECT_FALSE(controller.isDark());
    EXPECT_FALSE(Tokens::of(QApplication::palette()).isDark);

    QWidget window;
    window.resize(200, 100);
    window.show();
    mode.set(ThemeModeSetting::dark);
    EXPECT_TRUE(controller.isDark());
    EXPECT_TRUE(Tokens::of(&window).isDark);
    // The old picture fades out over the new theme, then goes away.
    EXPECT_EQ(window.findChildren<QWidget *>().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChildren<QWidget *>().isEmpty(); }, 10000));
    // The application palette outlives this test, so the mode goes back to light for whatever runs
    // next in the process.
    mode.set(ThemeModeSetting::light);
}

} // namespace
} // namespace tw::ui
