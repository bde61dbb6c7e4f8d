/*
 * Picks the screen after the splash from the state without changing it; the login test comes first
 * and so outranks finished onboarding.
 */
#include "ui/shell/start_route.h"

#include "core/app_state.h"

namespace tw::ui {

StartRoute routeAfterSplash(const AppState &state) {
    const bool loginNeeded =
        !state.serverUrl.get().isEmpty() && !state.authToken.get().has_value() && !state.authSkipped.get();
    if (loginNeeded)
        return StartRoute::auth;
    return state.onboardingDone.get() ? StartRoute::shell : StartRoute::onboarding;
}

} // namespace tw::ui
