/*
 * Fills the two gauge cards of the dashboard, recovery and goal score. Each constructor subscribes
 * to the values its card shows and then calls rebuild(); fill() reads the state afresh and keeps
 * nothing between runs. Recovery comes from the persona in demo mode, from the sleep record for a
 * real user, or is replaced by an explanation when there is no record. The score card prefers the
 * athlete's own goal and score and falls back on the persona's. Both place the ring and its text
 * through addGaugeRow().
 */
#include "ui/screens/dashboard/status_cards.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/ring_gauge.h"
#include "ui/widgets/score_band.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int trendIconSize = 16;

// The gauge with its text beside it.
void addGaugeRow(QVBoxLayout *content, int value, const QColor &colour, const QString &gaugeName, QLayout *beside) {
    // The text layout passed in must not belong to another layout yet, because the row takes it
    // over. Top alignment keeps the ring level with the first line when the text wraps.
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *gauge = new RingGauge(value, colour);
    gauge->setObjectName(gaugeName);
    row->addWidget(gauge, 0, Qt::AlignTop);
    row->addLayout(beside, 1);
    content->addLayout(row);
}

// The stretch below the text holds it at the top, beside the upper edge of the gauge.
QVBoxLayout *textColumn(QWidget *text) {
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(text);
    column->addStretch(1);
    return column;
}

// A score from the record is taken as it is. Without one the length gives a coarse estimate on
// either side of the 70 used in fill(): 420 minutes count as 75 and read as recovered, 419 count
// as 55 and read as short sleep.
int recoveryFromSleep(const SleepInfo &sleep) {
    if (sleep.score)
        return *sleep.score;
    return sleep.minutes >= 420 ? 75 : 55;
}

} // namespace

// Sleep drives the card for a real user, the profile drives it in demo mode; both are watched, and
// fill() decides which one applies.
RecoveryCard::RecoveryCard(AppContext &context, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context) {
    setObjectName(u"recoveryCard"_s);
    subscriptions_.push_back(context_.state.sleepInfo.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.demoProfile.listen([this](auto) { rebuild(); }));
    rebuild();
}

void RecoveryCard::fill(QVBoxLayout *content) {
    const AppState &state = context_.state;
    // Demo mode is answered before sleep is looked at, so the gauge shows the persona's value even
    // if a sleep record exists.
    if (!isRealUser(state)) {
        const DemoData &persona = DemoData::of(state.demoProfile.get());
        content->addWidget(captionLabel(u"Erholung · Beispiel"_s, u"recoveryCaption"_s));
        addGaugeRow(content, persona.recovery, recoveryColour(persona.recovery), u"recoveryGauge"_s,
                    textColumn(bodyText(persona.recoveryNote, u"recoveryText"_s)));
        return;
    }
    const auto sleep = state.sleepInfo.get();
    // Without a record no ring is drawn, since any value on it would look like a measurement. The
    // text says what has to happen first.
    if (!sleep) {
        content->addWidget(captionLabel(u"Erholung"_s, u"recoveryCaption"_s));
        content->addWidget(bodyText(u"Noch keine Daten. Sobald deine Uhr Schlaf liefert (Garmin über GarminDB, Polar "
                                    u"über dein Konto), entsteht hier deine echte Erholungsanzeige."_s,
                                    u"recoveryText"_s));
        content->addStretch(1);
        return;
    }
    const int r = recoveryFromSleep(*sleep);
    // Wording and ring colour both follow r, not the minutes. A score of 72 after 400 minutes
    // therefore reads "Gut erholt", although the length alone would have given 55.
    const QString text = r < 70 ? u"Nur "_s + sleep->durationLabel() + u" Schlaf — heute lieber locker."_s
                                : u"Gut erholt ("_s + sleep->durationLabel() + u" Schlaf) — bereit für Qualität."_s;
    content->addWidget(captionLabel(u"Erholung · aus deinem Schlaf"_s, u"recoveryCaption"_s));
    addGaugeRow(content, r, recoveryColour(r), u"recoveryGauge"_s, textColumn(bodyText(text, u"recoveryText"_s)));
}

// Goal and score are separate values, so a change to either one refreshes the card.
ScoreCard::ScoreCard(AppContext &context, QWidget *parent) : LiveCard(defaultPadding, parent), context_(context) {
    setObjectName(u"scoreCard"_s);
    AppState &s = context_.state;
    subscriptions_.push_back(s.demoProfile.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(s.userScore.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(s.userGoal.listen([this](auto) { rebuild(); }));
    rebuild();
}

void ScoreCard::fill(QVBoxLayout *content) {
    const AppState &state = context_.state;
    const bool demo = !isRealUser(state);
    const DemoData &persona = DemoData::of(state.demoProfile.get());
    content->addWidget(
        captionLabel(u"Ziel · "_s + state.userGoal.get().value_or(persona.goalLabel), u"scoreCaption"_s));

    // A stored score wins in demo mode too; the persona's number is used only when there is none.
    const int score = state.userScore.get().value_or(persona.score);
    const ScoreBand band = scoreBand(score);
    // Only the persona has a change to report. For a real user the trend is 0, which counts as not
    // falling and gives the upward icon in the good colour, and the text says "Startwert" in place
    // of a number.
    const int trend = demo ? persona.scoreDelta : 0;
    const QColor trendColour = trend >= 0 ? fixed::good : fixed::warn;
    // The plus sign is added by hand, while a minus comes with the number: 3 reads "+3", -2 reads
    // "-2", and 0 reads "+0".
    const QString trendText = demo ? (trend >= 0 ? u"+"_s : QString()) + QString::number(trend) + u" · "_s + band.label
                                   : u"Startwert · "_s + band.label;

    auto *trendRow = new QHBoxLayout;
    trendRow->setSpacing(6);
    auto *icon = new TintedIcon(trend >= 0 ? u"trending-up"_s : u"trending-down"_s, trendIconSize, trendColour);
    icon->setObjectName(u"scoreTrendIcon"_s);
    trendRow->addWidget(icon, 0, Qt::AlignTop);
    QLabel *trendLabel = interStyle(13, trendColour, 700).label(trendText, u"scoreTrend"_s);
    trendLabel->setWordWrap(true);
    trendRow->addWidget(trendLabel, 1);

    // Filled completely before addGaugeRow() takes it over: trend on top, note below, and a
    // stretch that keeps both up beside the ring.
    auto *beside = new QVBoxLayout;
    beside->setSpacing(6);
    beside->addLayout(trendRow);
    beside->addWidget(bodyText(demo ? persona.scoreNote : u"Verfeinert sich mit jedem Training und deiner Historie."_s,
                               u"scoreNote"_s));
    beside->addStretch(1);
    addGaugeRow(content, score, band.colour, u"scoreGauge"_s, beside);
}

} // namespace tw::ui
