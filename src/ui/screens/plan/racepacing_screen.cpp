/*
 * Shows the race plan as a subtitle and a stack of cards, choosing between the athlete's own
 * pacing and the persona's example. rebuild() computes the pacing from the state, picks the texts
 * and replaces the whole content widget. It runs once at construction and again on each change of
 * the values the constructor listens to, so nothing computed is kept between runs.
 */
#include "ui/screens/plan/racepacing_screen.h"

#include "core/app_state.h"
#include "training/race_pacing.h"
#include "ui/app_context.h"
#include "ui/screens/plan/racepacing_plans.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;

RCard *cardOf(const PlanCard &card) {
    auto *rcard = new RCard(nullptr, 16);
    rcard->body()->addWidget(new CardLabel(card.title));
    rcard->body()->addSpacing(6);
    bool first = true;
    for (const PlanRow &row : card.rows) {
        // The flag tells InfoRow that it is the first row of its card.
        rcard->body()->addWidget(new InfoRow(row.label, row.value, first));
        first = false;
    }
    return rcard;
}

QLabel *line(const QString &text, const QString &name, QPalette::ColorRole colour) {
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    bodyStyle().in(colour).applyTo(label);
    return label;
}

// The plan from the athlete's bests; absent in demo mode and without a goal race.
std::optional<RacePacing> ownPacing(const AppState &state) {
    const auto goal = state.userGoal.get();
    if (!isRealUser(state) || !goal)
        return std::nullopt;
    // A result here need not be a personal plan: it may hold only the distance that would unlock
    // one, so callers check isPersonal() as well.
    return racePacing(*goal, allTimeBests(*state.importedActivities.get()), *state.supplementStock.get());
}

} // namespace

RacepacingScreen::RacepacingScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QStringLiteral("Racepacing"), parent), context_(context) {
    setObjectName(QStringLiteral("racepacingScreen"));
    setColumnMaxWidth(columnMaxWidth);
    AppState &state = context_.state;
    // A generic lambda, because the observed values differ in type; the new value is ignored, as
    // rebuild() reads the state itself.
    const auto rebuildOnChange = [this](const auto &) { rebuild(); };
    subscriptions_.push_back(state.demoProfile.listen(rebuildOnChange));
    subscriptions_.push_back(state.importedActivities.listen(rebuildOnChange));
    subscriptions_.push_back(state.userGoal.listen(rebuildOnChange));
    subscriptions_.push_back(state.userGoalTime.listen(rebuildOnChange));
    subscriptions_.push_back(state.supplementStock.listen(rebuildOnChange));
    rebuild();
    // Added after the first rebuild(), so it stays below the content and keeps the cards at the
    // top.
    column()->addStretch(1);
}

void RacepacingScreen::rebuild() {
    // Deleting the widget also deletes its children and takes it out of the column, which frees
    // index 1 for the new one. On the first run content_ is null, and delete does nothing.
    delete content_;
    content_ = new QWidget;
    auto *layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    const AppState &state = context_.state;
    const std::optional<RacePacing> pacing = ownPacing(state);
    QList<PlanCard> cards;
    if (pacing && pacing->isPersonal()) {
        // The goal can be dereferenced here because ownPacing() returns a pacing only when there
        // is one.
        layout->addWidget(line(*state.userGoal.get() + QStringLiteral(" · dein persönliches Pacing aus deinen Bestzeiten"),
                               QStringLiteral("racepacingSubtitle"), role::ink2));
        cards = personalPlan(*pacing, state.userGoalTime.get());
    } else {
        const DemoProfile persona = state.demoProfile.get();
        QString subtitle = DemoData::of(persona).raceLabel;
        // A real user is told that this is an example; in demo mode the race label stands alone.
        if (isRealUser(state))
            subtitle += QStringLiteral(" · Beispiel-Szenario — dein persönliches Pacing entsteht aus deinen Bestzeiten");
        layout->addWidget(line(subtitle, QStringLiteral("racepacingSubtitle"), role::ink2));
        if (pacing && pacing->unlockMetres)
            layout->addWidget(line(unlockText(*pacing->unlockMetres), QStringLiteral("racepacingUnlock"), role::ink));
        cards = examplePlan(persona);
    }
    for (const PlanCard &card : cards)
        layout->addWidget(cardOf(card));
    column()->insertWidget(1, content_); // below the title
}

} // namespace tw::ui
