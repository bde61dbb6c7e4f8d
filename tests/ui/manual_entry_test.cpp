/*
 * Drives the manual entry dialog through its own fields and buttons and checks what reaches the
 * shared state. An Entry opens the dialog on a fresh state; its helpers find child widgets by
 * object name, type into them and click. The tests then read manualActivities for what was entered
 * and importedActivities for what publishing made of it. The publish hook is wired before the
 * dialog opens, so a saved entry can appear in both lists by the time the click returns.
 */
#include "ingest/catalogue.h"
#include "ui/dialogs/manual_entry_dialog.h"
#include "widget_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tw::ui {
namespace {

// Holds one open dialog for a test. The host widget is a member here while the state belongs to
// the base, so on destruction the widgets go first and the state they work on goes last.
struct Entry : test::UiFixture {
    ManualEntryDialog *dialog = nullptr;
    QWidget host;

    Entry() {
        // The hook captures this, so an Entry has to stay where it was built; the tests keep it as
        // a local variable.
        state.hooks.publishActivities = [this] { publishActivities(state); };
        dialog = showManualEntryDialog(&host, context);
    }
    // Typed as one key press carrying the whole text, so that non-ASCII input arrives too.
    void type(const char *field, const QString &text) {
        // Empty text sends no key event and leaves the field untouched, which lets the tables use
        // an empty string for a field nobody filled in.
        if (!text.isEmpty())
            QTest::sendKeyEvent(QTest::Click, dialog->findChild<QLineEdit *>(QLatin1String(field)), Qt::Key_unknown,
                                text, Qt::NoModifier);
    }
    void click(const char *button) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    // The search through host comes first, so a dialog that is already deleted is never
    // dereferenced. A dialog is a window of its own, so isVisible can be true although host was
    // not shown.
    bool dialogOpen() { return host.findChild<ManualEntryDialog *>() && dialog->isVisible(); }
    // Chooses the sport (the first stays chosen without a button), types both fields and saves.
    void save(const char *sportButton, const QString &minutes, const QString &km) {
        if (sportButton)
            click(sportButton);
        type("durationField", minutes);
        type("distanceField", km);
        click("saveButton");
    }
};

TEST(ManualEntryDialog, ShowsTitleHintsAndRunningChosenFirst) {
    Entry e;
    EXPECT_EQ(e.dialog->windowTitle(), QStringLiteral("Training eintragen"));
    EXPECT_EQ(e.dialog->findChild<QLineEdit *>(QStringLiteral("durationField"))->placeholderText(),
              QStringLiteral("Dauer in Minuten"));
    EXPECT_EQ(e.dialog->findChild<QLineEdit *>(QStringLiteral("distanceField"))->placeholderText(),
              QStringLiteral("Distanz in km (optional)"));
    // No sport button was clicked, so this is the default that save relies on when its button name
    // is null.
    EXPECT_EQ(e.dialog->sport(), QStringLiteral("laufen"));
}

TEST(ManualEntryDialog, DurationMustBeAWholeNumberAboveZero) {
    // The third value carries the typographic minus sign, not the hyphen of the second. "45 min"
    // and "4.5" make sure that a number is not simply cut to its leading digits.
    for (const QString &duration : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("−5"),
                                    QStringLiteral("45 min"), QStringLiteral("4.5"), QStringLiteral("abc"),
                                    QStringLiteral(""), QStringLiteral("  ")}) {
        // Each duration gets its own Entry, because a refused text stays in the field and typing
        // adds to it: "-5" after "0" would otherwise no longer be the case under test.
        Entry e;
        e.type("durationField", duration);
        // The distance is valid, so a refusal can only come from the duration.
        e.type("distanceField", QStringLiteral("10"));
        e.click("saveButton");
        EXPECT_TRUE(e.dialogOpen()) << duration.toStdString();
        EXPECT_TRUE(e.state.manualActivities.get()->isEmpty()) << duration.toStdString();
        EXPECT_TRUE(e.state.importedActivities.get()->isEmpty()) << duration.toStdString();
    }
}

TEST(ManualEntryDialog, SavesDurationDistanceSportAndNow) {
    struct Case {
        QString duration;
        QString distance;
        const char *sportButton;
        int minutes;
        double km;
        QString sport;
    };
    // Comma and point both work as the decimal separator, blanks around a number are ignored, and
    // an empty distance is stored as 0.0. The last row sits on both upper limits and still passes
    // as a speed: 1000 km in 24 hours is about 41.7 km/h.
    const QList<Case> cases{
        {QStringLiteral("45"), QStringLiteral("10,5"), nullptr, 45, 10.5, QStringLiteral("laufen")},
        {QStringLiteral(" 90 "), QStringLiteral(" 42.25 "), "sport_rad", 90, 42.25, QStringLiteral("rad")},
        {QStringLiteral("30"), QString(), "sport_schwimmen", 30, 0.0, QStringLiteral("schwimmen")},
        // A day's ride of 1000 km is the longest entry there is.
        {QStringLiteral("1440"), QStringLiteral("1000"), "sport_rad", 1440, 1000.0, QStringLiteral("rad")},
    };
    for (const Case &c : cases) {
        Entry e;
        e.save(c.sportButton, c.duration, c.distance);

        const QString what = c.duration + QLatin1Char('|') + c.distance;
        EXPECT_FALSE(e.dialogOpen()) << what.toStdString();
        // Whole records are compared, start time included. That works because the fixture's clock
        // gives the same instant here as it gave during the save.
        const ImportedActivity expected{QStringLiteral("Manuell erfasst"), c.sport, e.clock.now(), c.minutes, 0, 0,
                                        c.km, {}};
        // The size is asserted before first() is called, since first() needs a list that is not
        // empty.
        ASSERT_EQ(e.state.manualActivities.get()->size(), 1) << what.toStdString();
        EXPECT_EQ(e.state.manualActivities.get()->first(), expected) << what.toStdString();
        ASSERT_EQ(e.state.importedActivities.get()->size(), 1) << what.toStdString();
        EXPECT_EQ(e.state.importedActivities.get()->first(), expected) << what.toStdString();
    }
}

// 9,999 minutes once made a load of 6,666 and threw the form off: what no athlete did is refused,
// with what the dialog needs, and saves nothing.
TEST(ManualEntryDialog, ImplausibleEntriesAreRefusedSayingWhatTheyNeed) {
    const QString duration = QStringLiteral("Dauer: bitte eine ganze Zahl von 1 bis 1440 Minuten.");
    const QString runDistance = QStringLiteral("Distanz: bitte in Kilometern von 0 bis 300, z. B. 10,5.");
    // The running limit of 300 km does not hold for swimming, where 60 km is refused against a
    // limit of 50. Values within range can still fail on speed: 5 km in 30 min is 5 / 0.5 = 10.0
    // km/h, too fast for a swim. "inf" is listed because number parsing can accept it as a value.
    const struct {
        const char *sportButton;
        QString minutes, km, message;
    } cases[] = {
        {nullptr, QStringLiteral("9999"), QString(), duration},
        {nullptr, QStringLiteral("0"), QStringLiteral("10"), duration},
        {nullptr, QStringLiteral("30"), QStringLiteral("zehn"), runDistance},
        {nullptr, QStringLiteral("30"), QStringLiteral("1,2,3"), runDistance},
        {nullptr, QStringLiteral("30"), QStringLiteral("inf"), runDistance},
        {nullptr, QStringLiteral("30"), QStringLiteral("-3"), runDistance},
        {nullptr, QStringLiteral("60"), QStringLiteral("42"),
         QStringLiteral("42,0 km in 60 min wären 42,0 km/h — bitte Dauer und Distanz prüfen.")},
        {"sport_schwimmen", QStringLiteral("30"), QStringLiteral("5"),
         QStringLiteral("5,0 km in 30 min wären 10,0 km/h — bitte Dauer und Distanz prüfen.")},
        {"sport_schwimmen", QStringLiteral("600"), QStringLiteral("60"),
         QStringLiteral("Distanz: bitte in Kilometern von 0 bis 50, z. B. 10,5.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.minutes + QLatin1Char('|') + c.km).toStdString());
        Entry e;
        e.save(c.sportButton, c.minutes, c.km);
        EXPECT_TRUE(e.dialogOpen());
        EXPECT_EQ(test::visibleText(*e.dialog, QStringLiteral("entryMessage")), c.message);
        EXPECT_TRUE(e.state.manualActivities.get()->isEmpty());
    }
}

TEST(ManualEntryDialog, TypingStartsInTheDuration) {
    Entry e;
    e.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.dialog));
    // focusWidget names the child that has the focus within the dialog, even while the window is
    // not the active one, so the check does not depend on the desktop activating it.
    EXPECT_EQ(e.dialog->focusWidget(), e.dialog->findChild<QLineEdit *>(QStringLiteral("durationField")));
}

TEST(ManualEntryDialog, ExactlyOneSportIsChosen) {
    Entry e;
    e.click("sport_rad");
    // A plain checkable button would switch off here and leave no sport chosen.
    e.click("sport_rad"); // a second click keeps the choice
    EXPECT_EQ(e.dialog->sport(), QStringLiteral("rad"));
    // Counting all three buttons also catches an earlier choice that stayed checked, which sport()
    // alone would not reveal.
    int checked = 0;
    for (const char *name : {"sport_laufen", "sport_rad", "sport_schwimmen"})
        checked += e.dialog->findChild<QPushButton *>(QLatin1String(name))->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    // Choosing changes only the dialog.
    EXPECT_TRUE(e.state.manualActivities.get()->isEmpty());
}

TEST(ManualEntryDialog, CancelChangesNothing) {
    Entry e;
    const ActivityList before = e.state.manualActivities.get();
    // The duration is valid, so only the choice of button keeps this entry from being saved.
    e.type("durationField", QStringLiteral("45"));
    e.click("cancelButton");
    EXPECT_FALSE(e.dialogOpen());
    EXPECT_EQ(e.state.manualActivities.get(), before);
    EXPECT_TRUE(e.state.importedActivities.get()->isEmpty());
}

TEST(ManualEntryDialog, AnEntryIsAppendedAndOutlivesARestart) {
    Entry e;
    const ImportedActivity earlier{QStringLiteral("Manuell erfasst"), QStringLiteral("rad"),
                                   e.clock.now().addDays(-2), 60, 0, 0, 20.0, {}};
    // The earlier entry is in place before persistence is switched on. The save below then has to
    // bring both entries into the store, since the restart expects two.
    e.state.manualActivities.set(makeShared<QList<ImportedActivity>>(QList<ImportedActivity>{earlier}));
    e.state.persistOnChange();
    e.type("durationField", QStringLiteral("45"));
    e.type("distanceField", QStringLiteral("10,5"));
    e.click("saveButton");
    ASSERT_EQ(e.state.manualActivities.get()->size(), 2);
    EXPECT_EQ(e.state.manualActivities.get()->first(), earlier);

    // A second state on the same store and clock plays the next start of the app. It takes nothing
    // from e.state, so what it holds came through the store.
    AppState restarted(e.store, e.clock, {QStringLiteral("/tmp/HealthData"), QString()});
    // The hook is set before restoreState because importedActivities is read right after it, with
    // no other publish call in between.
    restarted.hooks.publishActivities = [&restarted] { publishActivities(restarted); };
    restarted.restoreState();
    ASSERT_EQ(restarted.importedActivities.get()->size(), 2);
    // The published list runs newest first, while manualActivities keeps the order of entry. The
    // entry made now is therefore last there and first here, ahead of the one from two days ago.
    const ImportedActivity &newest = restarted.importedActivities.get()->first();
    EXPECT_EQ(newest.minutes, 45);
    EXPECT_DOUBLE_EQ(newest.km, 10.5);
    EXPECT_EQ(newest.source, QStringLiteral("Manuell erfasst"));
}

} // namespace
} // namespace tw::ui
