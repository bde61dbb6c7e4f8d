/*
 * Maps a destination's id to a newly built screen. The screens get only the shared context and no
 * parent, so the caller takes over the widget.
 */
#include "ui/screens/screen_factory.h"

#include "ui/app_context.h"
#include "ui/screens/activities/activities_screen.h"
#include "ui/screens/activities/compare_screen.h"
#include "ui/screens/dashboard/dashboard_screen.h"
#include "ui/screens/gear/gear_screen.h"
#include "ui/screens/plan/plan_screen.h"
#include "ui/screens/plan/racepacing_screen.h"
#include "ui/screens/routes/routes_screen.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/shell/more_screen.h"

namespace tw::ui {

QWidget *createScreen(ScreenId id, AppContext &context) {
    switch (id) {
    case ScreenId::more:
        return new MoreScreen(context);
    case ScreenId::dashboard:
        return new DashboardScreen(context);
    case ScreenId::routes:
        return new RoutesScreen(context);
    case ScreenId::activities:
        return new ActivitiesScreen(context);
    case ScreenId::compare:
        return new CompareScreen(context);
    case ScreenId::plan:
        return new PlanScreen(context);
    case ScreenId::racepacing:
        return new RacepacingScreen(context);
    case ScreenId::gear:
        return new GearScreen(context);
    case ScreenId::settings:
        return new SettingsScreen(context);
    }
    // The switch has no default, so compilers can warn when a new ScreenId lacks a case. Reaching
    // this point is undefined behaviour: an id must be one of the listed values, not a number cast
    // from elsewhere. The return merely satisfies compilers that want one.
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace tw::ui
