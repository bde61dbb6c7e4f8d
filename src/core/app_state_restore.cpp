#include "core/app_state.h"

#include "core/clock.h"
#include "core/store.h"
#include "core/tester_id.h"

#include <limits>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

// A stored int outside the item's range is a value of the wrong kind.
OptInt narrowed(std::optional<qint64> value) {
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

QList<int> narrowed(const QList<qint64> &values) {
    QList<int> result;
    for (const qint64 value : values) {
        if (const OptInt day = narrowed(value))
            result.append(*day);
    }
    return result;
}

ThemeModeSetting themeModeFromName(const QString &name) {
    for (const auto mode : {ThemeModeSetting::system, ThemeModeSetting::light, ThemeModeSetting::dark}) {
        if (themeModeName(mode) == name)
            return mode;
    }
    return ThemeModeSetting::light;
}

// A plan needs days: an empty or missing list keeps the initial set.
void restoreDays(Observable<Shared<QList<int>>> &item, const QList<int> &stored) {
    if (!stored.isEmpty())
        item.set(makeShared<QList<int>>(uniqueInOrder(stored)));
}

// A list the athlete may leave empty (nothing at home, no second sport) is restored as stored,
// values of the wrong kind left out; only a missing one keeps the initial set.
void restoreChosenSet(Observable<StringSet> &item, const Store &stored, const QString &key) {
    if (stored.holdsList(key))
        item.set(makeShared<QStringList>(uniqueInOrder(stored.getStringList(key))));
}

// An empty text would be no better than the initial value (no city, no server address).
void restoreNonEmpty(Observable<QString> &item, const OptString &stored) {
    if (stored && !stored->isEmpty())
        item.set(*stored);
}

} // namespace

void AppState::restoreState() {
    const Store &stored = store_;

    if (const OptString theme = stored.getString(u"themeMode"_s))
        themeModeNotifier.set(themeModeFromName(*theme));
    userName.set(stored.getString(u"userName"_s));
    userSport.set(stored.getString(u"userSport"_s));
    duathlonSecond.set(stored.getString(u"duathlonSecond"_s).value_or(u"Rad"_s));
    restoreChosenSet(userExtraSports, stored, u"userExtraSports"_s);
    userLongestRun.set(stored.getReal(u"userLongestRun"_s));
    const OptString goal = stored.getString(u"userGoal"_s);
    userGoal.set(goal ? OptString(migrateGoal(*goal)) : std::nullopt);
    userGender.set(stored.getString(u"userGender"_s));
    userWeightKg.set(narrowed(stored.getInt(u"userWeightKg"_s)));
    userHrMax.set(narrowed(stored.getInt(u"userHrMax"_s)));
    userGoalTime.set(stored.getString(u"userGoalTime"_s));
    userFtp.set(narrowed(stored.getInt(u"userFtp"_s)));
    syncConsent.set(stored.getBool(u"syncConsent"_s).value_or(false));
    userScore.set(narrowed(stored.getInt(u"userScore"_s)));
    onboardingDone.set(stored.getBool(u"onboardingDone"_s).value_or(false));
    restoreDays(trainingDays, narrowed(stored.getIntList(u"trainingDays"_s)));
    restoreChosenSet(supplementStock, stored, u"supplementStock"_s);
    if (stored.getString(u"demoProfile"_s) == u"joris"_s)
        demoProfile.set(DemoProfile::joris);
    restoreNonEmpty(weatherCity, stored.getString(u"weatherCity"_s));
    weatherEnabled.set(stored.getBool(u"weatherEnabled"_s).value_or(true));
    quipsEnabled.set(stored.getBool(u"quipsEnabled"_s).value_or(true));
    notificationsEnabled.set(stored.getBool(u"notificationsEnabled"_s).value_or(true));
    restoreNonEmpty(garminDbPath, stored.getString(u"garminDbPath"_s));
    mapTilesEnabled.set(stored.getBool(u"mapTilesEnabled"_s).value_or(true));
    deviceBrand.set(stored.getString(u"deviceBrand"_s));
    improveConsent.set(stored.getBool(u"improveConsent"_s).value_or(false));

    const OptString storedId = stored.getString(u"testerId"_s);
    keepTesterId(storedId ? *storedId : newTesterId());

    restoreServerUrl();
    restoreManualActivities();
    call(hooks.restoreGear);
    // A token from the credential store is already set; one still in the file (written
    // by an older version) wins and is moved out of it at start.
    if (auto legacy = stored.getString(u"authToken"_s))
        authToken.set(std::move(legacy));
    // An address without its token would have the settings say "Angemeldet" while logged out.
    if (authToken()) {
        accountEmail.set(stored.getString(u"accountEmail"_s));
        profilePushPending.set(stored.getBool(u"profilePushPending"_s).value_or(false));
    } else if (stored.getString(u"accountEmail"_s)) {
        store_.set(u"accountEmail"_s, nullptr);
    }
    authSkipped.set(stored.getBool(u"authSkipped"_s).value_or(false));
    call(hooks.refreshAccountStatus);
    restoreOverrides();
}

void AppState::keepTesterId(const QString &id) {
    testerId.set(id);
    // Written on every start, so the store holds the id from the very first run on.
    store_.set(u"testerId"_s, toStd(id));
}

void AppState::restoreServerUrl() {
    if (defaults_.serverUrlOverride) {
        serverUrl.set(*defaults_.serverUrlOverride);
        return;
    }
    const OptString stored = store_.getString(u"serverUrl"_s);
    serverUrl.set(stored && !stored->isEmpty() ? *stored : defaults_.serverUrl);
}

void AppState::restoreManualActivities() {
    const OptString text = store_.getString(u"manualActivities"_s);
    if (!text)
        return;
    auto activities = activitiesFromJson(parseJson(toStd(*text)));
    if (!activities)
        return;
    manualActivities.set(makeShared<QList<ImportedActivity>>(std::move(*activities)));
    call(hooks.publishActivities);
}

void AppState::restoreOverrides() {
    // Overrides belong to the week they were made in; a new week starts from the generated plan.
    const auto week = store_.getInt(u"overridesWeek"_s);
    const OptString text = store_.getString(u"planOverrides"_s);
    if (!week || *week != currentWeekNumber(clock_.now()) || !text)
        return;
    if (auto overrides = overridesFromJson(parseJson(toStd(*text))))
        planOverrides.set(makeShared<QMap<int, PlannedDay>>(std::move(*overrides)));
}

} // namespace tw
