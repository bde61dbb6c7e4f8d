#include "ui/shell/destinations.h"
#include "ui/shell/navigation_bar.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icon_button.h"
#include "widget_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

struct Control {
    const char *what;
    std::function<QAbstractButton *(QWidget *)> make;
};

const Control controls[] = {
    {"filled button", [](QWidget *host) { return filledButton(u"Weiter"_s, host); }},
    {"outlined button", [](QWidget *host) { return outlinedButton(u"Zurück"_s, host); }},
    {"text button", [](QWidget *host) { return textButton(u"3 Dateien übersprungen"_s, true, host); }},
    {"navigation item", [](QWidget *host) { return new NavItem(wideDestinations().at(2), host); }},
    {"icon button", [](QWidget *host) { return new IconButton(u"settings"_s, u"Einstellungen"_s, host); }},
};

// A themed window with a field that has the focus first and the control after it.
struct Host {
    QWidget window;
    QAbstractButton *control;

    Host(const Control &c, bool dark) {
        const Theme theme = buildTheme(dark);
        window.setPalette(theme.palette);
        window.setStyleSheet(theme.styleSheet);
        auto *before = filledButton(u"Davor"_s, &window);
        before->setGeometry(10, 10, 120, 44);
        control = c.make(&window);
        control->setGeometry(10, 70, std::max(control->sizeHint().width(), 80), control->sizeHint().height());
        window.resize(240, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus(Qt::TabFocusReason);
    }
    // Pixels of the ring's colour inside the control.
    int ringPixels() const {
        const QImage image = control->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += test::distance(image.pixel(x, y), focusRingColour()) < 40;
        return count;
    }
};

// One ring of the theme's colour, all the way round, only while the keyboard has the control:
// not before, not after a click, in both themes.
TEST(FocusRing, ButtonsAndNavigationItemsShowTheOneRingOnKeyboardFocus) {
    for (const Control &c : controls) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dark ? " dark" : " light"));
            Host h(c, dark);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
            EXPECT_EQ(h.ringPixels(), 0);
            QTest::mouseClick(h.control, Qt::LeftButton);
            EXPECT_EQ(h.ringPixels(), 0) << "a click is no keyboard focus";

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), h.control);
            const QSize size = h.control->size();
            // Most of the way round a box or a circle of that size; a dotted box would be far less.
            EXPECT_GT(h.ringPixels(), (size.width() + size.height()) * 2 * 2 / 3);
        }
    }
}

TEST(EnterPressesButton, EnterAndReturnPressTheFocusedControlOnceEach) {
    for (const Control &c : controls) {
        SCOPED_TRACE(c.what);
        Host h(c, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
        QSignalSpy clicked(h.control, &QAbstractButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), h.control);
        QTest::keyClick(h.control, Qt::Key_Return);
        QTest::keyClick(h.control, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicked.size(), 2);
        QTest::keyClick(h.control, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(clicked.size(), 2) << "with a modifier Enter means something else";
        h.control->setEnabled(false);
        QTest::keyClick(h.control, Qt::Key_Return);
        EXPECT_EQ(clicked.size(), 2);
    }
}

} // namespace
} // namespace tw::ui
