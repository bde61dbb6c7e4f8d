#pragma once

#include "core/observable.h"
#include "core/records/planned_day.h"
#include "ui/widgets/live_card.h"

#include <functional>
#include <vector>

namespace tw::ui {

struct AppContext;
class DashboardActions;

// "Nächstes Training": the next workout with fuel advice and the three day actions.
class WorkoutCard : public LiveCard {
    Q_OBJECT
public:
    WorkoutCard(AppContext &context, DashboardActions &actions, PlannedDay next, int today,
                QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    AppContext &context_;
    DashboardActions &actions_;
    PlannedDay next_;
    int today_;
    std::vector<Subscription> subscriptions_;
};

// "Ausgewählt · …": the day tapped in the week, with its volume and fuel advice.
class DayDetailCard : public LiveCard {
    Q_OBJECT
public:
    DayDetailCard(AppContext &context, DashboardActions &actions, PlannedDay day, int today,
                  std::function<void()> close, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    AppContext &context_;
    DashboardActions &actions_;
    PlannedDay day_;
    int today_;
    std::function<void()> close_;
};

} // namespace tw::ui
