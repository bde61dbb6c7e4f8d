/*
 * Saves each persisted setting to the store as soon as it changes. An overload of `stored` turns
 * the value into JSON, and `persist` attaches a listener that writes it under a fixed key. Some
 * changes also call a hook, to import again or to schedule a profile push. restoreState() reads
 * the same keys back, so keys and stored forms have to match on both sides.
 */
#include "core/app_state.h"

#include "core/clock.h"
#include "core/store.h"

#include <algorithm>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

// The stored form of each kind of item; null removes the key.
Json stored(bool value) { return value; }
Json stored(const QString &value) { return toStd(value); }
Json stored(const OptString &value) { return value ? stored(*value) : Json(); }
Json stored(const OptInt &value) { return value ? Json(*value) : Json(); }
Json stored(const OptReal &value) { return value ? Json(*value) : Json(); }
// Saved by name, which themeModeFromName() looks up again; a name it doesn't know comes back as
// light.
Json stored(ThemeModeSetting value) { return toStd(themeModeName(value)); }
Json stored(DemoProfile value) { return toStd(demoProfileName(value)); }

Json stored(const StringSet &value) {
    Json list = Json::array();
    for (const QString &item : *value)
        list.push_back(toStd(item));
    return list;
}

// Sorts a copy, so the shared list keeps its order: 7, 2, 4 is stored as 2, 4, 7.
Json stored(const IntSet &value) {
    QList<int> sorted = *value;
    std::sort(sorted.begin(), sorted.end());
    return Json(std::vector<int>(sorted.cbegin(), sorted.cend()));
}

// One string holding JSON text, not a nested array: restoreManualActivities() fetches it with
// getString() and parses it.
Json stored(const ActivityList &value) { return dumpCompact(activitiesToJson(*value)); }

} // namespace

template <typename T, typename Write>
void AppState::persist(Observable<T> &item, Write write) {
    // The listener captures `this`, so the object must stay at its address while the subscription
    // lives.
    subscriptions_.push_back(item.listen(std::move(write)));
}

void AppState::persistOnChange() {
    // Makes the writer for one key. The inner lambda is generic, so the item's value type picks
    // the `stored` overload, and it owns the key because it outlives this call.
    const auto into = [this](QString key) {
        return [this, key = std::move(key)](const auto &value) { store_.set(key, stored(value)); };
    };

    persist(themeModeNotifier, into(u"themeMode"_s));
    persist(userName, into(u"userName"_s));
    persist(userSport, into(u"userSport"_s));
    persist(duathlonSecond, into(u"duathlonSecond"_s));
    persist(userExtraSports, into(u"userExtraSports"_s));
    persist(userLongestRun, into(u"userLongestRun"_s));
    persist(userGoal, into(u"userGoal"_s));
    persist(userGender, into(u"userGender"_s));
    persist(userWeightKg, into(u"userWeightKg"_s));
    persist(userHrMax, into(u"userHrMax"_s));
    persist(userGoalTime, into(u"userGoalTime"_s));
    persist(userFtp, into(u"userFtp"_s));
    // The watch folder joins or leaves the scanned folders.
    persist(syncConsent, [this, write = into(u"syncConsent"_s)](bool value) {
        // Written first, so the store already holds the new consent when the hook runs.
        write(value);
        call(hooks.initGpxImport);
    });
    persist(userScore, into(u"userScore"_s));
    persist(onboardingDone, into(u"onboardingDone"_s));
    persist(trainingDays, into(u"trainingDays"_s));
    persist(supplementStock, into(u"supplementStock"_s));
    persist(demoProfile, into(u"demoProfile"_s));
    persist(weatherCity, into(u"weatherCity"_s));
    persist(weatherEnabled, into(u"weatherEnabled"_s));
    persist(mapTilesEnabled, into(u"mapTilesEnabled"_s));
    persist(quipsEnabled, into(u"quipsEnabled"_s));
    persist(notificationsEnabled, into(u"notificationsEnabled"_s));
    // Activities and sleep are read from below this folder.
    persist(garminDbPath, [this, write = into(u"garminDbPath"_s)](const QString &value) {
        write(value);
        call(hooks.initGpxImport);
        call(hooks.loadLatestSleep);
    });
    persist(deviceBrand, into(u"deviceBrand"_s));
    persist(improveConsent, into(u"improveConsent"_s));
    persist(serverUrl, into(u"serverUrl"_s));
    // The token is a secret: the credential store keeps it, not this file.
    persist(accountEmail, into(u"accountEmail"_s));
    persist(authSkipped, into(u"authSkipped"_s));
    persist(profilePushPending, into(u"profilePushPending"_s));

    // Attached after the writers, so the store already holds a change when the push is scheduled.
    const auto syncProfile = [this](auto &item) {
        persist(item, [this](const auto &) { call(hooks.schedulePushProfileSync); });
    };
    // Only the items listed here schedule a push; weight, maximum heart rate, goal time and FTP
    // are just stored.
    syncProfile(userName);
    syncProfile(userSport);
    syncProfile(userGoal);
    syncProfile(userScore);
    syncProfile(userLongestRun);
    syncProfile(userGender);
    syncProfile(trainingDays);
    syncProfile(userExtraSports);
    syncProfile(supplementStock);
    syncProfile(deviceBrand);
    syncProfile(onboardingDone);
    syncProfile(duathlonSecond);

    persist(manualActivities, into(u"manualActivities"_s));
    // Needs its own writer because one change fills two keys. restoreOverrides() drops the
    // overrides unless the stored week equals the current one, so those saved in week 30 are
    // ignored in week 31.
    persist(planOverrides, [this](const OverrideMap &overrides) {
        // The week first: overrides are only restored beside the week they were made in.
        store_.set(u"overridesWeek"_s, currentWeekNumber(clock_.now()));
        store_.set(u"planOverrides"_s, dumpCompact(overridesToJson(*overrides)));
    });
}

} // namespace tw
