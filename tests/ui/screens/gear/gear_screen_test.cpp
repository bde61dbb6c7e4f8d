/*
 * Drives the gear screen through its real widgets and checks the result in three places: the texts
 * on screen, the shared state and the stored data. The usual path is to put gear and activities
 * into the state, show the screen, click or type, then compare the bars with whole expected
 * strings. Distances reach a wear point through the activities of its item's sport that are newer
 * than the point's reset time. The two wear bar tests need no screen and look at texts, colours
 * and rendered pixels instead. Screen, dialogs and dashboard share the fixture's state, so a
 * change made through one shows in the others.
 */
#include "gear/gear_json.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "ui/screens/gear/gear_dialogs.h"
#include "ui/screens/gear/gear_screen.h"
#include "ui/screens/gear/saddle_card.h"
#include "ui/screens/gear/wear_bar.h"
#include "ui/widgets/action_menu.h"
#include "ui/widgets/check_row.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/segmented_toggle.h"
#include "widget_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// A real profile by default; the dashboard fixture's hook publishes activities as the app does.
struct GearFixture : test::DashboardFixture {
    // Empty until showGear() runs, so the lookups below must not be called before it. As a member
    // of the derived fixture it is destroyed before the base's state and context, which the screen
    // was built on.
    std::unique_ptr<GearScreen> gearScreen;

    // Tests that want the demo clear userSport again afterwards.
    GearFixture() { setRealProfile(); }

    // Replaces the whole list with a new shared one, so a test passes the complete gear and not an
    // addition.
    void setGear(QList<GearItem> gear) { state.userGear.set(makeShared<QList<GearItem>>(std::move(gear))); }
    // Like setGear() this replaces the list: a test that adds a ride repeats the earlier ones. The
    // scanned list has to be set before publishActivities(), which is handed nothing but the
    // state.
    void setActivities(QList<ImportedActivity> activities) {
        state.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
        publishActivities(state);
    }
    // A second call builds a new screen and destroys the previous one, which leaves widget
    // pointers taken from the old screen dangling.
    GearScreen *showGear() {
        gearScreen = std::make_unique<GearScreen>(context);
        gearScreen->resize(900, 2400);
        gearScreen->show();
        return gearScreen.get();
    }
    template <typename W> QList<W *> all(const QString &name) const { return test::visibleNamed<W>(*gearScreen, name); }
    // Null when no visible widget matches, so tests use the pointer itself as the check for shown
    // or hidden. With several matches the first one wins.
    template <typename W> W *one(const QString &name) const {
        const auto found = all<W>(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Joins what a bar says into one line, such as "Kette ölen 30 / 250 km · noch 220 km", so one
    // comparison covers name, amount, status and the order of the bars.
    QStringList bars() const {
        QStringList out;
        for (const WearBar *bar : all<WearBar>(u"wearBar"_s))
            out << bar->label() + u" "_s + bar->amountText() + u" · "_s + bar->statusText();
        return out;
    }
    // Compares the text as displayed: an item named Rennrad appears here as "RAD · RENNRAD".
    QStringList captions() const {
        QStringList out;
        for (const CardLabel *label : all<CardLabel>(u"gearCaption"_s))
            out << label->shownText();
        return out;
    }
    // The n-th wear point's action menu, opened with a click.
    ActionMenu *openActions(int point = 0) {
        // The index runs over the visible buttons of the whole screen, not per card. An index past
        // the end stops the program in at(), so the gear must be set up first.
        all<IconButton>(u"pointActionsButton"_s).at(point)->click();
        return gearScreen->findChild<ActionMenu *>();
    }
    // The entry is the object name of a button in the menu, not its label. ASSERT_TRUE returns
    // from this helper alone; the calling test carries on after a failure here, so callers check
    // the outcome themselves.
    void runAction(const QString &entry, int point = 0) {
        ActionMenu *menu = openActions(point);
        ASSERT_TRUE(menu);
        menu->findChild<QPushButton *>(entry)->click();
    }
    template <typename D> D *dialog() const {
        // A widget released with deleteLater() stays a child until its deferred delete is
        // delivered, and no event loop is running here to do that. Without this step findChild()
        // could return a dialog closed earlier instead of the one just opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        D *found = gearScreen->findChild<D *>();
        // A dialog that still exists but is hidden counts as closed.
        return found && found->isVisible() ? found : nullptr;
    }
    // The saved JSON text, empty when nothing is stored. Tests search it to see that a change
    // reached the store and not just the state.
    QString storedGear() const { return store.getString(u"userGear"_s).value_or(QString()); }
};

// Local time, like the rides below, so the comparison between reset and ride does not depend on
// the machine's time zone.
const qint64 dec1 = QDateTime(QDate(2026, 12, 1), QTime(8, 0)).toMSecsSinceEpoch();

// Starts at 09:00, an hour later in the day than dec1, so a ride with 0 days would already count
// after that reset. The default sport matches the one bike() uses.
ImportedActivity ride(double km, int daysAfterDec1, const QString &sport = u"rad"_s) {
    return {u"a.fit"_s, sport, QDateTime(QDate(2026, 12, 1 + daysAfterDec1), QTime(9, 0)), 60, 0, 0, km, {}};
}

// The id is fixed, so a list should hold one such bike at a time.
GearItem bike(QList<WearPoint> points) { return {u"b1"_s, u"Rennrad"_s, u"rad"_s, std::move(points)}; }

// The middle row of the lowest band in that colour at x: the bar lies below the text, whose
// smoothed glyph edges may happen to come close to the track's grey.
int rowOf(const QImage &image, int x, const QColor &colour) {
    // Compares by distance and not for equality, since smoothing can shift a pixel slightly from
    // the pure colour.
    const auto matches = [&](int y) { return test::distance(image.pixel(x, y), colour) < 12; };
    int bottom = image.height() - 1;
    // Searches upwards from the last row. With a band on rows 20 to 27, bottom stops at 27 and top
    // at 20, and the result is row 23. If nothing matches, bottom runs to -1 and so does the
    // result.
    while (bottom >= 0 && !matches(bottom))
        --bottom;
    int top = bottom;
    while (top > 0 && matches(top - 1))
        --top;
    return bottom < 0 ? -1 : (top + bottom) / 2;
}

// The cases cover both sides of the limit and both ends of the scale. At exactly 250 of 250 the
// text still says 0 km are left, but the colour is already the one for overdue.
TEST(WearBar, StatusColourAndFill) {
    const struct {
        qint64 used;
        qint64 limit;
        const char *status;
        QColor colour;
        // The used share, capped at the full track: 125 / 250 gives 0.5, while 260 / 250 stays at
        // 1.0.
        double filled; // of the track
    } cases[] = {
        {260, 250, "überfällig seit 10 km", fixed::bad, 1.0},
        {250, 250, "noch 0 km", fixed::bad, 1.0},
        {125, 250, "noch 125 km", fixed::warn, 0.5},
        {0, 250, "noch 250 km", fixed::good, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        WearBar bar(u"Kette ölen"_s, c.used, c.limit, u"km"_s);
        bar.resize(400, bar.sizeHint().height());
        EXPECT_EQ(bar.statusText(), QString::fromUtf8(c.status));
        EXPECT_EQ(bar.colour(), c.colour);
        EXPECT_EQ(bar.statusColour(), c.colour);
        EXPECT_EQ(bar.amountText(), u"%1 / %2 km"_s.arg(c.used).arg(c.limit));

        const QImage image = test::render(&bar);
        const Tokens &t = Tokens::light();
        // The bar's row, found where it starts: filled there unless nothing is used.
        const int y = rowOf(image, 10, c.filled > 0 ? c.colour : t.line);
        // Stops here when the band was not found, because a row of -1 would make the pixel reads
        // below meaningless.
        ASSERT_GT(y, 0);
        // The bar is 400 wide, so 399 is its last column. The samples fall at x = 391 for 0.98, 99
        // for 0.25, 299 for 0.75 and 7 for 0.02.
        const auto at = [&](double fraction) { return image.pixel(static_cast<int>(fraction * 399), y); };
        if (c.filled == 1.0) {
            EXPECT_LT(test::distance(at(0.98), c.colour), 12);
        }
        // One sample on each side of the middle: the left one must be filled and the right one
        // must show the bare track.
        if (c.filled == 0.5) {
            EXPECT_LT(test::distance(at(0.25), c.colour), 12);
            EXPECT_LT(test::distance(at(0.75), t.line), 12);
        }
        if (c.filled == 0.0) {
            EXPECT_LT(test::distance(at(0.02), t.line), 12);
        }
    }
}

TEST(WearBar, ColourBlendsGoodWarnBad) {
    EXPECT_EQ(wearColour(0.0), fixed::good);
    EXPECT_EQ(wearColour(0.5), fixed::warn);
    EXPECT_EQ(wearColour(1.0), fixed::bad);
    // Past the limit the colour stays at bad and does not run on beyond it.
    EXPECT_EQ(wearColour(1.2), fixed::bad);
    // Half-way from warn to bad at 0.75.
    const QColor mid = wearColour(0.75);
    // Channels are whole numbers while the average may end in .5, so a difference of one step is
    // allowed for rounding.
    EXPECT_NEAR(mid.red(), (fixed::warn.red() + fixed::bad.red()) / 2.0, 1.0);
    EXPECT_NEAR(mid.green(), (fixed::warn.green() + fixed::bad.green()) / 2.0, 1.0);
}

TEST(GearScreen, ExampleCardsOnlyInTheDemo) {
    GearFixture f;
    // Undoes the real profile from the fixture's constructor before the screen is built; without a
    // sport the screen shows the demo.
    f.state.userSport.set(std::nullopt);
    f.showGear();
    EXPECT_TRUE(f.one<QWidget>(u"demoBikeCard"_s));
    EXPECT_TRUE(f.one<QWidget>(u"demoShoesCard"_s));
    // Counts the bars of both example cards together.
    EXPECT_EQ(f.all<WearBar>(QString()).size(), 5);
    EXPECT_EQ(test::visibleTexts(*f.gearScreen, u"gearRowTrailing"_s),
              (QStringList{u"Wechsel in 120 km"_s, u"Alles im Rahmen"_s}));
    // The screen is already open, so this also checks that it swaps the examples for the real
    // content without being built again.
    f.setRealProfile();
    EXPECT_FALSE(f.one<QWidget>(u"demoBikeCard"_s));
    EXPECT_TRUE(f.one<QPushButton>(u"addGearButton"_s));
}

TEST(GearScreen, CardsCountKilometresOfTheirSportSinceEachReset) {
    GearFixture f;
    // The two points differ in their reset: p1 counts from dec1, while p2 has reset 0 and counts
    // everything of its sport. The shoes have no point and so must show the hint text.
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, dec1}, {u"p2"_s, u"Reifen hinten"_s, 4000, 0}}),
               {u"s1"_s, u"Pegasus"_s, u"laufen"_s, {}}});
    // Before the reset, after it, and a run that wears no bike.
    f.setActivities({ride(100.4, -3), ride(30.3, 2), ride(12, 3, u"laufen"_s)});
    f.showGear();
    EXPECT_EQ(f.captions(), (QStringList{u"RAD · RENNRAD"_s, u"LAUFSCHUHE · PEGASUS"_s}));
    // p1 counts 30.3 km, shown as 30. p2 counts 100.4 + 30.3 = 130.7 km, shown as 131, which
    // leaves 3869 of 4000. The 12 km run adds to neither.
    EXPECT_EQ(f.bars(), (QStringList{u"Kette ölen 30 / 250 km · noch 220 km"_s,
                                     u"Reifen hinten 131 / 4000 km · noch 3869 km"_s}));
    EXPECT_EQ(test::visibleText(*f.gearScreen, u"noPoints"_s),
              u"Noch keine Wartungspunkte — mit + hinzufügen. Die Kilometer zählen automatisch aus deinen "
              u"Aktivitäten."_s);
    // A newly imported ride shows at once.
    f.setActivities({ride(100.4, -3), ride(30.3, 2), ride(12, 3, u"laufen"_s), ride(250, 4)});
    // 30.3 + 250 = 280.3 km, shown as 280, which is 30 past the limit.
    EXPECT_EQ(f.bars().first(), u"Kette ölen 280 / 250 km · überfällig seit 30 km"_s);
}

TEST(GearScreen, AddGearNeedsANameAndKeepsTheChainChoiceAcrossSports) {
    GearFixture f;
    f.showGear();
    f.one<QPushButton>(u"addGearButton"_s)->click();
    auto *dialog = f.dialog<AddGearDialog>();
    ASSERT_TRUE(dialog);
    auto *name = dialog->findChild<QLineEdit *>(u"gearNameField"_s);
    EXPECT_EQ(dialog->focusWidget(), name);
    auto *sport = dialog->findChild<SegmentedToggle *>(u"gearSportToggle"_s);
    auto *chain = dialog->findChild<SegmentedToggle *>(u"chainCareToggle"_s);
    auto *create = dialog->findChild<QPushButton *>(u"createGear"_s);

    // Blanks alone count as no name, so the click must neither close the dialog nor add anything.
    name->setText(u"   "_s);
    create->click();
    EXPECT_TRUE(f.dialog<AddGearDialog>()) << "an empty name keeps the dialog open";
    EXPECT_TRUE(f.state.userGear.get()->isEmpty());

    chain->choose(1); // wax
    // Shoes have no chain, so the chain choice is hidden. It must survive being hidden: back on
    // bike, wax is still chosen, and the points created below depend on it.
    sport->choose(1);
    EXPECT_FALSE(chain->isVisibleTo(dialog));
    sport->choose(0);
    EXPECT_TRUE(chain->isVisibleTo(dialog));
    EXPECT_EQ(chain->chosenLabel(), u"Wachs (alle ~400 km)"_s);

    // The blanks around the name are cut off before it is shown or stored.
    name->setText(u"  Cube Attain "_s);
    QTest::keyClick(name, Qt::Key_Return); // Enter creates
    EXPECT_FALSE(f.dialog<AddGearDialog>());
    // An assertion and not an expectation, since first() below must not be called on an empty
    // list.
    ASSERT_EQ(f.state.userGear.get()->size(), 1);
    EXPECT_EQ(f.captions(), QStringList{u"RAD · CUBE ATTAIN"_s});
    // The wax choice decides the first point, 400 km for waxing; all four start at zero.
    EXPECT_EQ(f.bars(), (QStringList{u"Kette wachsen 0 / 400 km · noch 400 km"_s,
                                     u"Kette tauschen 0 / 3000 km · noch 3000 km"_s,
                                     u"Ritzel/Kassette 0 / 8000 km · noch 8000 km"_s,
                                     u"Reifen hinten 0 / 4000 km · noch 4000 km"_s}));
    // Refers into the list held by the state, so it is valid only until the gear is set again.
    const WearPoint &first = f.state.userGear.get()->first().points.first();
    // New points count from the moment of creation, so older rides do not wear a new bike. The
    // exact comparison works because the fixture's clock gives the same time on both calls.
    EXPECT_EQ(first.reset, f.clock.now().toMSecsSinceEpoch());
    EXPECT_TRUE(f.storedGear().contains(u"\"n\":\"Cube Attain\""_s)) << f.storedGear().toStdString();
}

// Switching between bike and shoes moves nothing under the pointer: the kind switch, the name
// field and the buttons stay where they were, and so does the dialog.
TEST(GearScreen, AddGearFieldsStayPutWhenTheKindSwitches) {
    GearFixture f;
    f.showGear();
    f.one<QPushButton>(u"addGearButton"_s)->click();
    auto *dialog = f.dialog<AddGearDialog>();
    ASSERT_TRUE(dialog);
    // Positions taken before the window is exposed may still change, and then the reference below
    // would be wrong.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto *sport = dialog->findChild<SegmentedToggle *>(u"gearSportToggle"_s);
    // This local name hides the colour namespace of the same name within the test.
    const QList<QWidget *> fixed{sport, dialog->findChild<QLineEdit *>(u"gearNameField"_s),
                                 dialog->findChild<QPushButton *>(u"createGear"_s),
                                 dialog->findChild<QPushButton *>(u"cancelButton"_s)};
    // Takes the dialog's own geometry first and then the fields in dialog coordinates. A dialog
    // that moves or resizes is noticed as well as a field that shifts inside it.
    const auto places = [&] {
        QCoreApplication::processEvents(); // the layout settles on a posted request
        QList<QRect> out{dialog->geometry()};
        for (QWidget *w : fixed)
            out << QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
        return out;
    };
    const QList<QRect> bike = places();
    // To shoes, back to bike and to shoes again, each time against the first bike layout, so a
    // shift that appears only on the way back or adds up is caught too.
    for (const int kind : {1, 0, 1}) {
        SCOPED_TRACE(kind);
        // A real mouse click in the middle of the part, so the switch is operated where the
        // pointer would be.
        QTest::mouseClick(sport, Qt::LeftButton, {}, sport->partRect(kind).center());
        ASSERT_EQ(sport->chosen(), kind);
        EXPECT_EQ(dialog->findChild<QWidget *>(u"chainCare"_s)->isVisible(), kind == 0);
        EXPECT_EQ(places(), bike);
    }
}

TEST(GearScreen, EscapeClosesADialogWithoutAChange) {
    GearFixture f;
    f.showGear();
    f.one<QPushButton>(u"addGearButton"_s)->click();
    auto *name = f.dialog<AddGearDialog>()->findChild<QLineEdit *>(u"gearNameField"_s);
    // Gives the dialog a valid name, so the gear list stays empty because of Escape and not
    // because the input was refused.
    name->setText(u"Pegasus"_s);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(f.dialog<AddGearDialog>());
    EXPECT_TRUE(f.state.userGear.get()->isEmpty());
}

TEST(GearScreen, AddPointTakesPresetsAndRefusesIntervalsBelowTen) {
    GearFixture f;
    f.setGear({{u"s1"_s, u"Pegasus"_s, u"laufen"_s, {}}});
    f.showGear();
    f.one<IconButton>(u"addPointButton"_s)->click();
    auto *dialog = f.dialog<AddPointDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(test::visibleText(*dialog, u"dialogTitle"_s), u"Wartungspunkt für Pegasus"_s);
    QStringList presets;
    for (QPushButton *b : test::visibleNamed<QPushButton>(*dialog, u"preset"_s))
        presets << b->text();
    // A pair of shoes is offered its own task, nothing of a bike's.
    EXPECT_EQ(presets, QStringList{u"Laufschuhe wechseln (700 km)"_s});

    auto *name = dialog->findChild<QLineEdit *>(u"pointNameField"_s);
    auto *interval = dialog->findChild<QLineEdit *>(u"pointIntervalField"_s);
    // A preset fills both fields, so the name is valid during the refusals below and the interval
    // is their sole cause.
    test::visibleNamed<QPushButton>(*dialog, u"preset"_s).last()->click();
    EXPECT_EQ(name->text(), u"Laufschuhe wechseln"_s);
    EXPECT_EQ(interval->text(), u"700"_s);

    auto *add = dialog->findChild<QPushButton *>(u"addPoint"_s);
    // The first is a whole number just below the smallest allowed interval; a word and a decimal
    // number are refused too.
    for (const QString &refused : {u"9"_s, u"abc"_s, u"12,5"_s, u""_s}) {
        interval->setText(refused);
        add->click();
        EXPECT_TRUE(f.dialog<AddPointDialog>()) << refused.toStdString();
    }
    // 10 is the smallest interval accepted. With it in place the missing name is what keeps the
    // dialog open.
    interval->setText(u"10"_s);
    name->setText(u""_s);
    add->click();
    EXPECT_TRUE(f.dialog<AddPointDialog>()) << "no name";
    // None of the refused clicks above may have left a point behind.
    EXPECT_EQ(f.state.userGear.get()->first().points.size(), 0);

    name->setText(u" Einlagen "_s);
    add->click();
    EXPECT_FALSE(f.dialog<AddPointDialog>());
    EXPECT_EQ(f.bars(), QStringList{u"Einlagen 0 / 10 km · noch 10 km"_s});
}

// Unlike the dialog for a new point, this one closes on bad input as well and leaves the old
// interval as it was.
TEST(GearScreen, IntervalDialogIgnoresIntervalsBelowTenAndClosesAnyway) {
    GearFixture f;
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, dec1}})});
    f.showGear();
    const struct {
        const char *typed;
        qint64 interval;
    } cases[] = {{"9", 250}, {"x", 250}, {" 300 ", 300}, {"10", 10}};
    // The cases build on one another, as they share one fixture: the first two leave 250 in place,
    // the third sets 300 and the last 10. Changing their order changes the expected values.
    for (const auto &c : cases) {
        f.runAction(u"pointInterval"_s);
        auto *dialog = f.dialog<IntervalDialog>();
        ASSERT_TRUE(dialog) << c.typed;
        EXPECT_EQ(test::visibleText(*dialog, u"dialogTitle"_s), u"Intervall: Kette ölen"_s);
        auto *field = dialog->findChild<QLineEdit *>(u"intervalField"_s);
        EXPECT_EQ(dialog->focusWidget(), field);
        field->setText(QString::fromUtf8(c.typed));
        dialog->findChild<QPushButton *>(u"applyInterval"_s)->click();
        EXPECT_FALSE(f.dialog<IntervalDialog>()) << c.typed;
        EXPECT_EQ(f.state.userGear.get()->first().points.first().interval, c.interval) << c.typed;
    }
    EXPECT_EQ(f.bars(), QStringList{u"Kette ölen 0 / 10 km · noch 10 km"_s});
}

TEST(GearScreen, DeleteRemovesTheItemWithAllItsPointsWithoutAsking) {
    GearFixture f;
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, 0}, {u"p2"_s, u"Reifen"_s, 4000, 0}}),
               {u"s1"_s, u"Pegasus"_s, u"laufen"_s, {{u"p3"_s, u"Laufschuhe wechseln"_s, 700, 0}}}});
    f.showGear();
    // The first button belongs to the bike, as the cards follow the order of the list.
    f.all<IconButton>(u"removeGearButton"_s).first()->click();
    EXPECT_EQ(f.captions(), QStringList{u"LAUFSCHUHE · PEGASUS"_s});
    EXPECT_EQ(f.bars(), QStringList{u"Laufschuhe wechseln 0 / 700 km · noch 700 km"_s});
    // Looks for the item's name and for a point's name, so a point left in the store without its
    // bike would be noticed.
    EXPECT_FALSE(f.storedGear().contains(u"Rennrad"_s));
    EXPECT_FALSE(f.storedGear().contains(u"Kette"_s));
}

TEST(GearScreen, DoneShowsZeroUntilANewerActivityOfThatSport) {
    GearFixture f;
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, 0}, {u"p2"_s, u"Reifen"_s, 4000, 0}})});
    f.setActivities({ride(120, 3)});
    f.showGear();
    EXPECT_EQ(f.bars().first(), u"Kette ölen 120 / 250 km · noch 130 km"_s);

    // Sets the reset of this one point to the clock's present time. The ride of 120 km lies before
    // it and stops counting for the chain, while the tyre keeps its 120.
    f.runAction(u"pointDone"_s);
    EXPECT_EQ(f.bars(), (QStringList{u"Kette ölen 0 / 250 km · noch 250 km"_s, u"Reifen 120 / 4000 km · noch 3880 km"_s}));
    EXPECT_EQ(f.state.userGear.get()->first().points.first().reset, f.clock.now().toMSecsSinceEpoch());

    // A run after the reset wears no chain; a ride after it does.
    const QDateTime later = f.clock.now().addSecs(3600);
    f.setActivities({ride(120, 3), {u"l.fit"_s, u"laufen"_s, later, 50, 0, 0, 10, {}}});
    EXPECT_EQ(f.bars().first(), u"Kette ölen 0 / 250 km · noch 250 km"_s);
    f.setActivities({ride(120, 3), {u"r.fit"_s, u"rad"_s, later, 50, 0, 0, 42, {}}});
    EXPECT_EQ(f.bars().first(), u"Kette ölen 42 / 250 km · noch 208 km"_s);

    // Index 1 is the tyre, the second point on the screen.
    f.runAction(u"pointDelete"_s, 1);
    EXPECT_EQ(f.bars(), QStringList{u"Kette ölen 42 / 250 km · noch 208 km"_s});
    EXPECT_FALSE(f.storedGear().contains(u"Reifen"_s));
}

TEST(GearScreen, ActionsAreReachableWithTheKeyboard) {
    GearFixture f;
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, 0}})});
    f.showGear();
    auto *actions = f.one<IconButton>(u"pointActionsButton"_s);
    EXPECT_EQ(actions->accessibleName(), u"Aktionen"_s);
    EXPECT_TRUE(actions->focusPolicy() & Qt::TabFocus);
    // Gives the button the focus directly; the line above checks that Tab can reach it.
    actions->setFocus(Qt::TabFocusReason);
    QTest::keyClick(actions, Qt::Key_Space);
    auto *menu = f.gearScreen->findChild<ActionMenu *>();
    ASSERT_TRUE(menu);
    // The menu's focus may arrive only after events have been processed, so the test waits for it
    // before reading the focused entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->focusWidget() != nullptr; }, 5000));
    EXPECT_EQ(qobject_cast<QPushButton *>(menu->focusWidget())->text(), u"Erledigt — Zähler auf 0"_s);
    // The arrow key goes to the menu itself, which moves the focus on; Return then goes to the
    // entry that has it.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(qobject_cast<QPushButton *>(menu->focusWidget())->text(), u"Intervall ändern"_s);
    QTest::keyClick(menu->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.dialog<IntervalDialog>());
    // findChild() finds hidden children too, so this asks for the menu to be gone. The dialog()
    // call just above has delivered pending deferred deletes, so these two checks should keep
    // their order.
    EXPECT_FALSE(f.gearScreen->findChild<ActionMenu *>()) << "the menu closes before its action runs";
}

// The rules themselves are the saddle-height unit test's; here what the card shows and keeps.
TEST(GearScreen, SaddleHeightsFromTheInsideLeg) {
    // The 109 % row can be followed by hand: 84 × 1.09 = 91.56, shown as 91,6, and 84.5 × 1.09 =
    // 92.105, shown as 92,1. Input may use a comma or a point. Number parsers commonly accept
    // "inf", so the range has to refuse it.
    const struct {
        const char *typed;
        QStringList shown;
        std::optional<double> stored;
    } cases[] = {
        {"84", {u"LeMond | 74,2 cm — Tretlagermitte bis Satteloberkante"_s,
                u"109 % | 91,6 cm — Pedalachse unten bis Satteloberkante"_s}, 84.0},
        {"84,5", {u"LeMond | 74,6 cm — Tretlagermitte bis Satteloberkante"_s,
                  u"109 % | 92,1 cm — Pedalachse unten bis Satteloberkante"_s}, 84.5},
        // A refused length is not stored.
        {"39.9", {u"Bitte einen Wert zwischen 40 und 120 cm eingeben."_s}, std::nullopt},
        {"130", {u"Bitte einen Wert zwischen 40 und 120 cm eingeben."_s}, std::nullopt},
        {"inf", {u"Bitte einen Wert zwischen 40 und 120 cm eingeben."_s}, std::nullopt},
        {"", {u"Ergebnis erscheint hier, sobald du misst."_s}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        GearFixture f;
        f.store.set(u"inseamCm"_s, 70.0); // replaced or removed by what is typed
        f.showGear();
        QLineEdit *field = f.gearScreen->findChild<SaddleCard *>()->field();
        field->selectAll();
        // Emptying the field removes the stored 70. That is why the refused lengths end with
        // nothing stored, although a refusal by itself keeps the last value.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        // Result rows and messages go into one list, so the comparison also fails when both appear
        // at once.
        QStringList shown;
        for (const InfoRow *row : f.all<InfoRow>(QString()))
            shown << row->label() + u" | "_s + row->value();
        for (const QString &message : test::visibleTexts(*f.gearScreen, u"saddleMessage"_s))
            shown << message;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(f.store.getNumber(u"inseamCm"_s), c.stored);
        if (c.stored) {
            // "84" has no fraction, yet it must not be saved as an integer.
            EXPECT_TRUE(f.store.data()["inseamCm"].is_number_float()) << "stored as a real";
        }
    }
}

TEST(GearScreen, ARefusedInsideLegKeepsTheLastOneStored) {
    GearFixture f;
    f.store.set(u"inseamCm"_s, 84.0);
    f.showGear();
    QLineEdit *field = f.gearScreen->findChild<SaddleCard *>()->field();
    // The first key replaces the selection, so the field is never empty in between and the stored
    // length is not removed on the way.
    field->selectAll();
    QTest::keyClicks(field, u"840"_s); // 8 and 84 pass through; 840 is refused
    EXPECT_EQ(test::visibleTexts(*f.gearScreen, u"saddleMessage"_s),
              QStringList{u"Bitte einen Wert zwischen 40 und 120 cm eingeben."_s});
    EXPECT_EQ(f.store.getNumber(u"inseamCm"_s), 84.0);
}

TEST(GearScreen, StoredInsideLegFillsTheField) {
    // The values are wrapped in Json so that all pairs have one type, which the list needs. A
    // stored null leaves the field empty.
    for (const auto &[stored, shown] : {std::pair{Json(84.0), u"84.0"_s}, std::pair{Json(84.5), u"84.5"_s},
                                        std::pair{Json(nullptr), QString()}}) {
        GearFixture f;
        f.store.set(u"inseamCm"_s, stored);
        f.showGear();
        EXPECT_EQ(f.gearScreen->findChild<SaddleCard *>()->field()->text(), shown);
    }
}

TEST(GearScreen, SupplementTicksFollowAndSetTheStock) {
    GearFixture f;
    f.state.supplementStock.set(makeShared<QStringList>(QStringList{u"Gels"_s}));
    f.showGear();
    const auto rows = f.all<CheckRow>(u"supplement"_s);
    // The indices used below, up to 7, rely on this number.
    ASSERT_EQ(rows.size(), 8);
    QStringList ticked;
    for (const CheckRow *row : rows)
        if (row->isChecked())
            ticked << row->text();
    EXPECT_EQ(ticked, QStringList{u"Gels"_s});

    rows[0]->click(); // Maltodextrin
    rows[6]->click(); // Gels off
    EXPECT_EQ(*f.state.supplementStock.get(), QStringList{u"Maltodextrin"_s});
    // A change made elsewhere shows here.
    f.state.supplementStock.set(makeShared<QStringList>(QStringList{u"Riegel"_s}));
    // The rows were collected before the change, so they have to be updated in place; rows built
    // anew would leave these pointers behind.
    EXPECT_FALSE(rows[0]->isChecked());
    EXPECT_TRUE(rows[7]->isChecked());
}

TEST(GearScreen, DashboardRemindsWithTheNumbersTheGearScreenShows) {
    GearFixture f;
    f.setGear({bike({{u"p1"_s, u"Kette ölen"_s, 250, dec1}, {u"p2"_s, u"Reifen hinten"_s, 4000, dec1}})});
    // 95.2 + 110 = 205.2 km, shown as 205, which leaves 45 of 250. The tyre has the same distance
    // against 4000 and is not mentioned by the reminder.
    f.setActivities({ride(95.2, 2), ride(110, 5)});
    f.show(); // the dashboard, on the same state
    f.showGear();
    EXPECT_EQ(f.bars().first(), u"Kette ölen 205 / 250 km · noch 45 km"_s);
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Rennrad: Kette ölen — in 45 km"_s);

    // 265.2 km is 15 past the limit: the screen gives the number, while the dashboard just says
    // that it is due.
    f.setActivities({ride(95.2, 2), ride(110, 5), ride(60, 7)});
    EXPECT_EQ(f.bars().first(), u"Kette ölen 265 / 250 km · überfällig seit 15 km"_s);
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Rennrad: Kette ölen — jetzt fällig"_s);

    // Done on the gear screen, yet the dashboard must follow, as both read the same state.
    f.runAction(u"pointDone"_s);
    EXPECT_EQ(f.bars().first(), u"Kette ölen 0 / 250 km · noch 250 km"_s);
    EXPECT_EQ(f.text(u"maintenanceText"_s), u"Ausrüstung: alles im grünen Bereich."_s);
}

} // namespace
} // namespace tw::ui
