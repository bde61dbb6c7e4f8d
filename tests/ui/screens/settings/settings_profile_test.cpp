/*
 * Drives the settings screen through its rows and dialogs and checks both ends of an edit: the
 * value in the app state and the text the row shows afterwards. The usual path is to seed f.state,
 * show the screen, tap a row, act in the dialog and then read state, subtitle or note. A new
 * SettingsFixture starts from a fresh state. Tables that build one inside the loop have
 * independent cases, while a table that shares one fixture depends on the order of its entries.
 */
#include "screens/settings/settings_fixture.h"
#include "ui/screens/settings/settings_dialogs.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/check_row.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::SettingsFixture;

TEST(SettingsScreen, NineSectionsInOrderAndTheFooter) {
    SettingsFixture f;
    f.show();
    QStringList captions;
    // A null name filters nothing in findChildren, so this collects the visible card captions
    // whatever their object names are. The comparison below therefore fails on an added, missing
    // or moved section alike.
    for (const CardLabel *label : test::visibleNamed<CardLabel>(*f.screen, QString()))
        captions << label->text();
    EXPECT_EQ(captions, (QStringList{u"Profil"_s, u"Leistungswerte"_s, u"Konto"_s, u"Darstellung"_s,
                                     u"Benachrichtigungen"_s, u"Verbindungen"_s, u"Daten & Datenschutz"_s,
                                     u"Verstehen"_s, u"Rechtliches"_s}));
    EXPECT_EQ(test::visibleText(*f.screen, u"screenTitle"_s), u"Einstellungen"_s);
    EXPECT_EQ(test::visibleText(*f.screen, u"settingsFooter"_s),
              u"TIDEWREN 0.9.4 (Testbetrieb) · Kein Medizinprodukt — Empfehlungen ersetzen keine ärztliche Beratung. "
              u"Alle Daten bleiben lokal."_s);
}

TEST(SettingsProfile, NameDialogTakesTrimmedTextAndIgnoresBlanks) {
    SettingsFixture f;
    f.show();
    EXPECT_EQ(f.subtitle(u"nameRow"_s), u"Noch nicht gesetzt"_s);
    // A row opens from the keyboard too.
    QApplication::setActiveWindow(f.screen->window());
    f.row(u"nameRow"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.row(u"nameRow"_s), Qt::Key_Return);
    // The dialog is waited for, since it need not exist right after the key press. The ASSERT
    // matters: the lines below dereference f.dialog().
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.dialog() != nullptr; }, 5000));
    EXPECT_EQ(f.dialogTitle(), u"Dein Name"_s);
    auto *field = f.dialog()->findChild<QLineEdit *>();
    EXPECT_EQ(field->placeholderText(), u"Vorname"_s);
    // The field must own the focus as soon as the dialog opens, so that a user can type without
    // clicking first.
    EXPECT_EQ(f.dialog()->focusWidget(), field);
    field->setText(u"  Ilvana "_s);
    QTest::keyClick(field, Qt::Key_Return); // Enter takes it like "Übernehmen"
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.state.userName(), u"Ilvana"_s);
    EXPECT_EQ(f.subtitle(u"nameRow"_s), u"Ilvana"_s);

    // Two ways to leave the name alone, each starting from the stored "Ilvana". In the first pass
    // blanks are applied: the dialog closes, but the trimmed text is empty and is not stored. In
    // the second "Joris" is typed and dropped by Escape.
    for (const bool cancel : {false, true}) {
        f.tap(u"nameRow"_s);
        EXPECT_EQ(f.dialog()->findChild<QLineEdit *>()->text(), u"Ilvana"_s) << "prefilled";
        f.type(cancel ? u"Joris"_s : u"   "_s);
        if (cancel)
            QTest::keyClick(f.dialog(), Qt::Key_Escape);
        else
            f.press(u"applyButton"_s);
        EXPECT_FALSE(f.dialog());
        EXPECT_EQ(f.state.userName(), u"Ilvana"_s);
    }
}

// A figure outside what a body or a bike gives (a heart rate of 999, an FTP of 0 W, "abc") is
// refused with what the field takes, and the dialog stays open; an emptied field clears the value.
TEST(SettingsProfile, NumberDialogsTakePlausibleWholeNumbersAndSayWhatTheyTake) {
    SettingsFixture f;
    f.show();
    EXPECT_EQ(f.subtitle(u"ftpRow"_s), u"Noch nicht gesetzt — für Watt-Ziele und Rollentraining"_s);
    EXPECT_EQ(f.subtitle(u"hrMaxRow"_s), u"Noch nicht gesetzt — macht Zonen und Last präziser"_s);
    EXPECT_EQ(f.subtitle(u"weightRow"_s), u"Noch nicht gesetzt — für Watt pro Kilo bei den Bestleistungen"_s);
    // Maps a row name to its state value. Any name other than the first two reads the weight, so a
    // case for a further row needs its own branch here.
    const auto stored = [&f](const QString &row) {
        return row == u"ftpRow"_s ? f.state.userFtp() : row == u"hrMaxRow"_s ? f.state.userHrMax() : f.state.userWeightKg();
    };
    // The cases run in this order on one fixture, and "stored" is the value after the case,
    // carried over from earlier ones when the input is refused. " 285 " is trimmed and stored, "0"
    // and "viel" leave 285 in place, and the empty text then clears it to nullopt.
    const struct {
        QString row, title, typed;
        std::optional<int> stored;
        QString shown; // the row's subtitle, or the dialog's word when it stays open
    } cases[] = {
        {u"ftpRow"_s, u"FTP in Watt"_s, u" 285 "_s, 285, u"285 W — fürs wattbasierte Training"_s},
        {u"ftpRow"_s, u"FTP in Watt"_s, u"0"_s, 285, u"Bitte eine ganze Zahl von 50 bis 600 eingeben."_s},
        {u"ftpRow"_s, u"FTP in Watt"_s, u"viel"_s, 285, u"Bitte eine ganze Zahl von 50 bis 600 eingeben."_s},
        {u"ftpRow"_s, u"FTP in Watt"_s, u""_s, std::nullopt, u"Noch nicht gesetzt — für Watt-Ziele und Rollentraining"_s},
        {u"hrMaxRow"_s, u"HFmax (Schläge/min)"_s, u"188"_s, 188, u"188 Schläge/min — Basis deiner Zonen"_s},
        {u"hrMaxRow"_s, u"HFmax (Schläge/min)"_s, u"999"_s, 188, u"Bitte eine ganze Zahl von 100 bis 230 eingeben."_s},
        {u"hrMaxRow"_s, u"HFmax (Schläge/min)"_s, u"230"_s, 230, u"230 Schläge/min — Basis deiner Zonen"_s},
        {u"weightRow"_s, u"Gewicht in kg"_s, u"72"_s, 72, u"72 kg — für Watt pro Kilo"_s},
        {u"weightRow"_s, u"Gewicht in kg"_s, u"72,5"_s, 72, u"Bitte eine ganze Zahl von 30 bis 250 eingeben."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A refused entry leaves its dialog open, and the next case types into that same dialog.
        // The case after a refusal must therefore belong to the same row, or the title check
        // fails: "999" is refused for hrMaxRow and "230" follows in the open dialog.
        if (!f.dialog())
            f.tap(c.row);
        ASSERT_TRUE(f.dialog());
        EXPECT_EQ(f.dialogTitle(), c.title);
        f.type(c.typed);
        f.press(u"applyButton"_s);
        EXPECT_EQ(stored(c.row), c.stored);
        // Whether the dialog is still open decides where the expected text is looked up: the
        // message at the field after a refusal, the subtitle of the row after an accepted entry.
        if (f.dialog())
            EXPECT_EQ(test::visibleText(*f.dialog(), u"fieldMessage"_s), c.shown);
        else
            EXPECT_EQ(f.subtitle(c.row), c.shown);
    }
    // Escape leaves a refused dialog without a change.
    QTest::keyClick(f.dialog(), Qt::Key_Escape);
    // The table has to end on a refused case, here "72,5", because the Escape above needs an open
    // dialog to act on.
    EXPECT_FALSE(f.dialog());
    // Still the 72 from the last accepted weight: "72,5" was neither rounded nor cut to a whole
    // number.
    EXPECT_EQ(f.state.userWeightKg(), 72);
    f.state.userFtp.set(250);
    f.tap(u"ftpRow"_s);
    EXPECT_EQ(f.dialog()->findChild<QLineEdit *>()->text(), u"250"_s) << "prefilled with the value";
}

TEST(SettingsProfile, SportChoiceDropsAGoalTheSportDoesNotOffer) {
    SettingsFixture f;
    f.state.userSport.set(u"Laufen"_s);
    f.state.userGoal.set(u"10 km"_s);
    // The score is seeded next to the goal, so the test can tell whether both survive or both go.
    f.state.userScore.set(58);
    f.show();
    f.tap(u"sportRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Sportart"_s);
    EXPECT_EQ(f.options(), (QStringList{u"Laufen"_s, u"Rennrad"_s, u"Triathlon"_s, u"Duathlon"_s}));
    // Picking the sport that is already set closes the list but counts as no change: goal and
    // score stay, and no note appears.
    f.choose(u"Laufen"_s);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.state.userGoal(), u"10 km"_s);
    EXPECT_EQ(f.state.userScore(), 58);
    EXPECT_EQ(f.note(), QString());

    f.tap(u"sportRow"_s);
    f.choose(u"Rennrad"_s);
    EXPECT_EQ(f.subtitle(u"sportRow"_s), u"Rennrad"_s);
    EXPECT_EQ(f.subtitle(u"goalRow"_s), u"Noch nicht gewählt"_s);
    // The score belongs to the dropped goal, so 58 must not remain beside an empty goal row.
    EXPECT_EQ(f.state.userScore(), std::nullopt);
    // The goal does not go in silence.
    EXPECT_EQ(f.note(), u"Dein Ziel „10 km“ gibt es für Rennrad nicht — wähle unter „Ziel“ ein neues."_s);

    // Closing without a choice changes nothing: by Escape, or by a click outside the list.
    for (const bool click : {false, true}) {
        f.tap(u"sportRow"_s);
        ASSERT_TRUE(f.dialog());
        // The click goes to the window at its corner, not to a chosen widget, so it reaches
        // whatever lies at that point, as a real click would. The point (4, 4) must stay outside
        // the list for this to test closing.
        if (click)
            QTest::mouseClick(f.screen->windowHandle(), Qt::LeftButton, {}, QPoint(4, 4));
        else
            QTest::keyClick(f.dialog(), Qt::Key_Escape);
        EXPECT_FALSE(f.dialog());
        EXPECT_EQ(f.state.userSport(), u"Rennrad"_s);
    }
    // The keyboard chooses too: back from the current entry to the first, then Enter.
    f.tap(u"sportRow"_s);
    f.pressKey(Qt::Key_Backtab);
    f.pressKey(Qt::Key_Return);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.state.userSport(), u"Laufen"_s);
}

// A list opens on the current value, so a second Enter after the one that opened it keeps the
// value instead of taking the first entry.
TEST(SettingsProfile, ASecondEnterKeepsTheChosenValue) {
    // Each case opens a list whose current value is not its first entry: Triathlon and Duathlon
    // come third and fourth among the sports, Schwimmen second after Rad. With a first entry the
    // test would pass even if the list ignored the current value.
    const struct {
        const char *row;
        QString title;
        QString sport;
        QString second;
    } cases[] = {{"sportRow", u"Sportart"_s, u"Triathlon"_s, u"Rad"_s},
                 {"sportRow", u"Sportart"_s, u"Duathlon"_s, u"Rad"_s},
                 {"duathlonRow", u"Zweite Disziplin"_s, u"Duathlon"_s, u"Schwimmen"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row + (u" "_s + c.sport + u" "_s + c.second).toStdString());
        SettingsFixture f;
        f.state.userSport.set(c.sport);
        f.state.duathlonSecond.set(c.second);
        f.show();
        // Keyboard focus takes effect only in an active window, so activation is awaited before
        // the row is focused and the keys are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
        f.row(QString::fromLatin1(c.row))->setFocus();
        f.pressKey(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&f] { return f.dialog() != nullptr; }, 5000));
        ASSERT_EQ(f.dialogTitle(), c.title);
        f.pressKey(Qt::Key_Return);
        EXPECT_FALSE(f.dialog());
        EXPECT_EQ(f.state.userSport(), c.sport);
        EXPECT_EQ(f.state.duathlonSecond(), c.second);
    }
}

TEST(SettingsProfile, RowsThatDependOnTheSport) {
    SettingsFixture f;
    f.show();
    // One shown screen serves all the cases, so the rows have to appear and vanish as the sport
    // changes in the state, without the screen being opened again. Triathlon hides both rows, just
    // as having no sport does; Duathlon is the one case that shows both.
    const struct {
        std::optional<QString> sport;
        bool duathlon, extras;
    } cases[] = {{std::nullopt, false, false},
                 {u"Laufen"_s, false, true},
                 {u"Triathlon"_s, false, false},
                 {u"Duathlon"_s, true, true},
                 {u"Rennrad"_s, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport.value_or(u"none"_s).toStdString());
        f.state.userSport.set(c.sport);
        EXPECT_EQ(f.rowShown(u"duathlonRow"_s), c.duathlon);
        EXPECT_EQ(f.rowShown(u"extrasRow"_s), c.extras);
    }
}

TEST(SettingsProfile, SecondDisciplineEmptiesTheExtras) {
    SettingsFixture f;
    f.state.userSport.set(u"Duathlon"_s);
    f.state.userGoal.set(u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"_s);
    f.state.userScore.set(40);
    // Schwimmen is an extra here and becomes the second discipline below, where it can no longer
    // count as an addition.
    f.state.userExtraSports.set(makeShared<QStringList>(QStringList{u"Schwimmen"_s}));
    f.show();
    // The test sets no second discipline itself, so this also pins that the row then reads as
    // running plus Rad.
    EXPECT_EQ(f.subtitle(u"duathlonRow"_s), u"Laufen + Rad (klassisch)"_s);
    EXPECT_EQ(f.subtitle(u"extrasRow"_s), u"Schwimmen"_s);

    f.tap(u"duathlonRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Zweite Disziplin"_s);
    EXPECT_EQ(f.options(), (QStringList{u"Rad"_s, u"Schwimmen"_s}));
    f.choose(u"Schwimmen"_s);
    EXPECT_EQ(f.subtitle(u"duathlonRow"_s), u"Laufen + Schwimmen (Aquathlon)"_s);
    EXPECT_EQ(f.subtitle(u"extrasRow"_s), u"Optional — z. B. Schwimmen als Ausgleich einplanen"_s);
    EXPECT_EQ(f.state.userGoal(), std::nullopt) << "not an aquathlon goal";
    EXPECT_EQ(f.state.userScore(), std::nullopt);
}

TEST(SettingsProfile, ExtrasAreStoredWithEveryTick) {
    SettingsFixture f;
    f.state.userSport.set(u"Laufen"_s);
    f.show();
    f.tap(u"extrasRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Zusätzliche Sportarten"_s);
    // The row pointers are kept and used after several ticks, so the dialog must not replace its
    // rows when the stored list changes.
    const auto rows = f.dialog()->findChildren<CheckRow *>(u"extraOption"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->text(), u"Rennrad"_s);
    EXPECT_EQ(rows[1]->text(), u"Schwimmen"_s);
    rows[1]->click();
    EXPECT_EQ(*f.state.userExtraSports(), QStringList{u"Schwimmen"_s}) << "at once, before the dialog closes";
    rows[0]->click();
    // The stored order is the order of ticking, not that of the dialog: Schwimmen was ticked first
    // and leads, although Rennrad stands above it. Unticking then removes that one entry and
    // leaves the other.
    EXPECT_EQ(f.subtitle(u"extrasRow"_s), u"Schwimmen · Rennrad"_s);
    rows[1]->click();
    EXPECT_EQ(*f.state.userExtraSports(), QStringList{u"Rennrad"_s});
    f.press(u"closeButton"_s);
    EXPECT_FALSE(f.dialog());
    // Closing neither adds nor reverts anything, since the ticks were stored as they were made.
    EXPECT_EQ(*f.state.userExtraSports(), QStringList{u"Rennrad"_s});
}

TEST(SettingsProfile, ChosenGoalIsScored) {
    // A learned entry is keyed by the full goal label and holds the factor per kilometre, then the
    // one per training day. An empty map falls back to the built-in pair. The built-in case also
    // pins rounding: 61.8 becomes 62, where cutting off the fraction would give 61.
    const struct {
        const char *what;
        QMap<QString, QList<double>> learned;
        int score;
    } cases[] = {
        // The half marathon row: 3.4 per km of the longest run, 7 per training day.
        {"built-in factors", {}, 62}, // 3.4 · 12 + 7 · 3 = 61.8
        {"learned factors", {{u"Halbmarathon (21,1 km)"_s, {2.0, 5.0}}}, 39}, // 2 · 12 + 5 · 3
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFixture f;
        f.state.userSport.set(u"Laufen"_s);
        // Three days feed the formula as their count, 3; the day numbers themselves do not enter
        // it. These inputs are set before the goal is chosen, because the choice triggers the
        // scoring.
        f.state.trainingDays.set(makeShared<QList<int>>(QList<int>{1, 3, 5}));
        f.state.userLongestRun.set(12.0);
        f.state.learnedScoreFactors.set(makeShared<QMap<QString, QList<double>>>(c.learned));
        f.show();
        f.tap(u"goalRow"_s);
        EXPECT_EQ(f.dialogTitle(), u"Ziel"_s);
        EXPECT_EQ(f.options().size(), 4);
        f.choose(u"Halbmarathon (21,1 km)"_s);
        EXPECT_EQ(f.subtitle(u"goalRow"_s), u"Halbmarathon (21,1 km)"_s);
        EXPECT_EQ(f.state.userScore(), c.score);
    }
}

} // namespace
} // namespace tw::ui
