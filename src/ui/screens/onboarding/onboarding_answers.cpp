/*
 * Collects the questionnaire's answers in a plain struct and copies them into the app state in one
 * go. Choosing a sport or a second discipline prunes the answers that depend on it, so that extras
 * and goal stay among those offered. startScore() rates the goal from the number of days, the
 * distance and the learned factors; writeAnswers() uses it for the stored score, after which the
 * struct is no longer needed.
 */
#include "ui/screens/onboarding/onboarding_answers.h"

#include "core/app_state.h"
#include "training/goal_catalogue.h"
#include "training/realism_score.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

const QString roadCycling = u"Rennrad"_s;

// removeOne() reports whether the item was there, so one call both tests and removes. A newly
// chosen item goes to the end, which keeps the list in the order of choosing.
void toggle(QStringList &set, const QString &item) {
    if (!set.removeOne(item))
        set.append(item);
}

// The whole text must be an integer apart from surrounding spaces: " 72 " gives 72, while an empty
// field, "72 kg" or "72,5" gives no value.
std::optional<int> wholeNumber(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void OnboardingAnswers::chooseSport(const QString &chosen, const QString &duathlonSecond) {
    sport = chosen;
    const QStringList offered = extraSportsFor(chosen, duathlonSecond);
    extras.removeIf([&](const QString &extra) { return !offered.contains(extra); });
    if (goal && !goalsForSport(chosen, duathlonSecond).contains(*goal))
        goal.reset();
    // Runs on every choice, even of the same sport, so a distance set earlier is replaced by 60 or
    // 10.
    distanceKm = chosen == roadCycling ? 60 : 10;
}

void OnboardingAnswers::secondChanged(const QString &duathlonSecond) {
    extras.clear();
    // Checks against the duathlon goals without looking at sport, so it is meant to be called only
    // while Duathlon is chosen.
    if (goal && !duathlonGoals(duathlonSecond).contains(*goal))
        goal.reset();
}

void OnboardingAnswers::toggleExtra(const QString &extra) { toggle(extras, extra); }
void OnboardingAnswers::toggleStock(const QString &product) { toggle(stock, product); }

void OnboardingAnswers::toggleDay(int day) {
    if (!days.removeOne(day))
        days.append(day);
}

double OnboardingAnswers::maxDistanceKm() const { return sport == roadCycling ? 200 : 42; }

int OnboardingAnswers::startScore(const QMap<QString, QList<double>> &learned) const {
    // Only the number of days counts here, not which ones; a missing goal is passed on as an empty
    // string.
    return realismScore(static_cast<int>(days.size()), goal.value_or(QString()), distanceKm, learned);
}

std::optional<double> parseDistanceInput(const QString &text) {
    bool ok = false;
    // "7,5" becomes "7.5" and reads as 7.5, but "1.234,5" becomes "1.234.5" and is rejected.
    // Negative numbers pass, so the caller has to limit the range.
    const double km = text.trimmed().replace(u',', u'.').toDouble(&ok);
    // "inf" and "nan" read as numbers but are no distance.
    if (!ok || !std::isfinite(km))
        return std::nullopt;
    return km;
}

void writeAnswers(AppState &state, const OnboardingAnswers &a) {
    // A blank name keeps the one already in the state; the goal time below is treated alike.
    if (const QString name = a.name.trimmed(); !name.isEmpty())
        state.userName.set(name);
    state.trainingDays.set(makeShared<QList<int>>(a.days));
    state.supplementStock.set(makeShared<QStringList>(a.stock));
    if (a.sport)
        state.userSport.set(*a.sport);
    state.userExtraSports.set(makeShared<QStringList>(a.extras));
    state.userLongestRun.set(a.distanceKm);
    // Unlike the name, weight and maximum heart rate are written even when absent, so an empty
    // field clears an earlier value.
    state.userWeightKg.set(wholeNumber(a.weight));
    state.userHrMax.set(wholeNumber(a.hrMax));
    if (const QString goalTime = a.goalTime.trimmed(); !goalTime.isEmpty())
        state.userGoalTime.set(goalTime);
    // The score is stored only together with a goal; without one, both keep their former values.
    if (a.goal) {
        state.userGoal.set(*a.goal);
        state.userScore.set(a.startScore(*state.learnedScoreFactors.get()));
    }
    if (a.gender)
        state.userGender.set(*a.gender);
    // A question left unanswered counts as no consent.
    state.syncConsent.set(a.historyConsent.value_or(false));
    if (a.brand)
        state.deviceBrand.set(*a.brand);
    state.improveConsent.set(a.shareUsage);
}

} // namespace tw::ui
