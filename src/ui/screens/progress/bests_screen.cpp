/*
 * Shows the bests as cards and builds them anew whenever the imported activities, the demo profile
 * or the weight change. Each rebuild takes a ShownBests from the app state, replaces the old body
 * widget and fills the new one with the runs, prediction and rides cards, or with one note when
 * there is no best at all. A row with a best opens its activity on a click; rows without one are
 * disabled.
 */
#include "ui/screens/progress/bests_screen.h"

#include "core/clock.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activity_detail_route.h"
#include "ui/screens/activities/activity_feed_rows.h"
#include "ui/screens/progress/best_row.h"
#include "ui/screens/progress/best_texts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
// A best set within this many days is marked "Neu".
constexpr int freshDays = 14;

QLabel *note(const QString &text, const QString &name) {
    QLabel *label = bodyStyle().in(role::muted).label(text, name);
    label->setWordWrap(true);
    return label;
}

QString whereAndWhen(const ShownBest &best) {
    return shortDate(best.row.startedAt.date()) + u" · "_s + best.row.activity.title;
}

// Looks the distance up by exact value, so metres must be one of bestDistanceMetres; any other
// would make bestDistanceName throw.
QString distanceName(double metres) {
    const auto at = std::find(bestDistanceMetres.begin(), bestDistanceMetres.end(), metres);
    return bestDistanceName(static_cast<std::size_t>(at - bestDistanceMetres.begin()));
}

// Takes the runs as well as the rides: any range of optionals will do.
bool hasAny(const auto &bests) {
    return std::any_of(bests.begin(), bests.end(), [](const auto &best) { return best.has_value(); });
}

} // namespace

BestsScreen::BestsScreen(AppContext &context, QWidget *parent) : ScreenPage(QString(), parent), context_(context) {
    setObjectName(u"bestsScreen"_s);
    column()->parentWidget()->setMaximumWidth(columnMaxWidth);
    // The stretch stays in the column for good. Each rebuild inserts its body at index 0, above
    // it, so spare height falls below the cards.
    column()->addStretch(1);
    // The listeners capture this and are held as members, so they belong to the screen. The weight
    // is among them because the rides show watts per kilogram.
    activities_ = context_.state.importedActivities.listen([this](const auto &) { rebuild(); });
    persona_ = context_.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    weight_ = context_.state.userWeightKg.listen([this](const auto &) { rebuild(); });
    // Fills the page at once, without waiting for a first change.
    rebuild();
}

void BestsScreen::rebuild() {
    // Read once, so that the choice of bests and the "Neu" marks refer to the same moment.
    const QDateTime now = context_.clock.now();
    const ShownBests bests = shownBests(context_.state, now);
    // Null on the first call, where delete does nothing. Later it takes the old cards and rows
    // with it and removes the body from the column.
    delete body_;
    body_ = new QWidget;
    auto *layout = new QVBoxLayout(body_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    QString subtitle = u"Deine schnellsten Zeiten und stärksten Leistungen"_s;
    if (bests.examples)
        subtitle += u" · Beispieldaten"_s;
    layout->addWidget(note(subtitle, u"bestsSubtitle"_s));
    // One best, run or ride, is enough for all three cards; their gaps are then filled with
    // placeholder rows. Predictions don't count here.
    if (!hasAny(bests.runs) && !hasAny(bests.rides)) {
        QLabel *empty = note(u"Noch keine Bestleistungen — importiere Läufe mit Distanz oder Radfahrten mit Leistung, "
                             u"dann stehen sie hier."_s,
                             u"bestsEmpty"_s);
        bodyStyle().in(role::ink2).applyTo(empty);
        layout->addWidget(new RCard(empty));
    } else {
        layout->addWidget(runsCard(bests, now));
        layout->addWidget(predictionCard(bests));
        layout->addWidget(ridesCard(bests, now));
    }
    column()->insertWidget(0, body_);
    body_->show(); // at once, not with the next event: a rebuild must not leave the page blank for a moment
}

QWidget *BestsScreen::bestRow(const QString &name, const QString &value, const QString &detail, const ShownBest &best,
                              const QDateTime &now, const QString &objectName, bool first) {
    // Strictly less: a best from 13 days ago is marked, one from 14 days ago no longer.
    const bool fresh = daysAgo(best.row.startedAt, now) < freshDays;
    auto *row = new BestRow(name, value, detail, fresh, first);
    // Replaces the general name set by the BestRow constructor, so a single row can be found.
    row->setObjectName(objectName);
    row->setCursor(Qt::PointingHandCursor);
    row->setToolTip(best.row.source);
    // The activity is copied into the handler, because the ShownBests it comes from is local to
    // rebuild and gone by the time of a click.
    connect(row, &QAbstractButton::clicked, this, [this, activity = best.row] { openActivityDetail(this, context_, activity); });
    return row;
}

QWidget *BestsScreen::runsCard(const ShownBests &bests, const QDateTime &now) {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"bestsRuns"_s);
    card->body()->setSpacing(0);
    card->body()->addWidget(new CardLabel(u"Laufen"_s));
    card->body()->addSpacing(6);
    // The index i ties together the best, its distance in bestDistanceMetres, its name and the
    // row's object name.
    for (std::size_t i = 0; i < bests.runs.size(); ++i) {
        const QString name = u"bestRun_%1"_s.arg(i);
        if (const auto &best = bests.runs[i]) {
            // The cast drops any fraction of a second, so time and pace are worked out from the
            // same whole seconds.
            const auto seconds = static_cast<int>(best->value);
            card->body()->addWidget(bestRow(bestDistanceName(i), raceTime(seconds),
                                            racePace(seconds, bestDistanceMetres[i]) + u" · "_s + whereAndWhen(*best),
                                            *best, now, name, i == 0));
        } else {
            // Carries the object name a filled row would have. Disabled, it can't be clicked or
            // focused and shows no hover tint.
            auto *row = new BestRow(bestDistanceName(i), u"—"_s, u"Noch nicht gelaufen"_s, false, i == 0);
            row->setObjectName(name);
            row->setEnabled(false);
            card->body()->addWidget(row);
        }
    }
    return card;
}

QWidget *BestsScreen::predictionCard(const ShownBests &bests) const {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"bestsPrediction"_s);
    card->body()->setSpacing(0);
    card->body()->addWidget(new CardLabel(u"Prognose"_s));
    card->body()->addSpacing(6);
    // Happens when there are rides but no run to predict from. The early return leaves out the
    // note on the formula, which would have nothing to explain.
    if (bests.predictions.isEmpty()) {
        card->body()->addWidget(note(u"Sobald du 1 km am Stück gelaufen bist, rechnet TIDEWREN hier deine Zielzeiten aus."_s,
                                     u"predictionEmpty"_s));
        return card;
    }
    for (qsizetype i = 0; i < bests.predictions.size(); ++i) {
        const RacePrediction &prediction = bests.predictions[i];
        // The detail names the best behind the figure. By the rule in the note below, 5 km in
        // 20:00 give 1200 × 2^1.06, about 2502 s or 41:42, for 10 km.
        auto *row = new BestRow(distanceName(prediction.metres), raceTime(prediction.seconds),
                                racePace(prediction.seconds, prediction.metres) + u" · aus "_s +
                                    distanceName(prediction.fromMetres),
                                false, i == 0);
        row->setObjectName(u"bestPrediction_%1"_s.arg(i));
        row->setFocusPolicy(Qt::NoFocus); // a figure, nothing to open
        // The row stays enabled and so keeps its normal look, unlike the placeholders; without
        // mouse events it gets neither clicks nor a hover tint.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        card->body()->addWidget(row);
    }
    card->body()->addSpacing(8);
    card->body()->addWidget(note(u"Nach Riegel: Zeit × (Strecke ÷ Bestzeit-Strecke)^1,06 — gilt für gut vorbereitete Rennen."_s,
                                 u"predictionRule"_s));
    return card;
}

QWidget *BestsScreen::ridesCard(const ShownBests &bests, const QDateTime &now) {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"bestsRides"_s);
    card->body()->setSpacing(0);
    card->body()->addWidget(new CardLabel(u"Rad · Leistung"_s));
    card->body()->addSpacing(6);
    const auto weight = context_.state.userWeightKg.get();
    // With a ride with power there, what a window lacks is a ride that long.
    const bool anyPower = std::any_of(bests.rides.begin(), bests.rides.end(), [](const auto &best) { return best.has_value(); });
    for (std::size_t i = 0; i < bests.rides.size(); ++i) {
        const QString name = u"bestRide_%1"_s.arg(i);
        if (const auto &best = bests.rides[i]) {
            QString value = wattsText(best->value);
            // Without a weight, or with zero, only the watts are shown; this also keeps the
            // division in wattsPerKgText from dividing by zero.
            if (weight && *weight > 0)
                value += u" · "_s + wattsPerKgText(best->value, *weight);
            card->body()->addWidget(bestRow(bestWindowName(i), value, whereAndWhen(*best), *best, now, name, i == 0));
        } else {
            // If only the 60 min window is empty, its row asks for a ride of at least 60 min. If
            // all are empty, the length is left out, as any ride with power would help.
            const QString missing = anyPower ? u"Noch keine Fahrt mit Leistungsmessung von mindestens "_s + bestWindowName(i)
                                             : u"Noch keine Fahrt mit Leistungsmessung"_s;
            auto *row = new BestRow(bestWindowName(i), u"—"_s, missing, false, i == 0);
            row->setObjectName(name);
            row->setEnabled(false);
            card->body()->addWidget(row);
        }
    }
    return card;
}

} // namespace tw::ui
