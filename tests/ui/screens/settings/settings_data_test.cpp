/*
 * Checks the display, data and help rows of the settings screen: theme, switches, weather place,
 * export, text pages and licences. Controls are tested in both directions: a click must change the
 * shared state, and a change of the state from elsewhere must show in the open control. Switches
 * are also judged by their painted pixels, since a correct checked flag does not prove that the
 * knob has moved. Pages opened from a row are looked up under the screen and deleted by the test
 * before the next one opens.
 */
#include "platform/system_words.h"
#include "screens/settings/settings_fixture.h"
#include "support/temp_env.h"
#include "ui/screens/help/help_texts.h"
#include "ui/screens/help/legal_page.h"
#include "ui/screens/help/licence_page.h"
#include "ui/shell/page_route.h"
#include "ui/theme/theme.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/segmented_toggle.h"
#include "ui/widgets/toggle_switch.h"

#include <QApplication>
#include <QCoroTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

using test::SettingsFixture;

// Null for a row without a switch, so callers assert the result before using it.
ToggleSwitch *switchOf(const TileRow *row) { return row->findChild<ToggleSwitch *>(u"rowSwitch"_s); }

// Where the knob is painted once it has come to rest: the card-coloured knob at the right end means on.
bool paintedOn(ToggleSwitch *toggle) {
    // A grab during the slide would catch the knob between its two ends.
    EXPECT_TRUE(test::waitForAnimations(*toggle));
    // Positions below are taken from the image and not from the widget, because a grab on a scaled
    // display has more pixels than the widget has units.
    const QImage image = toggle->grab().toImage();
    const QColor knob = Tokens::of(toggle).card;
    // Half the height serves as the distance from either end as well. In an image of 44 by 24, y
    // is 12 and the two samples lie at x = 12 and x = 44 - 1 - 12 = 31.
    const int y = image.height() / 2;
    const int atLeft = test::distance(image.pixel(y, y), knob);
    const int atRight = test::distance(image.pixel(image.width() - 1 - y, y), knob);
    // Equal distances would mean that neither end stands out as the knob, and the comparison below
    // would report "off" without any ground.
    EXPECT_NE(atLeft, atRight);
    return atRight < atLeft;
}

TEST(SettingsDisplay, ThemeSegmentsSetTheModeAndTheThemeFollowsAtOnce) {
    SettingsFixture f;
    // Declared after the fixture and therefore destroyed before it, so the notifier outlives the
    // controller that was built on it.
    ThemeController theme(f.state.themeModeNotifier);
    f.show();
    auto *segments = f.screen->findChild<SegmentedToggle *>(u"themeToggle"_s);
    ASSERT_TRUE(segments);
    EXPECT_EQ(segments->labels(), (QStringList{u"Hell"_s, u"Dunkel"_s, u"System"_s}));
    EXPECT_EQ(segments->chosenLabel(), u"Hell"_s);
    // Parts are numbered in the order of the labels: 0 is Hell, 1 is Dunkel, 2 is System.
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->partRect(1).center());
    EXPECT_EQ(f.state.themeModeNotifier(), ThemeModeSetting::dark);
    EXPECT_TRUE(theme.isDark());
    // The palette belongs to the whole application, so this shows the theme reaching beyond the
    // settings screen.
    EXPECT_EQ(QApplication::palette().color(role::paper), Tokens::dark().paper);

    f.state.themeModeNotifier.set(ThemeModeSetting::system); // from elsewhere: the segments follow
    EXPECT_EQ(segments->chosenLabel(), u"System"_s);
    // Ends on the light theme, which also leaves the shared application palette light when the
    // test is over.
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->partRect(0).center());
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(QApplication::palette().color(role::paper), Tokens::light().paper);
}

TEST(SettingsDisplay, SwitchRowsShowAndSetTheirFlags) {
    SettingsFixture f;
    f.show();
    const struct {
        QString title;
        // A reference to the live observable: c.flag() reads the current value each time, and
        // set() works although the case itself is const.
        Observable<bool> &flag;
        int weatherRefreshes; // per flip
    } cases[] = {{u"Ladescreen-Sprüche"_s, f.state.quipsEnabled, 0},
                 {u"Tages-Erinnerung"_s, f.state.notificationsEnabled, 0},
                 {u"Wetterdienst (online)"_s, f.state.weatherEnabled, 1},
                 {u"Kartendienst (online)"_s, f.state.mapTilesEnabled, 0},
                 {u"TIDEWREN mitverbessern (Testphase)"_s, f.state.improveConsent, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        TileRow *row = nullptr;
        // Looks a row up by the title it shows; if two rows had the same title, the last would be
        // used.
        for (TileRow *candidate : f.screen->findChildren<TileRow *>())
            if (candidate->title() == c.title)
                row = candidate;
        ASSERT_TRUE(row);
        ToggleSwitch *toggle = switchOf(row);
        ASSERT_TRUE(toggle);
        // Taken from the state instead of being written down, so the test holds whichever way a
        // flag is set at the start.
        const bool before = c.flag();
        EXPECT_EQ(toggle->isChecked(), before);
        EXPECT_EQ(paintedOn(toggle), before);
        const int refreshesBefore = f.weatherRefreshes;
        // With a flag that starts off, the switch turns it on, the click on the row turns it off
        // again, and the set() at the end turns it on from outside.
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_EQ(c.flag(), !before);
        EXPECT_EQ(paintedOn(toggle), !before); // the knob moves at once, not when the page is opened again
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2)); // the whole row flips it too
        EXPECT_EQ(c.flag(), before);
        EXPECT_EQ(paintedOn(toggle), before);
        // Two flips by hand give 2 refreshes for the weather row and 0 for the others. Measured
        // before the set() below, so that change is not part of the count.
        EXPECT_EQ(f.weatherRefreshes - refreshesBefore, 2 * c.weatherRefreshes);
        c.flag.set(!before); // from elsewhere: the switch follows
        EXPECT_EQ(toggle->isChecked(), !before);
        EXPECT_EQ(paintedOn(toggle), !before);
    }
    EXPECT_EQ(f.subtitle(u"improveRow"_s),
              u"Protokolliert anonym, welche Funktionen genutzt werden — niemals Namen, GPS oder Gesundheitsdaten. "
              u"Tester-Kennung: —"_s);
    // Until an identifier is set the subtitle ends in a dash; the open row must pick up the new
    // one.
    f.state.testerId.set(u"k7m2p9qa"_s);
    EXPECT_TRUE(f.subtitle(u"improveRow"_s).endsWith(u"Tester-Kennung: k7m2p9qa"_s));
}

TEST(SettingsDisplay, WeatherPlaceTakesTrimmedTextAndRefreshes) {
    SettingsFixture f;
    f.show();
    EXPECT_EQ(f.subtitle(u"cityRow"_s), u"Noch kein Ort — fürs Live-Wetter und den Kleidungsberater"_s);
    f.tap(u"cityRow"_s);
    EXPECT_EQ(f.dialogTitle(), u"Wetter-Ort"_s);
    EXPECT_EQ(f.dialog()->findChild<QLineEdit *>()->placeholderText(), u"Ort oder PLZ, z. B. 80331"_s);
    // Blanks alone trim to nothing: the dialog still closes, but no place is stored and no weather
    // is fetched.
    f.type(u"   "_s);
    f.press(u"applyButton"_s);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.state.weatherCity(), QString());
    EXPECT_EQ(f.weatherRefreshes, 0);

    f.tap(u"cityRow"_s);
    f.type(u" Freiburg "_s);
    // Enter in the field must do the same as the apply button: close, store the text without its
    // outer blanks and refresh once.
    QTest::keyClick(f.dialog()->findChild<QLineEdit *>(), Qt::Key_Enter);
    EXPECT_FALSE(f.dialog());
    EXPECT_EQ(f.state.weatherCity(), u"Freiburg"_s);
    EXPECT_EQ(f.weatherRefreshes, 1);
    EXPECT_EQ(f.subtitle(u"cityRow"_s), u"Aktuell: Freiburg — fürs Live-Wetter und den Kleidungsberater"_s);
}

// Subtitles speak to the athlete and name what is on this system.
TEST(SettingsData, SubtitlesNameThisSystemsLocationServiceAndExportFolder) {
    // Declared before the fixture, so the temporary home is in place before the screen is built
    // and is removed only after the screen is gone.
    test::TempHome home;
    SettingsFixture f;
    f.show();
    // The expected texts use the same platform functions that name the service and folder, so the
    // table fits whichever system runs the test.
    const struct {
        QString title, subtitle;
    } cases[] = {
        {u"Wetterdienst (online)"_s,
         u"Standort über den "_s + platform::locationServiceWords() +
             u" (GPS/WLAN, falls freigegeben), sonst grob per IP — keine Trainingsdaten. Aus = keine Wetteranzeige."_s},
        {u"Daten exportieren"_s, u"Profil und Testdaten als Dateien in "_s + platform::exportFolderWords() +
                                     u" ablegen — z. B. zum Senden an den Testbetrieb"_s},
        {u"Tages-Erinnerung"_s, u"Einmal täglich beim App-Start: dein heutiges Training als System-Benachrichtigung."_s},
    };
    const auto rows = f.screen->findChildren<TileRow *>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TileRow *r) { return r->title() == c.title; });
        // Stops the test if no row has the title, since the iterator is dereferenced right after.
        ASSERT_NE(row, rows.end());
        const QString shown = test::visibleText(**row, u"rowSubtitle"_s);
        EXPECT_EQ(shown, c.subtitle);
#ifndef Q_OS_WIN
        // Catches Windows wording that a platform function might return elsewhere; the comparison
        // above would accept it, as both sides use the same function.
        EXPECT_FALSE(shown.contains(u"Windows"_s));
        EXPECT_FALSE(shown.contains(u"Dokumente\\"_s));
#endif
    }
}

TEST(SettingsData, ExportNamesAndOpensTheFolder) {
    SettingsFixture f;
    // Captured by reference, so the same service first answers "nothing to export" and later, once
    // this is assigned, with a path.
    std::optional<QString> exported;
    f.context.services.exportData = [&exported]() -> QCoro::Task<std::optional<QString>> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return exported;
    };
    f.show();
    f.tap(u"exportRow"_s);
    // The service sleeps for a millisecond, so the note comes after tap() has returned.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.note().isEmpty(); }, 5000));
    EXPECT_EQ(f.note(), u"Noch keine Daten zum Exportieren vorhanden."_s);
    EXPECT_TRUE(f.opened.isEmpty());

    // An absolute path of this system: on Windows one with a drive letter.
    const QDir exportDir(QDir::home().filePath(u"Documents/TIDEWREN-Export"_s));
    // The service returns the path of the file, while the shell and the note are expected to get
    // the folder that holds it.
    exported = exportDir.filePath(u"tidewren-testdaten-k7m2p9qa.txt"_s);
    f.tap(u"exportRow"_s);
    // On Windows this turns the slashes into backslashes; elsewhere the path stays as it is.
    const QString folder = QDir::toNativeSeparators(exportDir.path());
    // Waits for the opened folder and not for a note, because the note from the first export may
    // still be visible.
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.opened.isEmpty(); }, 5000));
    EXPECT_EQ(f.opened, QStringList{folder});
    EXPECT_EQ(f.note(), u"Export abgelegt in "_s + folder);
}

TEST(SettingsHelp, RowsOpenTheirPages) {
    SettingsFixture f;
    f.show();
    const struct {
        QString row, subtitle, page, text;
    } cases[] = {
        {u"Begriffe erklärt"_s, u"Zone 2, Schwelle, Last, CSS & Co. — in einfachen Worten"_s, u"Begriffe erklärt"_s,
         glossaryText()},
        {u"Datenschutzerklärung"_s, u"Deine Daten bleiben lokal — Details (Entwurf)"_s, u"Datenschutz"_s, privacyText()},
        {u"Impressum"_s, u"Anbieterkennzeichnung (Entwurf)"_s, u"Impressum"_s, imprintText()},
        {u"Kein Medizinprodukt"_s, u"Grenzen der App und wann der Arzt zählt"_s, u"Kein Medizinprodukt"_s,
         medicalNoticeText()},
    };
    const auto rows = f.screen->findChildren<TileRow *>(u"textPageRow"_s);
    // Must stop the test on a mismatch: the loop indexes both the rows and the table up to 3.
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].row.toStdString());
        EXPECT_EQ(rows[i]->title(), cases[i].row);
        EXPECT_EQ(test::visibleText(*rows[i], u"rowSubtitle"_s), cases[i].subtitle);
        // The page has to exist as soon as click() returns, as it is looked up without waiting.
        rows[i]->click();
        PageRoute *route = f.screen->findChild<PageRoute *>();
        ASSERT_TRUE(route);
        EXPECT_EQ(test::visibleText(*route, u"pageTitle"_s), cases[i].page);
        EXPECT_EQ(test::visibleText(*route, u"legalText"_s), cases[i].text);
        // Removed at once, without going back through the page itself. If it stayed, findChild()
        // in the next pass could return this page instead of the new one.
        delete route;
    }
}

TEST(SettingsHelp, LicencePageListsEveryPackageWithItsText) {
    SettingsFixture f;
    // Comes before the page is opened, so that the packages are registered when the list is built.
    registerStartupLicences(f.context);
    f.show();
    EXPECT_EQ(f.subtitle(u"licencesRow"_s), u"Verwendete Software und Schriften"_s);
    f.tap(u"licencesRow"_s);
    PageRoute *route = f.screen->findChild<PageRoute *>();
    ASSERT_TRUE(route);
    EXPECT_EQ(test::visibleText(*route, u"pageTitle"_s), u"Open-Source-Lizenzen"_s);
    EXPECT_EQ(test::visibleText(*route, u"licenceProduct"_s), u"TIDEWREN 0.9.4 (Build 6)"_s);
    QStringList packages;
    for (const TileRow *row : test::visibleNamed<TileRow>(*route, u"licenceRow"_s))
        packages << row->title();
    // Compares the order too, so a package that is added or moved must be changed here and in the
    // table below.
    EXPECT_EQ(packages, (QStringList{u"Qt 6"_s, u"QCoro"_s, u"JSON for Modern C++ (nlohmann-json)"_s, u"pugixml"_s,
                                     u"libzip"_s, u"zlib"_s, u"QtKeychain"_s, u"Lucide (Symbole)"_s,
                                     u"Inter (Schrift)"_s}));
    // Each row opens a page that shows the package's own text.
    const struct {
        // A phrase the licence text must contain; it is searched for and not compared in full, so
        // the rest of the text may differ.
        QString package, says;
    } owners[] = {{u"Qt 6"_s, u"GNU LESSER GENERAL PUBLIC LICENSE"_s}, {u"QCoro"_s, u"Daniel Vrátil"_s},
                  {u"JSON for Modern C++ (nlohmann-json)"_s, u"Niels Lohmann"_s},
                  {u"pugixml"_s, u"Arseny Kapoulkine"_s}, {u"libzip"_s, u"Dieter Baron"_s},
                  {u"zlib"_s, u"Jean-loup Gailly"_s}, {u"QtKeychain"_s, u"Frank Osterfeld"_s},
                  {u"Lucide (Symbole)"_s, u"Lucide Contributors"_s}, {u"Inter (Schrift)"_s, u"SIL Open Font License"_s}};
    const QList<TileRow *> rows = test::visibleNamed<TileRow>(*route, u"licenceRow"_s);
    // Guards owners[i] in the loop. The cast keeps the comparison between signed numbers.
    ASSERT_EQ(rows.size(), qsizetype(std::size(owners)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(owners[i].package.toStdString());
        rows[i]->click();
        const auto pages = f.screen->findChildren<PageRoute *>();
        // The licence list stays open beneath the package's page, which makes two.
        ASSERT_EQ(pages.size(), 2);
        // Children are listed in the order they were added, so the page just opened comes last.
        PageRoute *page = pages.last();
        EXPECT_EQ(test::visibleText(*page, u"pageTitle"_s), owners[i].package);
        EXPECT_TRUE(test::visibleText(*page, u"legalText"_s).contains(owners[i].says));
        // Brings the count back to one for the next pass. The list page is kept, as it owns the
        // rows still to be clicked.
        delete page;
    }
}

} // namespace
} // namespace tw::ui
