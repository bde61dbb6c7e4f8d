/*
 * Drives the onboarding questionnaire like a person would, then checks both the answers it holds
 * and the app state it writes. A test builds an OnboardingFixture, shows the screen, moves with
 * next(), back(), clicks or key events, and picks answers by the text of a visible row. Choices
 * are read from answers() along the way; finish() then presses the last page's button, after which
 * the tests look at the state and at the logged event. The second duathlon discipline is the
 * exception, as it reaches the state as soon as it is chosen. Pages are rebuilt with deferred
 * deletion, so lookups run the event loop before they search.
 */
#include "training/planner.h"
#include "ui/dialogs/distance_dialog.h"
#include "ui/screens/onboarding/onboarding_screen.h"
#include "ui/shell/fade_host.h"
#include "ui/widgets/choice_row.h"
#include "ui/widgets/day_toggle.h"
#include "ui/widgets/ring_gauge.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using Page = OnboardingScreen::Page;

// The state and context belong to the base class, so they exist before the screen is built on them
// and are destroyed after it.
struct OnboardingFixture : test::UiFixture {
    std::unique_ptr<OnboardingScreen> screen;
    // Event name and properties in the order they were logged; a test can check both the count and
    // the content.
    QList<std::pair<QString, Json>> events;

    OnboardingFixture() {
        // The lambda keeps a pointer to this fixture, so a fixture must stay where it was
        // constructed and not be copied or moved.
        context.services.logEvent = [this](const QString &event, const Json &props) { events.append({event, props}); };
    }
    // Someone whose name is known already: the questionnaire starts at the gender page.
    OnboardingScreen &showNamed() {
        // The name has to be in the state before show() constructs the screen. Set afterwards, it
        // would come too late for the starting page that the tests expect.
        state.userName.set(u"Mara"_s);
        return show();
    }
    OnboardingScreen &show() {
        // Calling show() again replaces the screen but keeps the state and the events, which lets
        // one test compare the screen before and after a state change. References and widget
        // pointers taken from the earlier screen dangle from then on.
        screen = std::make_unique<OnboardingScreen>(context);
        screen->resize(900, 800);
        screen->show();
        return *screen;
    }
    // A rebuilt page shows, and its old content goes, with the event loop.
    void settle() const {
        QApplication::processEvents();
        // processEvents() leaves deleteLater() deletions pending here, because the test runs no
        // event loop of its own. Without this call, widgets of the old content would still turn up
        // in findChildren().
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString text(const QString &name) const {
        settle();
        for (auto *label : screen->findChildren<QLabel *>(name))
            if (label->isVisibleTo(screen.get()))
                return test::shownText(*label);
        return u"<none>"_s;
    }
    // The nth row of that text on the page shown (a sport and an extra sport can share a name).
    ChoiceRow *row(const QString &label, int nth = 0) const {
        settle();
        // The countdown stands last in the condition, so only visible rows with the right text use
        // it up: nth = 1 skips the first such row and returns the second. The order is that of the
        // widget tree. A null result means there is no such row, which some tests expect.
        for (auto *row : screen->findChildren<ChoiceRow *>())
            if (row->text() == label && row->isVisibleTo(screen.get()) && nth-- == 0)
                return row;
        return nullptr;
    }
    void choose(const QString &label, int nth = 0) {
        ChoiceRow *r = row(label, nth);
        // ASSERT_TRUE leaves only this helper, not the calling test. A missing row is reported
        // here by its label, and the test then carries on without the choice.
        ASSERT_TRUE(r) << label.toStdString();
        r->click();
    }
    void goTo(Page page) {
        // Steps forward only, so the target must be the current page or a later one; tests that go
        // back loop over back() themselves. Each page on the way also has to accept next(), or the
        // loop would not end.
        while (screen->currentPage() != page)
            screen->next();
        ASSERT_TRUE(test::waitForAnimations(*screen)); // past the slide
    }
    void finish() {
        // Stops on the last page: with 6 pages the loop ends at index 5. The final step is a real
        // click on the button, so it takes the same path as a user's. Works from any page,
        // including the last, where the loop does nothing.
        while (screen->pageIndex() + 1 < screen->pageCount())
            screen->next();
        screen->findChild<QPushButton *>(u"nextButton"_s)->click();
    }
};

// An unknown name adds the welcome page, giving 7 steps instead of 6. The back button is hidden on
// the first page, and the next button's text must change on the last page and change back after
// back().
TEST(Onboarding, StepCounterAndWelcomePageByKnownName) {
    OnboardingFixture f;
    f.show();
    EXPECT_EQ(f.text(u"stepCounter"_s), u"Schritt 1 von 7"_s);
    EXPECT_EQ(f.screen->currentPage(), Page::welcome);
    EXPECT_FALSE(f.screen->findChild<QPushButton *>(u"backButton"_s)->isVisibleTo(f.screen.get()));

    f.showNamed();
    EXPECT_EQ(f.text(u"stepCounter"_s), u"Schritt 1 von 6"_s);
    EXPECT_EQ(f.screen->currentPage(), Page::gender);
    EXPECT_EQ(f.text(u"pageTitle"_s), u"Trainierst du als Mann oder Frau?"_s);
    f.goTo(Page::week);
    EXPECT_EQ(f.text(u"stepCounter"_s), u"Schritt 6 von 6"_s);
    EXPECT_EQ(f.screen->findChild<QPushButton *>(u"nextButton"_s)->text(), u"Los geht's"_s);
    f.screen->back();
    EXPECT_EQ(f.screen->currentPage(), Page::goal);
    EXPECT_EQ(f.screen->findChild<QPushButton *>(u"nextButton"_s)->text(), u"Weiter"_s);
}

TEST(Onboarding, KeyboardNameThenEnterMovesOn) {
    OnboardingFixture f;
    f.show();
    // Qt gives keyboard focus only inside the active window, so the window is activated before
    // setFocus().
    QApplication::setActiveWindow(f.screen.get());
    auto *name = f.screen->findChild<QLineEdit *>(u"nameField"_s);
    ASSERT_TRUE(name);
    name->setFocus();
    QTest::keyClicks(name, u"  Mara "_s);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(f.screen->currentPage(), Page::gender);
    f.finish();
    // The spaces typed around the name are gone in the stored value.
    EXPECT_EQ(f.state.userName.get(), std::optional<QString>(u"Mara"_s));
}

// Typing starts in the name field however the screen comes up: in a window of its own or as the
// app's page after the splash, whose host focuses the page it shows.
TEST(Onboarding, TypingStartsInTheNameField) {
    for (const bool appPage : {false, true}) {
        SCOPED_TRACE(appPage ? "app page" : "own window");
        OnboardingFixture f;
        // Declared after the fixture, so the host is destroyed first, while the context its page
        // was built with still exists.
        FadeHost host(0);
        OnboardingScreen *screen = nullptr;
        if (appPage) {
            host.resize(900, 800);
            host.show();
            screen = new OnboardingScreen(f.context);
            host.setPage(screen);
        } else {
            screen = &f.show();
        }
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // check has to wait for activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen->window()));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget takes the keys";
        EXPECT_EQ(focus->objectName(), u"nameField"_s);
        // The keys go to whatever holds the focus, not to a field looked up by name; the answer
        // then shows that they arrived without any click.
        QTest::keyClicks(focus, u"Mara"_s);
        EXPECT_EQ(screen->answers().name, u"Mara"_s);
    }
}

// Tab from the slider goes straight into the optional fields, each one after the other; the
// value beside the slider is no stop of its own, where typed digits would be lost.
TEST(Onboarding, DistancePageTabsFromTheSliderIntoTheFields) {
    OnboardingFixture f;
    f.showNamed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    f.goTo(Page::distance);
    f.settle();
    QSlider *slider = nullptr;
    // The search also finds sliders on pages that are not shown, so visibility decides.
    for (auto *s : f.screen->findChildren<QSlider *>(u"distanceSlider"_s))
        if (s->isVisibleTo(f.screen.get()))
            slider = s;
    ASSERT_NE(slider, nullptr);
    slider->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 3; ++i) {
        // The focus widget is asked for anew each time because every Tab moves it. A stop on the
        // distance value would push "weightField" to second place and fail the comparison below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{u"weightField"_s, u"hrMaxField"_s, u"goalTimeField"_s}));
    QTest::keyClicks(QApplication::focusWidget(), u"3:30"_s);
    EXPECT_EQ(f.screen->answers().goalTime, u"3:30"_s);
}

// Enter presses the focused button: on "Zurück" it goes back, not on as Enter elsewhere does.
TEST(Onboarding, EnterOnTheFocusedBackButtonGoesBack) {
    OnboardingFixture f;
    f.showNamed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    f.goTo(Page::distance);
    auto *back = f.screen->findChild<QPushButton *>(u"backButton"_s);
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(f.screen->currentPage(), Page::sport);
}

// Going through with no sport chosen still completes onboarding: the preselected days 2, 4, 6 and
// 7 and the default 10 km are written, while sport and name stay unset and the sync consent stays
// off. Without a sport, isRealUser() stays false.
TEST(Onboarding, FinishingWithoutASportStaysInDemoModeButWritesTheRest) {
    OnboardingFixture f;
    f.show();
    QSignalSpy finished(f.screen.get(), &OnboardingScreen::finished);
    f.goTo(Page::week);
    // The chip is chosen by position, so reordering the stock chips breaks this line. value(6)
    // yields null if there are fewer than seven.
    f.screen->findChildren<QAbstractButton *>(u"stockChip"_s).value(6)->click(); // "Gels"
    f.finish();

    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(f.state.onboardingDone.get());
    EXPECT_FALSE(f.state.userSport.get());
    EXPECT_FALSE(isRealUser(f.state));
    EXPECT_EQ(*f.state.trainingDays.get(), (QList<int>{2, 4, 6, 7}));
    EXPECT_EQ(*f.state.supplementStock.get(), QStringList{u"Gels"_s});
    EXPECT_EQ(f.state.userLongestRun.get(), std::optional<double>(10.0));
    EXPECT_FALSE(f.state.userName.get());
    EXPECT_FALSE(f.state.syncConsent.get());
    ASSERT_EQ(f.events.size(), 1);
    EXPECT_EQ(f.events[0].first, u"onboarding_done"_s);
    // The event carries the device brand and nothing else; "offen" is what it says when no brand
    // was picked.
    EXPECT_EQ(dumpCompact(f.events[0].second), R"({"brand":"offen"})");
}

// Distance, extras and goal depend on the sport, so a change of sport must not leave old ones
// behind: Rennrad starts at 60 km, and switching to Laufen after 200 km gives 10 km again, not a
// clamped 200.
TEST(Onboarding, SportChangesResetDistanceExtrasAndGoal) {
    OnboardingFixture f;
    f.showNamed();
    f.goTo(Page::sport);
    f.choose(u"Rennrad"_s);
    EXPECT_EQ(f.screen->answers().distanceKm, 60);
    f.goTo(Page::distance);
    EXPECT_EQ(f.text(u"pageTitle"_s), u"Wie viele Kilometer fährst du aktuell am Stück?"_s);
    auto *slider = f.screen->findChild<QSlider *>(u"distanceSlider"_s);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->value(), 30); // 60 km in 2-km steps
    // The slider counts steps, not kilometres: its maximum of 100 stands for 200 km here.
    slider->setValue(100);
    EXPECT_EQ(f.screen->answers().distanceKm, 200);
    EXPECT_EQ(f.screen->findChild<QPushButton *>(u"distanceValue"_s)->text(), u"200 km"_s);

    f.screen->back();
    f.choose(u"Laufen"_s);
    EXPECT_EQ(f.screen->answers().distanceKm, 10);
    f.choose(u"Rennrad"_s, 1); // the extra sport this time
    EXPECT_EQ(f.screen->answers().extras, QStringList{u"Rennrad"_s});
    EXPECT_TRUE(f.row(u"Rennrad"_s, 1)->isSelected());
    f.choose(u"Triathlon"_s);
    EXPECT_TRUE(f.screen->answers().extras.isEmpty());
    EXPECT_FALSE(f.row(u"Rennrad"_s, 1)); // Triathlon offers no extra sports

    f.choose(u"Laufen"_s);
    f.goTo(Page::goal);
    f.choose(u"Marathon (42,195 km)"_s);
    EXPECT_EQ(f.screen->answers().goal, std::optional<QString>(u"Marathon (42,195 km)"_s));
    while (f.screen->currentPage() != Page::sport)
        f.screen->back();
    f.choose(u"Rennrad"_s);
    EXPECT_FALSE(f.screen->answers().goal);
}

// Changing the second discipline reaches the state before onboarding is finished, as the last
// check shows. It also clears the extras, because the extra sports on offer change with it, and a
// goal chosen for the other variant.
TEST(Onboarding, DuathlonSecondDisciplineIsWrittenAtOnce) {
    OnboardingFixture f;
    f.showNamed();
    f.goTo(Page::sport);
    f.choose(u"Duathlon"_s);
    EXPECT_TRUE(f.row(u"Rad — klassischer Duathlon"_s)->isSelected());
    f.choose(u"Schwimmen"_s); // the extra sport of a classic duathlon
    EXPECT_EQ(f.screen->answers().extras, QStringList{u"Schwimmen"_s});
    f.choose(u"Schwimmen — Aquathlon, ganz ohne Rad"_s);
    EXPECT_EQ(f.state.duathlonSecond.get(), u"Schwimmen"_s);
    EXPECT_TRUE(f.screen->answers().extras.isEmpty());
    EXPECT_TRUE(f.row(u"Rennrad"_s)); // an aquathlete may add the bike
    f.goTo(Page::goal);
    EXPECT_TRUE(f.row(u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s));
    f.choose(u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"_s);
    while (f.screen->currentPage() != Page::sport)
        f.screen->back();
    f.choose(u"Rad — klassischer Duathlon"_s);
    EXPECT_FALSE(f.screen->answers().goal);
    EXPECT_FALSE(f.state.onboardingDone.get());
}

TEST(Onboarding, DistanceDialogParsesCommaAndClamps) {
    // Without a sport the distance starts at 10 and ends at 42, so " 100 " becomes 42 and "-3"
    // becomes 0. "abc" and "inf" are no usable numbers and leave the 10 as it was. Each case gets
    // its own fixture, so none starts from the value of the one before.
    struct Case {
        const char *typed;
        double km;
    } cases[] = {{"12,5", 12.5}, {" 100 ", 42}, {"abc", 10}, {"-3", 0}, {"inf", 10}};
    for (const Case &c : cases) {
        OnboardingFixture f;
        f.showNamed();
        f.goTo(Page::distance);
        f.screen->findChild<QPushButton *>(u"distanceValue"_s)->click();
        // The dialog can be looked up right after the click because opening it does not block; a
        // nested exec() would hold the test at the click.
        auto *dialog = f.screen->findChild<DistanceDialog *>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->field()->text(), u"10"_s);
        dialog->field()->setText(QString::fromUtf8(c.typed));
        dialog->findChild<QPushButton *>(u"applyDistance"_s)->click();
        EXPECT_EQ(f.screen->answers().distanceKm, c.km) << c.typed;
        // Closing may only schedule the deletion, so the event loop runs before the dialog is
        // expected to be gone.
        f.settle();
        EXPECT_FALSE(f.screen->findChild<DistanceDialog *>());
    }
}

// The gauge does not exist until a goal is chosen. The 82 in the text and the stored score must be
// the same figure, and with a sport set the user now counts as real.
TEST(Onboarding, StartScoreOnTheGoalPageIsStored) {
    OnboardingFixture f;
    f.showNamed();
    f.goTo(Page::sport);
    f.choose(u"Laufen"_s);
    f.goTo(Page::goal);
    EXPECT_FALSE(f.screen->findChild<RingGauge *>(u"startScoreGauge"_s));
    f.choose(u"10 km"_s);
    EXPECT_EQ(f.text(u"startScoreText"_s), u"Dein Start-Score: 82 — realistisch. Er verfeinert sich mit jedem "
                                           u"Training und mit deiner Historie."_s);
    f.finish();
    EXPECT_EQ(f.state.userSport.get(), std::optional<QString>(u"Laufen"_s));
    EXPECT_EQ(f.state.userGoal.get(), std::optional<QString>(u"10 km"_s));
    EXPECT_EQ(f.state.userScore.get(), std::optional<int>(82));
    EXPECT_TRUE(isRealUser(f.state));
}

TEST(Onboarding, NumbersAnswersAndConsents) {
    OnboardingFixture f;
    f.showNamed();
    f.choose(u"Frau"_s);
    f.goTo(Page::distance);
    // The weight field takes a point as well as a comma, and the heart rate and goal time may have
    // spaces around them. setText() emits textChanged but not textEdited, so the screen must not
    // depend on the latter.
    f.screen->findChild<QLineEdit *>(u"weightField"_s)->setText(u"72.5"_s);
    f.screen->findChild<QLineEdit *>(u"hrMaxField"_s)->setText(u" 188 "_s);
    f.screen->findChild<QLineEdit *>(u"goalTimeField"_s)->setText(u" 3:30 "_s);
    f.goTo(Page::device);
    f.choose(u"Polar"_s);
    // Neither history answer may be preselected once a brand is picked: loading the history needs
    // an explicit yes.
    EXPECT_FALSE(f.row(u"Ja, Historie laden"_s)->isSelected());
    EXPECT_FALSE(f.row(u"Später entscheiden"_s)->isSelected());
    f.choose(u"Ja, Historie laden"_s);
    f.choose(u"Anonyme Nutzungsdaten teilen — hilft der Testphase"_s);
    EXPECT_EQ(f.text(u"usageNote"_s), u"Nur „Funktion X wurde genutzt“ — nie Namen, GPS oder Gesundheitsdaten. In "
                                      u"den Einstellungen abschaltbar."_s);
    f.finish();

    EXPECT_EQ(f.state.userWeightKg.get(), std::optional<int>(73)); // whole kilograms, rounded
    EXPECT_EQ(f.state.userHrMax.get(), std::optional<int>(188));
    EXPECT_EQ(f.state.userGoalTime.get(), std::optional<QString>(u"3:30"_s));
    EXPECT_EQ(f.state.userGender.get(), std::optional<QString>(u"Frau"_s));
    EXPECT_EQ(f.state.deviceBrand.get(), std::optional<QString>(u"Polar"_s));
    EXPECT_TRUE(f.state.syncConsent.get());
    EXPECT_TRUE(f.state.improveConsent.get());
    ASSERT_EQ(f.events.size(), 1);
    EXPECT_EQ(dumpCompact(f.events[0].second), R"({"brand":"Polar"})");
}

// A figure that no athlete has keeps the page, says what the field takes, and reaches nothing.
TEST(Onboarding, ImplausibleFiguresKeepTheDistancePageAndSayWhatTheyTake) {
    OnboardingFixture f;
    f.showNamed();
    f.goTo(Page::distance);
    // Looks the field up at every call, so no pointer is kept across a page rebuild.
    const auto field = [&f](const char *name) { return f.screen->findChild<QLineEdit *>(QString::fromUtf8(name)); };
    // Each case fills all three fields, so the bad figure of the previous round is overwritten and
    // only one message can apply. In the last case the weight is valid and the 75 minutes are
    // refused.
    const struct {
        const char *weight, *hrMax, *goalTime;
        QString message;
    } refused[] = {
        {"abc72,5", "", "", u"Gewicht: bitte in Kilogramm von 30 bis 250, z. B. 72 oder 72,5."_s},
        {"", "999", "", u"HFmax: bitte eine ganze Zahl von 100 bis 230 Schlägen pro Minute."_s},
        {"", "", "schnell", u"Zielzeit: bitte als Stunden und Minuten, z. B. 3:30 oder 0:45:30."_s},
        {"62,5", "", "3:75", u"Zielzeit: bitte als Stunden und Minuten, z. B. 3:30 oder 0:45:30."_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        field("weightField")->setText(QString::fromUtf8(c.weight));
        field("hrMaxField")->setText(QString::fromUtf8(c.hrMax));
        field("goalTimeField")->setText(QString::fromUtf8(c.goalTime));
        f.screen->findChild<QPushButton *>(u"nextButton"_s)->click();
        EXPECT_EQ(f.screen->currentPage(), Page::distance);
        EXPECT_EQ(f.text(u"figureMessage"_s), c.message);
    }
    // Only the goal time is corrected; the weight still holds "62,5" from the last case, which is
    // why 63 is stored below.
    field("goalTimeField")->setText(u"0:45:30"_s);
    f.screen->findChild<QPushButton *>(u"nextButton"_s)->click();
    EXPECT_EQ(f.screen->currentPage(), Page::device);
    f.finish();
    EXPECT_EQ(f.state.userWeightKg.get(), std::optional<int>(63));
    EXPECT_EQ(f.state.userGoalTime.get(), std::optional<QString>(u"0:45:30"_s));
}

TEST(Onboarding, NoTrainingDaysMeansSevenRestDays) {
    OnboardingFixture f;
    f.showNamed();
    f.goTo(Page::sport);
    f.choose(u"Laufen"_s);
    f.goTo(Page::week);
    // These are the preselected days, so each click switches one off. The result has to be a
    // stored empty list, not an unset value, and the planner must turn it into a week of rest.
    for (int day : {2, 4, 6, 7})
        f.screen->findChild<DayToggle *>(u"dayToggle_%1"_s.arg(day))->click();
    f.finish();
    EXPECT_TRUE(f.state.trainingDays.get()->isEmpty());
    const Week week = generateWeek(planInputsFrom(f.state, f.clock.now()));
    EXPECT_TRUE(std::all_of(week.begin(), week.end(), [](const PlannedDay &d) { return d.type == WorkoutType::rest; }));
}

} // namespace
} // namespace tw::ui
