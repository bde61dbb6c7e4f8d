/*
 * Holds the rules for the onboarding answers and copies them into the app state at the end.
 * Changing the sport clears answers that no longer fit, and the typed figures stay as text until
 * they are parsed. refusedFigure and writeAnswers use the same parsers, so a figure that was
 * refused is not stored as a value either.
 */
#include "ui/screens/onboarding/onboarding_answers.h"

#include "core/app_state.h"
#include "core/whole_number.h"
#include "training/goal_catalogue.h"
#include "training/realism_score.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

const QString roadCycling = u"Rennrad"_s;

// removeOne reports whether it found the item, so a single call both tests and removes.
void toggle(QStringList &set, const QString &item) {
    if (!set.removeOne(item))
        set.append(item);
}

std::optional<int> plausibleHrMax(const QString &text) {
    const std::optional<int> bpm = parseWholeNumber(text);
    return bpm && hrMaxRange.holds(*bpm) ? bpm : std::nullopt;
}

} // namespace

// Extras and goal survive if the new sport still offers them. The distance does not: it goes back
// to 60 or 10 even when the same sport is chosen again.
void OnboardingAnswers::chooseSport(const QString &chosen, const QString &duathlonSecond) {
    sport = chosen;
    const QStringList offered = extraSportsFor(chosen, duathlonSecond);
    extras.removeIf([&](const QString &extra) { return !offered.contains(extra); });
    if (goal && !goalsForSport(chosen, duathlonSecond).contains(*goal))
        goal.reset();
    distanceKm = chosen == roadCycling ? 60 : 10;
}

// Drops all extras, not just those no longer offered as chooseSport does; the goal stays if it
// suits the new pairing.
void OnboardingAnswers::secondChanged(const QString &duathlonSecond) {
    extras.clear();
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

// Names only the first refused figure, in the order weight, heart rate, goal time. Blank fields
// pass, since these answers are optional.
std::optional<QString> OnboardingAnswers::refusedFigure() const {
    if (!weight.trimmed().isEmpty() && !parseWeightKg(weight))
        return u"Gewicht: bitte in Kilogramm von %1 bis %2, z. B. 72 oder 72,5."_s.arg(weightRange.min).arg(weightRange.max);
    if (!hrMax.trimmed().isEmpty() && !plausibleHrMax(hrMax))
        return u"HFmax: bitte eine ganze Zahl von %1 bis %2 Schlägen pro Minute."_s.arg(hrMaxRange.min).arg(hrMaxRange.max);
    if (!goalTime.trimmed().isEmpty() && !isGoalTime(goalTime))
        return u"Zielzeit: bitte als Stunden und Minuten, z. B. 3:30 oder 0:45:30."_s;
    return std::nullopt;
}

int OnboardingAnswers::startScore(const QMap<QString, QList<double>> &learned) const {
    return realismScore(static_cast<int>(days.size()), goal.value_or(QString()), distanceKm, learned);
}

std::optional<double> parseDistanceInput(const QString &text) {
    bool ok = false;
    // "72,5" becomes 72.5, while "1.000,5" turns into "1.000.5" and is refused.
    const double km = text.trimmed().replace(u',', u'.').toDouble(&ok);
    // "inf" and "nan" read as numbers but are no distance.
    if (!ok || !std::isfinite(km))
        return std::nullopt;
    return km;
}

std::optional<int> parseWeightKg(const QString &text) {
    const std::optional<double> kg = parseDistanceInput(text);
    // The bounds are widened by half a kilogram to match the rounding below: min - 0.5 rounds up
    // to min, but max + 0.5 would round to max + 1 and is therefore left out. "72,5" is stored as
    // 73.
    if (!kg || !(*kg >= weightRange.min - 0.5 && *kg < weightRange.max + 0.5))
        return std::nullopt;
    return static_cast<int>(std::lround(*kg));
}

bool isGoalTime(const QString &text) {
    // The anchors make the whole text count: "3:30" and "0:45:30" match, "3:75" and "90" do not.
    static const QRegularExpression time(u"^\\d{1,2}:[0-5]\\d(:[0-5]\\d)?$"_s);
    return time.match(text.trimmed()).hasMatch();
}

// Name, sport, goal, goal time, gender and brand are written only when given, so blanks leave the
// earlier value. Weight and maximum heart rate are set regardless, so a blank field clears them.
void writeAnswers(AppState &state, const OnboardingAnswers &a) {
    if (const QString name = a.name.trimmed(); !name.isEmpty())
        state.userName.set(name);
    state.trainingDays.set(makeShared<QList<int>>(a.days));
    state.supplementStock.set(makeShared<QStringList>(a.stock));
    if (a.sport)
        state.userSport.set(*a.sport);
    state.userExtraSports.set(makeShared<QStringList>(a.extras));
    state.userLongestRun.set(a.distanceKm);
    state.userWeightKg.set(parseWeightKg(a.weight));
    state.userHrMax.set(plausibleHrMax(a.hrMax));
    if (const QString goalTime = a.goalTime.trimmed(); isGoalTime(goalTime))
        state.userGoalTime.set(goalTime);
    if (a.goal) {
        state.userGoal.set(*a.goal);
        // The score is written only together with a goal, computed from the same answers.
        state.userScore.set(a.startScore(*state.learnedScoreFactors.get()));
    }
    if (a.gender)
        state.userGender.set(*a.gender);
    // An unanswered question counts as no consent.
    state.syncConsent.set(a.historyConsent.value_or(false));
    if (a.brand)
        state.deviceBrand.set(*a.brand);
    state.improveConsent.set(a.shareUsage);
}

} // namespace tw::ui
