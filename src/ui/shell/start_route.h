#pragma once

namespace tw {
class AppState;
}

namespace tw::ui {

enum class StartRoute { auth, onboarding, shell };

// Where the start screen leads: login when an account server is set and the
// athlete neither signed in nor chose to go on without; else the main window
// once onboarding is done; else onboarding.
StartRoute routeAfterSplash(const AppState &state);

} // namespace tw::ui
