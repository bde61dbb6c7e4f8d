#pragma once

#include "core/demo/demo_data.h"
#include "core/observable.h"
#include "core/records/gear_item.h"
#include "core/records/import_progress.h"
#include "core/records/imported_activity.h"
#include "core/records/imported_route.h"
#include "core/records/online_records.h"
#include "core/records/planned_day.h"
#include "core/records/skipped_file.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace tw {

class Clock;
class Store;

enum class ThemeModeSetting { system, light, dark };

QString themeModeName(ThemeModeSetting mode);

using OptString = std::optional<QString>;
using OptInt = std::optional<int>;
using OptReal = std::optional<double>;
using ActivityList = Shared<QList<ImportedActivity>>;
using StringSet = Shared<QStringList>; // insertion-ordered, no duplicates
using IntSet = Shared<QList<int>>;     // insertion-ordered, no duplicates
using OverrideMap = Shared<QMap<int, PlannedDay>>;

// Defaults that depend on the platform or on the build.
struct AppStateDefaults {
    QString garminDbPath;
    QString serverUrl;
    // Testers and tests point the app at another account server; wins over a stored address.
    std::optional<QString> serverUrlOverride = std::nullopt;
};

// Calls into services that later modules provide. An unset hook does nothing.
struct AppHooks {
    std::function<void()> publishActivities;
    std::function<void()> restoreGear;
    std::function<void()> refreshAccountStatus;
    std::function<void()> initGpxImport;
    std::function<void()> loadLatestSleep;
    std::function<void()> schedulePushProfileSync;
};

// Every application-wide state item. One instance per running application.
class AppState {
public:
    AppState(Store &store, const Clock &clock, AppStateDefaults defaults);
    AppState(const AppState &) = delete;
    AppState &operator=(const AppState &) = delete;

    // Once at start, after Store::init and before anything listens.
    void restoreState();
    // Once, right after restoreState: writes every change of a persisted item.
    void persistOnChange();
    // The account server's address alone, as restoreState sets it; the account token is
    // looked up for this address before the rest is restored.
    void restoreServerUrl();

    // "Alle Daten löschen": every persisted item back to its first-start value, the store
    // emptied and its files removed. The caller ends the account session first, so that
    // nothing of this reaches the server.
    QCoro::Task<> resetToFirstStart();

    Store &store() { return store_; }
    const Clock &clock() const { return clock_; }

    AppHooks hooks;

    Observable<ThemeModeSetting> themeModeNotifier{ThemeModeSetting::light};
    Observable<OptString> userName;
    Observable<OptString> userSport;
    Observable<QString> duathlonSecond{QStringLiteral("Rad")};
    Observable<StringSet> userExtraSports{makeShared<QStringList>()};
    Observable<OptReal> userLongestRun;
    Observable<OptString> userGoal;
    Observable<OptString> userGender;
    Observable<OptInt> userWeightKg;
    Observable<OptInt> userHrMax;
    Observable<OptString> userGoalTime;
    Observable<OptInt> userFtp;
    Observable<bool> syncConsent{false};
    Observable<OptInt> userScore;
    Observable<bool> onboardingDone{false};
    Observable<IntSet> trainingDays;
    Observable<StringSet> supplementStock;
    Observable<DemoProfile> demoProfile{DemoProfile::ilvana};
    Observable<QString> weatherCity;
    Observable<bool> weatherEnabled{true};
    Observable<bool> quipsEnabled{true};
    Observable<bool> notificationsEnabled{true};
    Observable<QString> garminDbPath;
    Observable<bool> mapTilesEnabled{true};
    Observable<OptString> deviceBrand;
    Observable<bool> improveConsent{false};
    Observable<OptString> testerId;
    Observable<QString> serverUrl;
    Observable<ActivityList> manualActivities{makeShared<QList<ImportedActivity>>()};
    Observable<OptString> authToken;
    Observable<OptString> accountEmail;
    Observable<bool> authSkipped{false};
    // A profile change the account server has not confirmed yet.
    Observable<bool> profilePushPending{false};
    Observable<OverrideMap> planOverrides{makeShared<QMap<int, PlannedDay>>()};

    // Derived or fetched at run time; never restored here.
    Observable<ActivityList> importedActivities{makeShared<QList<ImportedActivity>>()};
    Observable<ActivityList> scannedActivities{makeShared<QList<ImportedActivity>>()}; // last folder scan
    Observable<ActivityList> polarActivities{makeShared<QList<ImportedActivity>>()};
    Observable<Shared<QList<ImportedRoute>>> importedRoutes{makeShared<QList<ImportedRoute>>()};
    Observable<Shared<ImportProgress>> importProgress; // null = no long import running
    Observable<Shared<QList<SkippedFile>>> skippedFiles{makeShared<QList<SkippedFile>>()}; // last folder scan
    Observable<Shared<WeatherInfo>> weatherInfo;     // null = absent
    Observable<bool> weatherUnavailable{false};      // the lookup failed with nothing to show; not stored
    Observable<Shared<SleepInfo>> sleepInfo;         // null = absent
    Observable<Shared<UpdateInfo>> availableUpdate;  // null = absent
    Observable<bool> stravaConnected{false};
    Observable<bool> polarConnected{false};
    Observable<Shared<QMap<QString, QList<double>>>> learnedScoreFactors{
        makeShared<QMap<QString, QList<double>>>()};
    Observable<int> learningVersion{0};
    Observable<Shared<QList<GearItem>>> userGear{makeShared<QList<GearItem>>()};

private:
    void keepTesterId(const QString &id);
    void takeFirstStartValues();
    void restoreOverrides();
    void restoreManualActivities();
    template <typename T, typename Write>
    void persist(Observable<T> &item, Write write);
    void call(const std::function<void()> &hook) const {
        if (hook)
            hook();
    }

    Store &store_;
    const Clock &clock_;
    const AppStateDefaults defaults_;
    std::vector<Subscription> subscriptions_;
};

// Returns the current goal text for one stored by earlier versions.
QString migrateGoal(const QString &text);

// Insertion-ordered de-duplication: the first occurrence wins.
QStringList uniqueInOrder(const QStringList &items);
QList<int> uniqueInOrder(const QList<int> &items);

// A real profile exists (userSport is present); otherwise the app shows a demo persona.
bool isRealUser(const AppState &state);

// Back to the default persona, its training days and no day overrides.
void switchProfile(AppState &state);

} // namespace tw
