/*
 * Builds the settings rows for online services, export, wiping, explanations and legal pages.
 * Switches are bound directly to observables of AppState, so other parts of the app react to the
 * state and not to the row. Export and wiping run as coroutines started by a click; they report in
 * a snack bar if the widget they were started from still exists, and finish their work in either
 * case.
 */
#include "ui/screens/settings/data_sections.h"

#include "core/app_state.h"
#include "platform/system_words.h"
#include "ui/app_context.h"
#include "ui/screens/help/help_texts.h"
#include "ui/screens/help/legal_page.h"
#include "ui/screens/help/licence_page.h"
#include "ui/screens/settings/local_wipe.h"
#include "ui/screens/settings/settings_dialogs.h"
#include "ui/screens/settings/settings_section.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/tile_row.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Texts the coroutines below show; kept out of their bodies.
const QString nothingToExportNote = u"Noch keine Daten zum Exportieren vorhanden."_s;
const QString exportedNote = u"Export abgelegt in %1"_s;
const QString wipedNote = u"Alle lokalen Daten gelöscht — beim nächsten Start beginnt die App von vorn."_s;
constexpr int exportNoteMs = 6000;

// Runs as the callback of the weather switch; without the service the switch still changes its
// setting.
void refreshWeather(AppContext &context) {
    if (context.services.refreshWeather)
        context.services.refreshWeather();
}

// An empty result means that there was nothing to export, and then no folder is opened. The
// service must be set, which the row's click handler checks before starting this.
QCoro::Task<> exportData(AppContext &context, QPointer<QWidget> screen) {
    const std::optional<QString> path = co_await context.services.exportData();
    if (!path) {
        if (screen)
            SnackBar::show(screen, nothingToExportNote);
        co_return;
    }
    // The service returns the path of a file, but the user is shown its folder. With native
    // separators, "C:/x/out/a.csv" becomes "C:\x\out" on Windows, and the same text is used for
    // opening and for the note.
    const QString folder = QDir::toNativeSeparators(QFileInfo(*path).absolutePath());
    if (context.services.openInShell)
        context.services.openInShell(folder);
    if (screen)
        SnackBar::show(screen, exportedNote.arg(folder), exportNoteMs);
}

// The wipe goes on even if the row disappears meanwhile; only the closing message depends on it.
// It is shown after the wait so that it can't announce the deletion too early.
QCoro::Task<> wipeEverything(AppContext &context, QPointer<QWidget> screen) {
    co_await wipeLocalData(context);
    if (screen)
        SnackBar::show(screen, wipedNote);
}

// The subtitle is passed empty and filled by the callback, since it ends with the tester id, which
// can arrive or change later. Until there is one, a dash stands in its place.
void addImproveRow(SettingsSection *in, AppState &state) {
    TileRow *row = in->add(switchRow(in, u"hand-heart"_s, u"TIDEWREN mitverbessern (Testphase)"_s, QString(),
                                     state.improveConsent));
    row->setObjectName(u"improveRow"_s);
    row->follow(
        [row, &state] {
            row->setSubtitle(u"Protokolliert anonym, welche Funktionen genutzt werden — niemals Namen, GPS oder "
                             u"Gesundheitsdaten. Tester-Kennung: "_s +
                             state.testerId().value_or(u"—"_s));
        },
        state.testerId);
}

void addExportRow(SettingsSection *in, AppContext &context) {
    auto *row = in->add(new TileRow(u"download"_s, u"Daten exportieren"_s));
    row->setObjectName(u"exportRow"_s);
    row->setSubtitle(u"Profil und Testdaten als Dateien in "_s + platform::exportFolderWords() +
                     u" ablegen — z. B. zum Senden an den Testbetrieb"_s);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context] {
        if (context.services.exportData)
            exportData(context, row->window());
    });
}

void addWipeRow(SettingsSection *in, AppContext &context) {
    auto *row = in->add(new TileRow(u"trash-2"_s, u"Alle Daten löschen"_s));
    row->setObjectName(u"wipeRow"_s);
    row->setTone(fixed::bad);
    row->setMark(TileRow::Mark::none);
    row->setSubtitle(u"Entfernt sämtliche lokalen Daten unwiderruflich"_s);
    // The click only asks; wipeEverything() is reached through the confirm button alone. The row
    // is captured as a QPointer because the answer comes at some later time.
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context] {
        confirmDestructive(row->window(), u"Wirklich alles löschen?"_s,
                           u"Profil, Einstellungen, Vorrat und Onboarding werden unwiderruflich entfernt. Importierte "
                           u"Dateien im Import-Ordner bleiben erhalten."_s,
                           u"Endgültig löschen"_s, [&context, screen = QPointer<QWidget>(row)] { wipeEverything(context, screen); });
    });
}

// A row with a chevron that opens a text page.
void addTextPageRow(SettingsSection *in, const QString &icon, const QString &title, const QString &subtitle,
                    const QString &pageTitle, QString (*text)()) {
    auto *row = in->add(new TileRow(icon, title));
    // Shared by all rows made here, so the name alone doesn't identify one of them; a lookup also
    // has to look at the title.
    row->setObjectName(u"textPageRow"_s);
    row->setSubtitle(subtitle);
    // The text function is captured and called at the click, so a page's text is put together only
    // when it is opened.
    QObject::connect(row, &QAbstractButton::clicked, row, [row, pageTitle, text] { openLegalPage(row, pageTitle, text()); });
}

} // namespace

QWidget *dataSection(AppContext &context) {
    AppState &state = context.state;
    auto *section = new SettingsSection(u"Daten & Datenschutz"_s);
    // The weather switch needs a callback to fetch or drop the weather at once. The map switch
    // below has none, because RoutesScreen listens to mapTilesEnabled by itself.
    section->add(switchRow(section, u"cloud-sun"_s, u"Wetterdienst (online)"_s,
                           u"Standort über den "_s + platform::locationServiceWords() +
                               u" (GPS/WLAN, falls freigegeben), sonst grob per IP — keine Trainingsdaten. Aus = keine "
                               u"Wetteranzeige."_s,
                           state.weatherEnabled, [&context] { refreshWeather(context); }));
    section->add(switchRow(section, u"map"_s, u"Kartendienst (online)"_s,
                           u"Lädt Kartenbilder von OpenStreetMap — dabei sieht der Kartenserver den Kartenausschnitt. "
                           u"Aus = Routen als lokale Skizze."_s,
                           state.mapTilesEnabled));
    addImproveRow(section, state);
    addExportRow(section, context);
    addWipeRow(section, context);
    return section;
}

QWidget *understandSection() {
    auto *section = new SettingsSection(u"Verstehen"_s);
    addTextPageRow(section, u"book-open"_s, u"Begriffe erklärt"_s, u"Zone 2, Schwelle, Last, CSS & Co. — in einfachen Worten"_s,
                   u"Begriffe erklärt"_s, glossaryText);
    return section;
}

// The context is captured by reference in the licence row's click handler, so it must outlive the
// section.
QWidget *legalSection(const AppContext &context) {
    auto *section = new SettingsSection(u"Rechtliches"_s);
    addTextPageRow(section, u"shield-check"_s, u"Datenschutzerklärung"_s, u"Deine Daten bleiben lokal — Details (Entwurf)"_s,
                   u"Datenschutz"_s, privacyText);
    addTextPageRow(section, u"file-text"_s, u"Impressum"_s, u"Anbieterkennzeichnung (Entwurf)"_s, u"Impressum"_s,
                   imprintText);
    addTextPageRow(section, u"stethoscope"_s, u"Kein Medizinprodukt"_s, u"Grenzen der App und wann der Arzt zählt"_s,
                   u"Kein Medizinprodukt"_s, medicalNoticeText);
    // Not made by addTextPageRow(), because the licence page needs the context and isn't built
    // from a single text function.
    auto *licences = section->add(new TileRow(u"scale"_s, u"Open-Source-Lizenzen"_s));
    licences->setObjectName(u"licencesRow"_s);
    licences->setSubtitle(u"Verwendete Software und Schriften"_s);
    QObject::connect(licences, &QAbstractButton::clicked, licences,
                     [licences, &context] { openLicencePage(licences, context); });
    return section;
}

} // namespace tw::ui
