/*
 * Checks two keyboard rules over tables of controls: keyboard focus draws a ring in the theme's
 * colour, and Enter or Return clicks a focused button. The tables hold factories, not widgets, so
 * each pass builds a fresh control inside a Host window. Host gives the focus to a plain button in
 * front of the control, and one Tab from there is how both tests reach it. Both wait for the
 * window to become active first, as keyboard focus depends on that.
 */
#include "core/records/planned_day.h"
#include "ui/screens/dashboard/week_card.h"
#include "ui/screens/progress/best_row.h"
#include "ui/map/map_button.h"
#include "ui/screens/progress/form_chart.h"
#include "ui/shell/destinations.h"
#include "ui/shell/more_row.h"
#include "ui/shell/navigation_bar.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/check_row.h"
#include "ui/widgets/choice_row.h"
#include "ui/widgets/day_toggle.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/segmented_toggle.h"
#include "ui/widgets/tile_row.h"
#include "ui/widgets/toggle_switch.h"
#include "widget_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

using namespace Qt::StringLiterals;

// what names the control in failure messages. make gets the window as the parent, and the tests
// delete nothing themselves.
struct Control {
    const char *what;
    std::function<QWidget *(QWidget *)> make;
};

// Each entry has to be a QAbstractButton, because the Enter test casts to it; a control that is
// none belongs in otherControls, which only the ring test reads.
const Control buttons[] = {
    {"filled button", [](QWidget *host) { return filledButton(u"Weiter"_s, host); }},
    {"outlined button", [](QWidget *host) { return outlinedButton(u"Zurück"_s, host); }},
    {"text button", [](QWidget *host) { return textButton(u"3 Dateien übersprungen"_s, true, host); }},
    {"navigation item", [](QWidget *host) { return new NavItem(wideDestinations().at(2), host); }},
    {"icon button", [](QWidget *host) { return new IconButton(u"settings"_s, u"Einstellungen"_s, host); }},
    {"row of Mehr", [](QWidget *host) { return new MoreRow(moreRows().at(0), false, host); }},
    {"settings row", [](QWidget *host) { return new TileRow(u"watch"_s, u"Garmin Connect"_s, host); }},
    {"week tile",
     [](QWidget *host) {
         return new WeekTile(PlannedDay{4, u"Intervalle"_s, u"5 × 3 min"_s, WorkoutType::quality}, false, host);
     }},
    {"check row", [](QWidget *host) { return new CheckRow(u"Gels"_s, host); }},
    {"best row", [](QWidget *host) { return new BestRow(u"5 km"_s, u"24:10"_s, u"12. Mai"_s, false, true, host); }},
    {"switch", [](QWidget *host) { return new ToggleSwitch(host); }},
    {"day toggle", [](QWidget *host) { return new DayToggle(u"Mo"_s, false, host); }},
    {"choice row", [](QWidget *host) { return new ChoiceRow(u"Laufen"_s, false, host); }},
    {"chip", [](QWidget *host) { return new Chip(u"Gels"_s, false, host); }},
    {"map button", [](QWidget *host) { return new map::MapButton(u"plus"_s, u"Vergrößern"_s, host); }},
};

// Controls the keyboard reaches that are no buttons: Enter means nothing to them.
const Control otherControls[] = {
    {"segmented toggle", [](QWidget *host) { return new SegmentedToggle({u"Rad"_s, u"Lauf"_s}, 0, 12, host); }},
    {"form chart", [](QWidget *host) { return new FormChart(host); }},
};

// A themed window with a field that has the focus first and the control after it.
struct Host {
    QWidget window;
    QAbstractButton *before;
    QWidget *control;

    Host(const Control &c, bool dark) {
        const Theme theme = buildTheme(dark);
        window.setPalette(theme.palette);
        window.setStyleSheet(theme.styleSheet);
        // Created before the control because Qt's default tab order follows the order of creation,
        // so one Tab from here leads to the control.
        before = filledButton(u"Davor"_s, &window);
        before->setGeometry(10, 10, 120, 44);
        control = c.make(&window);
        // A row without a size hint of its own has its fixed height.
        control->setGeometry(QRect(QPoint(10, 70), control->sizeHint().expandedTo(control->minimumSize()).expandedTo({80, 0})));
        window.resize(240, control->geometry().bottom() + 20);
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus(Qt::TabFocusReason);
    }
    // Pixels of the ring's colour inside the control.
    int ringPixels() const {
        // Grabs the control alone, so a ring painted outside its bounds would not be counted.
        const QImage image = control->grab().toImage();
        int count = 0;
        // Adding the comparison's bool counts the pixel; the tolerance of 40 lets in pixels
        // slightly blended with their surroundings.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += test::distance(image.pixel(x, y), focusRingColour()) < 40;
        return count;
    }
};

// One ring of the theme's colour, all the way round, only while the keyboard has the control:
// not before, not after a click, in both themes.
TEST(FocusRing, EveryControlShowsTheOneRingOnKeyboardFocus) {
    std::vector<Control> all(std::begin(buttons), std::end(buttons));
    all.insert(all.end(), std::begin(otherControls), std::end(otherControls));
    for (const Control &c : all) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dark ? " dark" : " light"));
            Host h(c, dark);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
            // Zero here also shows that the control's own drawing has nothing near the ring's
            // colour, which the count after Tab relies on.
            EXPECT_EQ(h.ringPixels(), 0);
            QTest::mouseClick(h.control, Qt::LeftButton);
            EXPECT_EQ(h.ringPixels(), 0) << "a click is no keyboard focus";

            h.before->setFocus(Qt::OtherFocusReason); // where a click took the focus, it leaves again
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Without this a control that Tab skips would be blamed for a missing ring.
            ASSERT_EQ(QApplication::focusWidget(), h.control);
            // (width + height) × 2 is the perimeter of the box, and two thirds of it is the limit:
            // 165 pixels for 80 × 44. A circle of diameter d is about 3.14 d round, still above
            // its limit of 2.67 d.
            const QSize size = h.control->size();
            // Most of the way round a box or a circle of that size; a dotted box would be far less.
            EXPECT_GT(h.ringPixels(), (size.width() + size.height()) * 2 * 2 / 3);
        }
    }
}

TEST(EnterPressesButton, EnterAndReturnPressTheFocusedControlOnceEach) {
    for (const Control &c : buttons) {
        SCOPED_TRACE(c.what);
        Host h(c, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
        auto *button = qobject_cast<QAbstractButton *>(h.control);
        ASSERT_TRUE(button);
        // Counts through the whole test without a reset, so 2 stays the expected total after the
        // presses that must not click. A key press with its release has to add exactly one.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), h.control);
        QTest::keyClick(h.control, Qt::Key_Return);
        // Enter on the keypad carries KeypadModifier by itself, so a check for modifiers has to
        // let this one through while it stops Control.
        QTest::keyClick(h.control, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicked.size(), 2);
        QTest::keyClick(h.control, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(clicked.size(), 2) << "with a modifier Enter means something else";
        // A disabled button has to ignore Return even when the key event is sent straight to it.
        h.control->setEnabled(false);
        QTest::keyClick(h.control, Qt::Key_Return);
        EXPECT_EQ(clicked.size(), 2);
    }
}

} // namespace
} // namespace tw::ui
