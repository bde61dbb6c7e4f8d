/*
 * Checks the wording of the data guide and the legal texts, and the dialog and page that show
 * them. The texts are first tested as plain strings, for a device brand, a provider or the running
 * system; they are mostly split at blank lines and compared by paragraph. The later tests open the
 * dialog and the page in a window, use their buttons and keys, and measure the line spacing. Long
 * expected texts are constants shared by the wording test and the page test.
 */
#include "platform/system_words.h"
#include "support/temp_env.h"
#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/help/help_texts.h"
#include "ui/screens/help/legal_page.h"
#include "ui/shell/page_route.h"
#include "ui/widgets/icon_button.h"
#include "widget_fixture.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tw::ui {
namespace {

// Accepts a heading only as a line of its own, so a brand named inside a sentence does not count.
// The result follows the order of the list here, not the order in the text.
QStringList headings(const QString &text) {
    QStringList out;
    for (const QString &heading : {u"GARMIN (UHR ODER RADCOMPUTER)"_s, u"POLAR"_s, u"OHNE GERÄT"_s})
        if (text.split(u'\n').contains(heading))
            out << heading;
    return out;
}

// No brand gives all sections, while "Keine Uhr" gets the same ones as Garmin. A brand without a
// section of its own, here Suunto, is left with the closing one, which appears in every case.
TEST(DataGuide, SectionsByBrand) {
    const QString garmin = u"GARMIN (UHR ODER RADCOMPUTER)"_s;
    const QString polar = u"POLAR"_s;
    const QString closing = u"OHNE GERÄT"_s;
    const struct {
        std::optional<QString> brand;
        QStringList sections;
    } cases[] = {{std::nullopt, {garmin, polar, closing}},
                 {u"Garmin"_s, {garmin, closing}},
                 {u"Keine Uhr"_s, {garmin, closing}},
                 {u"Polar"_s, {polar, closing}},
                 {u"Suunto"_s, {closing}}};
    for (const auto &c : cases) {
        const QString text = dataGuideText(c.brand);
        EXPECT_EQ(headings(text), c.sections) << c.brand.value_or(u"none"_s).toStdString();
        EXPECT_TRUE(text.endsWith(u"im Aktivitäten-Tab \"Eintragen\" — zählt genauso."_s)) << "no line break at the end";
    }
    // The section follows its heading after a single line break, and nothing stands before it.
    EXPECT_TRUE(dataGuideText(u"Polar"_s).startsWith(u"POLAR\nAm einfachsten: Einstellungen → Verbindungen → Polar"_s));
}

// A provider with all five fields set, the last being the host that the privacy statement names.
// It is the counterpart to the one with nothing but an e-mail address further down.
const Provider namedProvider{u"Mara Beispiel"_s, u"Hafenstraße 1"_s, u"20457 Hamburg"_s, u"hallo@tidewren.example"_s,
                             u"Nordhost GmbH"_s};

// The texts as the athlete reads them, written out here rather than taken from the code under test.
const QString glossary =
    u"Zone 2 — Das \"Unterhaltungs-Tempo\": so locker, dass du dich nebenbei unterhalten könntest. Hier wächst deine "
    u"Grundlagen-Ausdauer. Rund 80 Prozent deiner Woche gehören hierhin.\n\n"
    u"Zone 4 — Deutlich fordernd: Reden geht nur noch in kurzen Sätzen. Hier trainierst du in Intervallen, nie lange "
    u"am Stück.\n\n"
    u"Schwelle — Das schnellste Tempo, das du etwa eine Stunde halten könntest. Trainings \"an der Schwelle\" "
    u"verschieben genau diese Grenze nach oben.\n\n"
    u"Last (TSS) — Eine Zahl für \"wie anstrengend war das\": Dauer mal Intensität. 50 ist eine lockere Stunde, 100 "
    u"eine harte. Hilft, Wochen vergleichbar zu machen.\n\n"
    u"Long Run / Lange Ausfahrt — Die längste, bewusst langsame Einheit der Woche. Sie baut die Ausdauer, nicht das "
    u"Tempo.\n\n"
    u"Koppeleinheit — Rad fahren und direkt danach laufen: trainiert den Wechsel, den Duathleten und Triathleten im "
    u"Rennen brauchen.\n\n"
    u"CSS — Deine \"Schwelle im Wasser\": das Tempo, das du über längere Strecken schwimmen kannst. Basis für "
    u"Schwimm-Intervalle.\n\n"
    u"FTP — Die Leistung in Watt, die du auf dem Rad etwa eine Stunde treten kannst. Bezugsgröße für wattbasiertes "
    u"Training.\n\n"
    u"Rumpf-Zirkel — 10 bis 15 Minuten Übungen für die Körpermitte. Macht nicht schneller, aber stabiler: Die Technik "
    u"hält länger, wenn es hart wird. Die Zirkel A bis D wechseln alle 3 Wochen.\n\n"
    u"Erholung / HRV — Wie gut dein Körper die letzte Belastung weggesteckt hat. Niedrige Werte heißen: heute lieber "
    u"locker.\n"_s;

const QString medicalNotice =
    u"Kein Medizinprodukt\n\n"
    u"TIDEWREN ist ein Trainingsbegleiter für gesunde Erwachsene. Die App stellt keine Diagnosen, behandelt keine "
    u"Krankheiten und ersetzt keine ärztliche oder ernährungsmedizinische Beratung.\n\n"
    u"• Trainings- und Ernährungsempfehlungen sind allgemeine, regelbasierte Hinweise — keine individuelle medizinische "
    u"Beratung.\n"
    u"• Bei Vorerkrankungen (insbesondere Herz-Kreislauf), Schwangerschaft, Schmerzen oder Krankheitszeichen: Training "
    u"nur nach ärztlicher Rücksprache.\n"
    u"• Supplement-Hinweise (z. B. Kohlenhydrate, Koffein, Kreatin) gelten für gesunde Erwachsene; bestehende "
    u"Erkrankungen, Medikamente und Unverträglichkeiten können sie ungeeignet machen.\n"
    u"• Im Zweifel gilt immer: Arzt vor App.\n\n"
    u"Die Trainingslogik befindet sich in Entwicklung und wird vor Veröffentlichung sportmedizinisch geprüft.\n"_s;

TEST(LegalTexts, WordForWord) {
    EXPECT_EQ(glossaryText(), glossary);
    EXPECT_EQ(medicalNoticeText(), medicalNotice);
    // The privacy statement's paragraphs that name neither the provider nor the system.
    const QStringList privacy = privacyText().split(u"\n\n"_s);
    // Guards the fixed indices below, the highest of which is 10.
    ASSERT_GE(privacy.size(), 11);
    EXPECT_EQ(privacy[0], u"ENTWURF — vor Veröffentlichung anwaltlich prüfen lassen."_s);
    EXPECT_EQ(privacy[1], u"Datenschutz bei TIDEWREN"_s);
    EXPECT_EQ(privacy[2],
              u"Kurzfassung: Deine Trainings- und Gesundheitsdaten bleiben auf deinem Gerät. Online geht nur, was du selbst "
              u"einschaltest: das freiwillige TIDEWREN-Konto, die Verbindungen zu Polar/Strava, der Wetter- und der "
              u"Kartendienst sowie die anonyme Nutzungsstatistik (Opt-in, Standard: aus). Werbe- oder Tracking-Dienste "
              u"gibt es nicht."_s);
    EXPECT_EQ(privacy[8],
              u"6. Kartendienst (abschaltbar)\nBei eingeschalteter Online-Karte lädt die App Kartenbilder von "
              u"OpenStreetMap; der Kartenserver sieht dabei den abgerufenen Kartenausschnitt und deine IP-Adresse. Aus = "
              u"Routen werden als lokale Skizze gezeichnet."_s);
    EXPECT_EQ(privacy[10],
              u"8. Lern-Parameter\nDie App lädt beim Start eine kleine, für alle Nutzer identische Parameterdatei von "
              u"unserem Server (dabei fällt technisch deine IP-Adresse an). Dafür werden keine Nutzerdaten "
              u"hochgeladen."_s);
    // Each legal text ends with one line break, never an empty line.
    for (const QString &text : {glossaryText(), medicalNoticeText(), imprintText(namedProvider), privacyText()}) {
        EXPECT_TRUE(text.endsWith(u'\n'));
        EXPECT_FALSE(text.endsWith(u"\n\n"_s));
    }
    EXPECT_TRUE(privacyText().endsWith(u"(Export und Löschen in den Einstellungen).\n"_s));
}

TEST(HelpTexts, NameThisSystemsImportFolderAndLocationService) {
    // Lives to the end of the test, so all texts below are built under the same temporary home.
    test::TempHome home;
    const QString guide = dataGuideText(std::nullopt);
    // Without a brand the guide has all its sections, which together name the folder three times;
    // a guide for one brand may name it less often.
    EXPECT_EQ(guide.count(u"in "_s + platform::importFolderWords() + u" legen"_s), 3);
    // The expected words come from the same platform functions on each system, so the test holds
    // no folder or service name of its own.
    EXPECT_TRUE(privacyText().contains(u"den "_s + platform::locationServiceWords() + u" (nur, wenn du ihn "_s +
                                       platform::inSystemWords() + u" freigegeben hast)"_s));
    EXPECT_TRUE(privacyText().contains(u"Dateien im Import- und Export-Ordner ("_s + platform::documentsFolderWords() +
                                       u") löschst du zusätzlich selbst."_s));
#ifndef Q_OS_WIN
    // Elsewhere than on Windows neither its folder names nor its own name may appear in the texts.
    EXPECT_FALSE(privacyText().contains(u"(Dokumente)"_s));
    for (const QString &text : {guide, privacyText()}) {
        EXPECT_FALSE(text.contains(u"Dokumente\\"_s));
        EXPECT_FALSE(text.contains(u"Windows"_s));
    }
#endif
}

// A build without provider settings says when the details come, and shows no placeholder.
TEST(LegalTexts, ProviderDetailsOrANoteWhenNoneAreSet) {
    const QString note = u"Name und Anschrift des Anbieters werden eingetragen, sobald die App veröffentlicht wird."_s;
    // Just the e-mail address is set; the four empty fields are what calls for the note.
    const Provider unnamed{{}, {}, {}, u"hallo@tidewren.example"_s, {}};
    const QStringList imprint = imprintText(unnamed).split(u"\n\n"_s);
    // The first two paragraphs are skipped. The note stands where the provider's address would be,
    // and the contact follows it in both forms.
    EXPECT_EQ(imprint.mid(2, 2), (QStringList{note, u"Kontakt: hallo@tidewren.example"_s}));
    EXPECT_EQ(imprintText(namedProvider).split(u"\n\n"_s).mid(2, 3),
              (QStringList{u"Anbieter: Mara Beispiel\nHafenstraße 1\n20457 Hamburg\nDeutschland"_s,
                           u"Kontakt: hallo@tidewren.example"_s,
                           u"Verantwortlich für den Inhalt: Mara Beispiel (Anschrift wie oben)"_s}));

    // value() gives an empty string for a missing paragraph, so a text that is too short fails the
    // comparison and does not stop the program.
    const QStringList privacy = privacyText(unnamed).split(u"\n\n"_s);
    // Here the note is a line within section 1, with single line breaks around it, whereas in the
    // imprint it is a paragraph of its own.
    EXPECT_EQ(privacy.value(3), u"1. Verantwortlicher\n"_s + note + u"\nE-Mail: hallo@tidewren.example"_s);
    // Without a host the sentence runs straight on from "Server" to "deine"; with one, the hosting
    // remark stands between them.
    EXPECT_TRUE(privacy.value(5).startsWith(
        u"3. TIDEWREN-Konto (freiwillig)\nLegst du ein Konto an, speichert unser Server deine E-Mail-Adresse"_s));
    const QStringList named = privacyText(namedProvider).split(u"\n\n"_s);
    EXPECT_EQ(named.value(3), u"1. Verantwortlicher\nMara Beispiel, Hafenstraße 1, 20457 Hamburg, Deutschland\n"
                              u"E-Mail: hallo@tidewren.example"_s);
    EXPECT_TRUE(named.value(5).contains(u"speichert unser Server (gehostet bei der Nordhost GmbH, Deutschland — "
                                        u"Auftragsverarbeitung) deine E-Mail-Adresse"_s));
    // A square bracket would be the sign of a placeholder left in the text.
    for (const QString &text : {imprintText(unnamed), privacyText(unnamed)})
        EXPECT_FALSE(text.contains(u'[')) << text.toStdString();
}

TEST(DataGuide, ImportFolderIsCreatedThenOpenedAndTheDialogCloses) {
    test::UiFixture f;
    QStringList opened;
    // Records the target in place of opening a file manager, so the test can compare it and
    // nothing appears on the desktop.
    f.context.services.openInShell = [&opened](const QString &target) { opened << target; };
    QTemporaryDir home;
    // Neither this folder nor its parent exists in the fresh temporary directory, so the whole
    // path has to be created.
    const QString folder = home.filePath(u"Dokumente/TIDEWREN-Import"_s);
    QWidget shell;
    shell.show();
    f.context.services.importDir = folder;
    showDataUploadGuide(&shell, f.context);
    // The dialog is looked up below the widget passed as its parent, which is why it must be given
    // one.
    auto *dialog = shell.findChild<DataGuideDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(test::visibleText(*dialog, u"dialogTitle"_s), u"Deine Trainings in TIDEWREN"_s);
    dialog->findChild<QPushButton *>(u"openImportFolder"_s)->click();
    // The folder has to exist by the time the shell is asked for it, and exactly one request may
    // be made.
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(opened, QStringList{folder});
    EXPECT_FALSE(dialog->isVisible());
}

TEST(LegalPage, TitleTextAndTheWayBack) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    // Opens the page twice in the same window and leaves it once by the back button and once by
    // Escape. The second round also shows that the window can take a new page after the first was
    // left.
    for (const bool byKey : {false, true}) {
        PageRoute *route = openLegalPage(&window, u"Begriffe erklärt"_s, glossaryText());
        // Lets the opening animation finish before the page is read or left.
        ASSERT_TRUE(test::waitForAnimations(window));
        EXPECT_EQ(test::visibleText(*route, u"pageTitle"_s), u"Begriffe erklärt"_s);
        EXPECT_EQ(test::visibleText(*route, u"legalText"_s), glossary);
        // Connected before the click or key, so a signal sent during that call is recorded too.
        QSignalSpy back(route, &PageRoute::popped);
        if (byKey)
            QTest::keyClick(route, Qt::Key_Escape);
        else
            route->findChild<IconButton *>(u"backButton"_s)->click();
        // wait() reports only a signal that arrives after it was called. The count is checked
        // first; otherwise a signal already recorded would cost the full ten seconds and then
        // fail.
        EXPECT_TRUE(back.size() == 1 || back.wait(10000));
    }
}

// The long texts stand as far apart as their styles say: line height 1.65 in the data guide,
// 1.7 on a legal page. Measured against the same text at its font's own line spacing.
TEST(HelpTexts, LinesAsFarApartAsTheirStyleSays) {
    test::UiFixture f;
    QWidget window;
    window.resize(1000, 800);
    window.show();
    showDataUploadGuide(&window, f.context);
    PageRoute *route = openLegalPage(&window, u"Begriffe erklärt"_s, glossaryText());
    ASSERT_TRUE(test::waitForAnimations(window));
    // Guide and page are open in the same window at once; both labels are found by name below
    // their own parent.
    const struct {
        const char *name;
        const QLabel *label;
        QString text;
        double lineHeight;
    } cases[] = {{"data guide", window.findChild<DataGuideDialog *>()->findChild<QLabel *>(u"guideText"_s),
                  dataGuideText(f.state.deviceBrand.get()), 1.65},
                 {"legal page", route->findChild<QLabel *>(u"legalText"_s), glossaryText(), 1.7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.label);
        // The width inside the label's margins. The reference document must wrap at the same
        // width, or the two heights would belong to different numbers of lines.
        const int width = c.label->contentsRect().width();
        QTextDocument natural;
        // A text document has a margin by default, which would add to its height and narrow its
        // lines.
        natural.setDocumentMargin(0);
        natural.setDefaultFont(c.label->font());
        // Uses the words read back from the label, so both heights belong to the same text.
        natural.setPlainText(test::shownText(*c.label));
        natural.setTextWidth(width);
        // With few lines, the space at the first and last line would weigh too much in the ratio
        // measured below.
        EXPECT_GT(natural.lineCount(), 10);
        // Line height as a multiple of the font size, against the font's own line spacing.
        const double fontPixels = c.label->font().pointSizeF() * 96.0 / 72.0;
        // With 16 pixels, a natural spacing of 20 and a line height of 1.65 this is 1.65 × 16 / 20
        // = 1.32, so the label should be 1.32 times as high as the reference.
        const double expected = c.lineHeight * fontPixels / QFontMetricsF(c.label->font()).lineSpacing();
        EXPECT_NEAR(c.label->heightForWidth(width) / natural.size().height(), expected, 0.03);
        // Whatever sets the spacing must leave the text as it was, so the label is compared with
        // the source text again.
        EXPECT_EQ(test::shownText(*c.label), c.text) << "the words unchanged";
    }
}

} // namespace
} // namespace tw::ui
