#include "ui/screens/plan/racepacing_screen.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;

struct Row {
    const char *label;
    const char *value;
};

struct Card {
    const char *title;
    std::vector<Row> rows;
};

std::vector<Card> duathlonPlan() {
    return {
        {"Zielzeit-Szenarien",
         {{"Sicher", "2:52 — Lauf 1 @ 5:10/km · Rad 185 W · Lauf 2 @ 5:25/km"},
          {"Realistisch", "2:45 — Lauf 1 @ 4:58/km · Rad 195 W · Lauf 2 @ 5:12/km"},
          {"Optimistisch", "2:39 — nur bei perfektem Tag und kühlem Wetter"}}},
        {"Pacing-Regeln für dein Rennen",
         {{"Lauf 1", "10–15 s/km langsamer als deine 10k-Solo-Pace. Gefühl: „Ich könnte schneller.\" Genau richtig."},
          {"Rad", "Konstant bei 78–82 % FTP. Nicht im ersten Drittel verheizen."},
          {"Lauf 2", "Erste 2 min ruhig antreten — die Beine kommen wieder."},
          {"Wechsel", "Unter 90 Sekunden: Schuhe offen, Helm zuerst."}}},
        {"Verpflegungsplan",
         {{"Vorher", "Frühstück 3 h vor Start: 2 g/kg Kohlenhydrate. Koffein 45 min vorher."},
          {"Rad", "750 ml Mix: 60 g Malto + 30 g Fructose — reicht für die 40 km."},
          {"Lauf 2", "Nichts mehr nötig — unter 30 Minuten."}}},
    };
}

std::vector<Card> marathonPlan() {
    return {
        {"Zielzeit-Szenarien",
         {{"Sicher", "3:38 — gleichmäßig @ 5:10/km, Puffer für km 32+"},
          {"Realistisch", "3:29 — @ 4:57/km, leicht negativer Split"},
          {"Optimistisch", "3:24 — nur bei perfektem Tag, Risiko ab km 30"}}},
        {"Pacing-Regeln für dein Rennen",
         {{"Start", "Erste 3 km bewusst 10 s/km zu langsam — der Puffer zahlt sich ab km 30 doppelt aus."},
          {"Mitte", "In der Gruppe laufen, Rhythmus halten, an jeder zweiten Station trinken."},
          {"Ab km 30", "Jetzt zählt der Kopf. Kilometer einzeln abhaken."}}},
        {"Verpflegungsplan",
         {{"Vorher", "Carb-Loading ab 48 h: 10 g/kg pro Tag. Renntag: Frühstück 3 h vorher."},
          {"Im Rennen", "60–80 g Kohlenhydrate pro Stunde: Gel ab km 8, dann alle 25 min."},
          {"Warnung", "Nichts Neues am Renntag — jedes Gel vorher im Training getestet."}}},
    };
}

RCard *cardOf(const Card &card) {
    auto *rcard = new RCard(nullptr, 16);
    rcard->body()->addWidget(new CardLabel(QString::fromUtf8(card.title)));
    rcard->body()->addSpacing(6);
    bool first = true;
    for (const Row &row : card.rows) {
        rcard->body()->addWidget(new InfoRow(QString::fromUtf8(row.label), QString::fromUtf8(row.value), first));
        first = false;
    }
    return rcard;
}

} // namespace

RacepacingScreen::RacepacingScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QStringLiteral("Racepacing"), parent), context_(context) {
    setObjectName(QStringLiteral("racepacingScreen"));
    setColumnMaxWidth(columnMaxWidth);
    persona_ = context_.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    rebuild();
    column()->addStretch(1);
}

void RacepacingScreen::rebuild() {
    delete content_;
    content_ = new QWidget;
    auto *layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    const DemoProfile persona = context_.state.demoProfile.get();
    QString subtitle = DemoData::of(persona).raceLabel;
    if (isRealUser(context_.state))
        subtitle += QStringLiteral(" · Beispiel-Szenario — dein persönliches Pacing entsteht aus deinen Bestzeiten");
    auto *label = new QLabel(subtitle);
    label->setObjectName(QStringLiteral("racepacingSubtitle"));
    label->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(label);
    layout->addWidget(label);

    for (const Card &card : persona == DemoProfile::joris ? duathlonPlan() : marathonPlan())
        layout->addWidget(cardOf(card));
    column()->insertWidget(1, content_); // below the title
}

} // namespace tw::ui
