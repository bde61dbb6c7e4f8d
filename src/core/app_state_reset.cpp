#include "core/app_state.h"

#include "core/store.h"
#include "core/tester_id.h"

namespace tw {

namespace {

template <typename... Values>
void takeValues(AppState &to, const AppState &from, Observable<Values> AppState::*...items) {
    (((to.*items).set((from.*items).get())), ...);
}

} // namespace

QCoro::Task<> AppState::resetToFirstStart() {
    takeFirstStartValues();
    co_await store_.wipe();
    // A new installation gets a new tester id.
    keepTesterId(newTesterId());
}

void AppState::takeFirstStartValues() {
    // The values a first start begins with, whatever this run has seen.
    const AppState fresh(store_, clock_, defaults_);
    // Through the listeners, so every screen follows; the wipe that follows removes what they
    // write. The token goes first: no change after it can reach the account.
    takeValues(*this, fresh, &AppState::authToken, &AppState::themeModeNotifier, &AppState::userName, &AppState::userSport,
               &AppState::duathlonSecond, &AppState::userExtraSports, &AppState::userLongestRun,
               &AppState::userGoal, &AppState::userGender, &AppState::userWeightKg, &AppState::userHrMax,
               &AppState::userGoalTime, &AppState::userFtp, &AppState::syncConsent, &AppState::userScore,
               &AppState::onboardingDone, &AppState::trainingDays, &AppState::supplementStock,
               &AppState::demoProfile, &AppState::weatherCity, &AppState::weatherEnabled,
               &AppState::quipsEnabled, &AppState::notificationsEnabled, &AppState::garminDbPath,
               &AppState::mapTilesEnabled, &AppState::deviceBrand, &AppState::improveConsent,
               &AppState::serverUrl, &AppState::manualActivities, &AppState::accountEmail,
               &AppState::authSkipped, &AppState::profilePushPending, &AppState::planOverrides);
    // The athlete's own records kept elsewhere in the store, and those the account brought.
    takeValues(*this, fresh, &AppState::userGear, &AppState::polarActivities, &AppState::stravaConnected,
               &AppState::polarConnected);
    call(hooks.publishActivities);
}

} // namespace tw
