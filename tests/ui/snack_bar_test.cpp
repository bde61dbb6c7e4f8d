/*
 * Puts two messages into one 800 by 600 window and checks that the first bar sits centred near the
 * bottom, that the second makes it go, and that the second stays within the window after a resize.
 */
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

TEST(SnackBar, FloatsAtTheBottomAndReplacesTheLastOne) {
    QWidget window;
    window.setPalette(themePalette(false));
    window.resize(800, 600);
    window.show();
    auto *child = new QWidget(&window);

    QPointer<SnackBar> first = SnackBar::show(child, QStringLiteral("Gespeichert"));
    EXPECT_EQ(first->parentWidget(), &window);
    EXPECT_EQ(first->text(), QStringLiteral("Gespeichert"));
    EXPECT_LT(first->geometry().bottom(), 600);
    EXPECT_GT(first->geometry().top(), 450);
    EXPECT_NEAR(first->geometry().center().x(), 400, 2);
    EXPECT_LE(first->width(), 560);

    QPointer<SnackBar> second = SnackBar::show(&window, QStringLiteral("Export fehlgeschlagen"));
    // QPointer turns null when the bar is deleted, so this waits for destruction; hiding is not
    // enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 10000));
    ASSERT_FALSE(second.isNull());

    window.resize(400, 600); // follows the window
    EXPECT_LE(second->geometry().right(), 400 - 16);
}

} // namespace
} // namespace tw::ui
