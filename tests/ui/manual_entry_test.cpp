/*
 * Drives the manual entry dialog through its named fields and buttons, then looks at what reached
 * the application state. A saved entry lands in manualActivities, and the publishActivities hook
 * carries it on into importedActivities, so most tests check both lists. Invalid durations must
 * keep the dialog open with both lists empty, whereas an unreadable distance only counts as 0 km.
 * The last test adds a second state over the same store to show that entries survive a restart.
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

// host is a member and the state belongs to the base, so host and the dialog under it are
// destroyed before the state they use.
struct Entry : test::UiFixture {
    ManualEntryDialog *dialog = nullptr;
    QWidget host;

    Entry() {
        // The hook captures this, so an Entry has to stay where it was built. Without the hook a
        // save would not show up in importedActivities.
        state.hooks.publishActivities = [this] { publishActivities(state); };
        dialog = showManualEntryDialog(&host, context);
    }
    // Typed as one key press carrying the whole text, so that non-ASCII input arrives too.
    void type(const char *field, const QString &text) {
        // An empty text sends no key event and leaves the field as the dialog made it.
        if (!text.isEmpty())
            QTest::sendKeyEvent(QTest::Click, dialog->findChild<QLineEdit *>(QLatin1String(field)), Qt::Key_unknown,
                                text, Qt::NoModifier);
    }
    void click(const char *button) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    // The lookup under host comes first: if the dialog has already been deleted, the stored
    // pointer is not touched.
    bool dialogOpen() { return host.findChild<ManualEntryDialog *>() && dialog->isVisible(); }
};

TEST(ManualEntryDialog, ShowsTitleHintsAndRunningChosenFirst) {
    Entry e;
    EXPECT_EQ(e.dialog->windowTitle(), QStringLiteral("Training eintragen"));
    EXPECT_EQ(e.dialog->findChild<QLineEdit *>(QStringLiteral("durationField"))->placeholderText(),
              QStringLiteral("Dauer in Minuten"));
    EXPECT_EQ(e.dialog->findChild<QLineEdit *>(QStringLiteral("distanceField"))->placeholderText(),
              QStringLiteral("Distanz in km (optional)"));
    EXPECT_EQ(e.dialog->sport(), QStringLiteral("laufen"));
}

TEST(ManualEntryDialog, DurationMustBeAWholeNumberAboveZero) {
    // The third value uses the typographic minus sign U+2212 instead of the hyphen, and the last
    // two are an empty field and one holding only spaces.
    for (const QString &duration : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("−5"),
                                    QStringLiteral("45 min"), QStringLiteral("4.5"), QStringLiteral("abc"),
                                    QStringLiteral(""), QStringLiteral("  ")}) {
        Entry e;
        e.type("durationField", duration);
        // The distance is valid, so only the duration can be what blocks saving.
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
    // Decimal comma and decimal point both count, and surrounding spaces are ignored: " 42.25 "
    // gives 42.25. A missing distance, "zehn", "1,2,3" and "inf" all give 0.0 and do not stop the
    // save.
    const QList<Case> cases{
        {QStringLiteral("45"), QStringLiteral("10,5"), nullptr, 45, 10.5, QStringLiteral("laufen")},
        {QStringLiteral(" 90 "), QStringLiteral(" 42.25 "), "sport_rad", 90, 42.25, QStringLiteral("rad")},
        {QStringLiteral("30"), QString(), "sport_schwimmen", 30, 0.0, QStringLiteral("schwimmen")},
        {QStringLiteral("30"), QStringLiteral("zehn"), nullptr, 30, 0.0, QStringLiteral("laufen")},
        {QStringLiteral("30"), QStringLiteral("1,2,3"), nullptr, 30, 0.0, QStringLiteral("laufen")},
        {QStringLiteral("30"), QStringLiteral("inf"), nullptr, 30, 0.0, QStringLiteral("laufen")},
    };
    for (const Case &c : cases) {
        Entry e;
        // A null sportButton means no click, so the case relies on the preselected "laufen".
        if (c.sportButton)
            e.click(c.sportButton);
        e.type("durationField", c.duration);
        e.type("distanceField", c.distance);
        e.click("saveButton");

        const QString what = c.duration + QLatin1Char('|') + c.distance;
        EXPECT_FALSE(e.dialogOpen()) << what.toStdString();
        // The whole record is compared, including the time from the fixture's clock; the two
        // values between minutes and distance stay 0.
        const ImportedActivity expected{QStringLiteral("Manuell erfasst"), c.sport, e.clock.now(), c.minutes, 0, 0,
                                        c.km, {}};
        ASSERT_EQ(e.state.manualActivities.get()->size(), 1) << what.toStdString();
        EXPECT_EQ(e.state.manualActivities.get()->first(), expected) << what.toStdString();
        ASSERT_EQ(e.state.importedActivities.get()->size(), 1) << what.toStdString();
        EXPECT_EQ(e.state.importedActivities.get()->first(), expected) << what.toStdString();
    }
}

TEST(ManualEntryDialog, ExactlyOneSportIsChosen) {
    Entry e;
    e.click("sport_rad");
    e.click("sport_rad"); // a second click keeps the choice
    EXPECT_EQ(e.dialog->sport(), QStringLiteral("rad"));
    // Counting the checked buttons catches a choice that sport() reports correctly while a second
    // button still looks pressed.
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
    // The earlier entry is set before persistOnChange() is called, so it can only reach the store
    // if the later save writes the whole list and not just the new entry.
    e.state.manualActivities.set(makeShared<QList<ImportedActivity>>(QList<ImportedActivity>{earlier}));
    e.state.persistOnChange();
    e.type("durationField", QStringLiteral("45"));
    e.type("distanceField", QStringLiteral("10,5"));
    e.click("saveButton");
    ASSERT_EQ(e.state.manualActivities.get()->size(), 2);
    EXPECT_EQ(e.state.manualActivities.get()->first(), earlier);

    // The second state shares nothing with the first but store and clock, so the activities it
    // ends up with come from what was persisted.
    AppState restarted(e.store, e.clock, {QStringLiteral("/tmp/HealthData"), QString()});
    restarted.hooks.publishActivities = [&restarted] { publishActivities(restarted); };
    restarted.restoreState();
    ASSERT_EQ(restarted.importedActivities.get()->size(), 2);
    // The orders differ: manualActivities appends, with the earlier entry first, while
    // importedActivities has the newest at the front. The 45 minute entry is therefore first here.
    const ImportedActivity &newest = restarted.importedActivities.get()->first();
    EXPECT_EQ(newest.minutes, 45);
    EXPECT_DOUBLE_EQ(newest.km, 10.5);
    EXPECT_EQ(newest.source, QStringLiteral("Manuell erfasst"));
}

} // namespace
} // namespace tw::ui
