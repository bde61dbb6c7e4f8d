/*
 * Puts together the long German help and legal texts as plain strings. The upload guide grows line
 * by line according to the watch brand, while the other texts are lists of paragraphs joined by
 * one helper. Imprint and privacy text also take a provider, whose empty fields change the
 * wording. Folder and system names come from the platform functions, so the same sentence fits
 * different systems.
 */
#include "ui/screens/help/help_texts.h"

#include "core/product_info.h"
#include "platform/system_words.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// These names appear inside sentences as plain text. Like the other namespace-level strings here
// they are set up during static initialisation, so the text functions should not be called from
// another file's static initialisers.
const QString garminPortal = u"connect.garmin.com"_s;
const QString garminDataManagement = u"www.garmin.com/de-DE/account/datamanagement"_s;
const QString polarFlow = u"flow.polar.com"_s;
const QString ipGeolocation = u"ipapi.co"_s;

// Paragraphs apart by an empty line, the whole ending with one line break.
QString paragraphs(const QStringList &parts) { return parts.join(u"\n\n"_s) + u"\n"_s; }

// A build that names no provider says when it will, rather than showing a placeholder.
const QString unnamedProviderNote =
    u"Name und Anschrift des Anbieters werden eingetragen, sobald die App veröffentlicht wird."_s;

} // namespace

// Without a brand both device sections appear. "Garmin" and "Keine Uhr" give only the Garmin part,
// "Polar" only the Polar part, and a different string leaves just the closing section. The
// comparison is exact, so the strings have to match those stored by the onboarding, including
// upper and lower case.
QString dataGuideText(const std::optional<QString> &brand) {
    const bool garmin = !brand || *brand == u"Garmin"_s || *brand == u"Keine Uhr"_s;
    const bool polar = !brand || *brand == u"Polar"_s;
    QString text;
    // Appends to text through a reference and adds the line break itself, so the strings passed in
    // carry none at their end.
    const auto line = [&text](const QString &l) { text += l + u"\n"_s; };
    // Asked for once and used in both device sections, so they name the folder in the same words.
    const QString importFolder = platform::importFolderWords();
    if (garmin) {
        line(u"GARMIN (UHR ODER RADCOMPUTER)"_s);
        line(u"1. Im Browser "_s + garminPortal + u" öffnen und anmelden."_s);
        line(u"2. Aktivität anklicken → Zahnrad → \"Original exportieren\"."_s);
        line(u"3. Die FIT-Datei aus der ZIP in "_s + importFolder + u" legen."_s);
        line(u"Alternativ: Gerät per USB anschließen — die Trainings liegen im Ordner GARMIN/ACTIVITY als FIT-Dateien."_s);
        // An empty string still adds its line break, which makes the blank line between two
        // sections.
        line(QString());
        line(u"DEINE KOMPLETTE GARMIN-HISTORIE AUF EINMAL"_s);
        line(u"1. "_s + garminDataManagement + u" öffnen → \"Daten exportieren\" anfordern."_s);
        line(u"2. Garmin schickt dir binnen ~48 h eine E-Mail mit einer ZIP-Datei (alle Trainings seit Tag 1)."_s);
        line(u"3. Die ZIP unverändert in "_s + importFolder +
             u" legen — TIDEWREN entpackt und importiert alles automatisch."_s);
        line(QString());
    }
    // Not an else branch: with no brand chosen this section follows the Garmin one.
    if (polar) {
        line(u"POLAR"_s);
        line(u"Am einfachsten: Einstellungen → Verbindungen → Polar → \"Verbinden\" — danach kommen Trainings "
             u"automatisch."_s);
        line(u"Oder per Datei: "_s + polarFlow +
             u" → Training → Export (TCX) → in "_s + importFolder + u" legen."_s);
        line(QString());
    }
    // Added whatever the brand is, so the guide is not empty even for a brand without a section of
    // its own.
    line(u"OHNE GERÄT"_s);
    // Appended directly rather than through line, so the guide ends without a line break, unlike
    // the texts built by paragraphs.
    text += u"Auf der Startseite \"Erledigt\" tippen oder im Aktivitäten-Tab \"Eintragen\" — zählt genauso."_s;
    return text;
}

// Each list entry is one paragraph, written as several adjacent literals that the compiler joins.
// The comma after an entry is what separates the paragraphs: if one is dropped, two entries merge
// without a compile error.
QString glossaryText() {
    return paragraphs({
        u"Zone 2 — Das \"Unterhaltungs-Tempo\": so locker, dass du dich nebenbei unterhalten könntest. Hier wächst "
        u"deine Grundlagen-Ausdauer. Rund 80 Prozent deiner Woche gehören hierhin."_s,
        u"Zone 4 — Deutlich fordernd: Reden geht nur noch in kurzen Sätzen. Hier trainierst du in Intervallen, nie "
        u"lange am Stück."_s,
        u"Schwelle — Das schnellste Tempo, das du etwa eine Stunde halten könntest. Trainings \"an der Schwelle\" "
        u"verschieben genau diese Grenze nach oben."_s,
        u"Last (TSS) — Eine Zahl für \"wie anstrengend war das\": Dauer mal Intensität. 50 ist eine lockere Stunde, "
        u"100 eine harte. Hilft, Wochen vergleichbar zu machen."_s,
        u"Long Run / Lange Ausfahrt — Die längste, bewusst langsame Einheit der Woche. Sie baut die Ausdauer, nicht "
        u"das Tempo."_s,
        u"Koppeleinheit — Rad fahren und direkt danach laufen: trainiert den Wechsel, den Duathleten und Triathleten "
        u"im Rennen brauchen."_s,
        u"CSS — Deine \"Schwelle im Wasser\": das Tempo, das du über längere Strecken schwimmen kannst. Basis für "
        u"Schwimm-Intervalle."_s,
        u"FTP — Die Leistung in Watt, die du auf dem Rad etwa eine Stunde treten kannst. Bezugsgröße für "
        u"wattbasiertes Training."_s,
        u"Rumpf-Zirkel — 10 bis 15 Minuten Übungen für die Körpermitte. Macht nicht schneller, aber stabiler: Die "
        u"Technik hält länger, wenn es hart wird. Die Zirkel A bis D wechseln alle 3 Wochen."_s,
        u"Erholung / HRV — Wie gut dein Körper die letzte Belastung weggesteckt hat. Niedrige Werte heißen: heute "
        u"lieber locker."_s,
    });
}

// The first entry serves as the heading. The bullet points form a single entry with simple line
// breaks inside, so they stay together as a block while the paragraphs around them are set apart
// by an empty line.
QString medicalNoticeText() {
    return paragraphs({
        u"Kein Medizinprodukt"_s,
        u"TIDEWREN ist ein Trainingsbegleiter für gesunde Erwachsene. Die App stellt keine Diagnosen, behandelt keine "
        u"Krankheiten und ersetzt keine ärztliche oder ernährungsmedizinische Beratung."_s,
        u"• Trainings- und Ernährungsempfehlungen sind allgemeine, regelbasierte Hinweise — keine individuelle "
        u"medizinische Beratung.\n"
        u"• Bei Vorerkrankungen (insbesondere Herz-Kreislauf), Schwangerschaft, Schmerzen oder Krankheitszeichen: "
        u"Training nur nach ärztlicher Rücksprache.\n"
        u"• Supplement-Hinweise (z. B. Kohlenhydrate, Koffein, Kreatin) gelten für gesunde Erwachsene; bestehende "
        u"Erkrankungen, Medikamente und Unverträglichkeiten können sie ungeeignet machen.\n"
        u"• Im Zweifel gilt immer: Arzt vor App."_s,
        u"Die Trainingslogik befindet sich in Entwicklung und wird vor Veröffentlichung sportmedizinisch geprüft."_s,
    });
}

// Fills in the application's own provider; the overload below does the work and can be given a
// different one, for instance to see the wording without a name.
QString imprintText() { return imprintText(productProvider()); }

// Begins with the draft notice and the heading, adds the provider's details or the note, and ends
// with the same closing paragraph in both cases.
QString imprintText(const Provider &p) {
    QStringList parts{u"ENTWURF — wird vor Veröffentlichung anwaltlich geprüft."_s, u"Impressum (§ 5 DDG)"_s};
    // The name alone decides. Street and town are not checked, so a provider with a name but no
    // address would leave empty lines in the block below. The e-mail address is used in both
    // branches and has to be set either way.
    if (p.name.isEmpty()) {
        parts << unnamedProviderNote << u"Kontakt: "_s + p.email;
    } else {
        // The plus signs bind tighter than <<, so each chain of strings becomes one paragraph.
        // Here that makes three: the address block with a line each for name, street, town and
        // country, then the contact, then the person responsible. With the opening two and the
        // closing one the page has six paragraphs, against five without a name.
        parts << u"Anbieter: "_s + p.name + u"\n"_s + p.street + u"\n"_s + p.town + u"\nDeutschland"_s
              << u"Kontakt: "_s + p.email << u"Verantwortlich für den Inhalt: "_s + p.name + u" (Anschrift wie oben)"_s;
    }
    parts << u"TIDEWREN befindet sich im Testbetrieb und ist nicht öffentlich vertrieben. Vor einer Veröffentlichung "
             u"werden Impressum, Datenschutzerklärung und Nutzungsbedingungen anwaltlich geprüft und vervollständigt."_s;
    return paragraphs(parts);
}

// Passes the application's own provider on, just as the imprint does, so both pages show the same
// details.
QString privacyText() { return privacyText(productProvider()); }

QString privacyText(const Provider &p) {
    // The address goes on a single line here, separated by commas, whereas the imprint gives each
    // part its own line. Without a name the shared note takes its place, and the e-mail line still
    // follows.
    const QString responsible =
        p.name.isEmpty() ? unnamedProviderNote : QStringList{p.name, p.street, p.town, u"Deutschland"_s}.join(u", "_s);
    // Fits into the middle of a sentence in section 3. It brings its own leading space and the
    // text after it starts with one too, so the sentence reads properly with the host or with
    // nothing in between.
    const QString hosting =
        p.hosting.isEmpty() ? QString() : u" (gehostet bei der "_s + p.hosting + u", Deutschland — Auftragsverarbeitung)"_s;
    // A heading and its body share one entry, split by a simple line break, so they stay together.
    // The section numbers are typed by hand and section 9 refers to section 4, so inserting a
    // section means adjusting both. Statements such as the opt-in default or the ten devices are
    // fixed text that does not follow the settings or the server; a change there has to be
    // repeated here.
    return paragraphs({
        u"ENTWURF — vor Veröffentlichung anwaltlich prüfen lassen."_s,
        u"Datenschutz bei TIDEWREN"_s,
        u"Kurzfassung: Deine Trainings- und Gesundheitsdaten bleiben auf deinem Gerät. Online geht nur, was du selbst "
        u"einschaltest: das freiwillige TIDEWREN-Konto, die Verbindungen zu Polar/Strava, der Wetter- und der "
        u"Kartendienst sowie die anonyme Nutzungsstatistik (Opt-in, Standard: aus). Werbe- oder Tracking-Dienste gibt "
        u"es nicht."_s,
        u"1. Verantwortlicher\n"_s + responsible + u"\nE-Mail: "_s + p.email,
        u"2. Lokal auf deinem Gerät\nProfil- und Trainingsdaten (Name, Trainingstage, Ziele, Vorrat, importierte "
        u"Aktivitäten und Routen) werden ausschließlich lokal gespeichert und verarbeitet. Unter Einstellungen → „Alle "
        u"Daten löschen“ entfernst du sie unwiderruflich; Dateien im Import- und Export-Ordner ("_s +
            platform::documentsFolderWords() + u") löschst du zusätzlich selbst."_s,
        // What the account server really keeps: Argon2id hashes and up to ten sessions.
        u"3. TIDEWREN-Konto (freiwillig)\nLegst du ein Konto an, speichert unser Server"_s + hosting +
            u" deine E-Mail-Adresse, deinen Vornamen, dein Passwort als "
            u"Argon2id-Hash (nie im Klartext) sowie Sitzungs-Token für bis zu 10 Geräte. Zweck: derselbe Plan auf PC "
            u"und Handy (Art. 6 Abs. 1 lit. b DSGVO). Ohne Konto ist die App voll nutzbar. Konto löschen: bis die "
            u"Löschfunktion in der App verfügbar ist, genügt eine E-Mail an "_s +
            p.email + u" — wir löschen dann alle Kontodaten."_s,
        u"4. Polar und Strava (freiwillig, über dein Konto)\nVerbindest du Polar oder Strava, meldest du dich direkt "
        u"beim jeweiligen Anbieter im Browser an (OAuth) — TIDEWREN sieht deine Zugangsdaten dieser Dienste nie. Die "
        u"Zugriffs-Token verwahrt unser Server. Beim Abruf deiner Aktivitäten (z. B. Sportart, Distanz, Dauer, "
        u"durchschnittliche Herzfrequenz) laufen diese Daten durch unseren Server zur App; dauerhaft gespeichert "
        u"werden sie dort nicht. Du kannst die Verbindung jederzeit trennen (Widerruf). Es gelten zusätzlich die "
        u"Datenschutzhinweise von Polar bzw. Strava. „Powered by Strava.“"_s,
        u"5. Wetter und Standort (abschaltbar)\nFür die Wetteranzeige nutzt die App — falls du keinen Ort fest "
        u"einträgst — den "_s + platform::locationServiceWords() + u" (nur, wenn du ihn "_s + platform::inSystemWords() +
            u" freigegeben hast) oder ersatzweise eine grobe Ortung über deine IP-Adresse ("_s +
            ipGeolocation +
            u"). Ort bzw. Koordinaten gehen an Open-Meteo (Wetterdaten) und gegebenenfalls an "
            u"OpenStreetMap/Nominatim (Anzeige des Ortsnamens). Dabei werden nie Trainings- oder Gesundheitsdaten "
            u"übermittelt. Einstellungen → „Wetterdienst (online)“: aus = keine Übertragung."_s,
        u"6. Kartendienst (abschaltbar)\nBei eingeschalteter Online-Karte lädt die App Kartenbilder von "
        u"OpenStreetMap; der Kartenserver sieht dabei den abgerufenen Kartenausschnitt und deine IP-Adresse. Aus = "
        u"Routen werden als lokale Skizze gezeichnet."_s,
        u"7. Anonyme Nutzungsstatistik (Opt-in, Standard: aus)\nNur wenn du „TIDEWREN mitverbessern“ aktivierst, "
        u"werden Funktions-Ereignisse (z. B. „Workout exportiert“) mit einer zufälligen Kennung ohne Personenbezug an "
        u"unseren Server übertragen — nie Namen, GPS-, Herzfrequenz- oder andere Gesundheitsdaten. Jederzeit in den "
        u"Einstellungen abschaltbar; die lokale Ereignisdatei kannst du über „Daten exportieren“ einsehen."_s,
        u"8. Lern-Parameter\nDie App lädt beim Start eine kleine, für alle Nutzer identische Parameterdatei von "
        u"unserem Server (dabei fällt technisch deine IP-Adresse an). Dafür werden keine Nutzerdaten hochgeladen."_s,
        u"9. Gesundheitsdaten (Art. 9 DSGVO)\nHerzfrequenz-, Schlaf- und Erholungsdaten sind besondere Kategorien "
        u"personenbezogener Daten. TIDEWREN verarbeitet sie lokal auf deinem Gerät. An unseren Server gelangen sie nur "
        u"vorübergehend, wenn du selbst Polar oder Strava verbindest (Abschnitt 4) — Rechtsgrundlage ist deine "
        u"ausdrückliche Einwilligung (Art. 9 Abs. 2 lit. a DSGVO), jederzeit widerrufbar durch Trennen der "
        u"Verbindung."_s,
        u"10. Deine Rechte\nAuskunft, Berichtigung, Löschung, Einschränkung, Datenübertragbarkeit, Widerspruch (Art. "
        u"15–21 DSGVO) sowie Beschwerde bei einer Datenschutz-Aufsichtsbehörde. Kontakt: "_s +
            p.email +
            u". Deine lokalen Daten kontrollierst du direkt in der App (Export und Löschen in den Einstellungen)."_s,
    });
}

} // namespace tw::ui
