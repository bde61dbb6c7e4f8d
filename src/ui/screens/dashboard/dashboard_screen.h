#pragma once

#include "core/observable.h"
#include "core/records/planned_day.h"
#include "ui/screens/dashboard/dashboard_actions.h"
#include "ui/widgets/screen_page.h"

#include <optional>
#include <vector>

class QLabel;

namespace tw::ui {

struct AppContext;
class CardGroup;

// "Start": the day at a glance — recovery, goal score, next workout, week, weather and gear.
class DashboardScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit DashboardScreen(AppContext &context, QWidget *parent = nullptr);

    CardGroup *cardGroup() const { return group_; }
    DashboardActions &actions() { return actions_; }

private:
    void rebuild();
    QWidget *buildHeader();
    void updateSyncLine();
    void select(std::optional<PlannedDay> day);

    AppContext &context_;
    DashboardActions actions_;
    std::optional<PlannedDay> selectedDay_;
    QWidget *content_ = nullptr;
    CardGroup *group_ = nullptr;
    QLabel *syncLine_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
