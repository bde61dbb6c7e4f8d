#pragma once

#include "core/observable.h"
#include "core/records/planned_day.h"
#include "training/planner.h"
#include "ui/screens/dashboard/dashboard_actions.h"
#include "ui/widgets/screen_page.h"

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tw::ui {

struct AppContext;
class CardGroup;
class ImportProgressBar;
class LiveCard;

// "Start": the day at a glance — recovery, goal score, next workout, week, weather and gear.
class DashboardScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit DashboardScreen(AppContext &context, QWidget *parent = nullptr);

    CardGroup *cardGroup() const { return group_; }
    DashboardActions &actions() { return actions_; }

private:
    struct Plan {
        Week week;
        PlannedDay next;
        int today;
    };
    Plan plan() const;

    // Built once; later changes replace only the cards that show what changed,
    // so the gauges and the scroll position stay where they are.
    void build();
    QWidget *buildHeader();
    QWidget *buildMiddle(const Plan &p);
    QWidget *buildWeek(const Plan &p);
    void replace(QWidget *&slot, QWidget *fresh);
    void refreshPlan();
    void updateSyncLine();
    void select(std::optional<PlannedDay> day);

    AppContext &context_;
    DashboardActions actions_;
    std::optional<PlannedDay> selectedDay_;
    QVBoxLayout *column_ = nullptr;
    QWidget *header_ = nullptr;
    QWidget *report_ = nullptr;
    CardGroup *group_ = nullptr;
    QWidget *middle_ = nullptr;
    QWidget *week_ = nullptr;
    QWidget *weather_ = nullptr;
    LiveCard *maintenance_ = nullptr;
    QLabel *syncLine_ = nullptr;
    ImportProgressBar *importBar_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
