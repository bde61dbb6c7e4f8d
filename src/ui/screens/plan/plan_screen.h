#pragma once

#include "core/observable.h"
#include "ui/widgets/screen_page.h"

#include <QList>

class QLabel;

namespace tw::ui {

struct AppContext;
class DayToggle;

// The training week: the athlete picks the days, the planner fills them.
class PlanScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit PlanScreen(AppContext &context, QWidget *parent = nullptr);

    DayToggle *toggle(int weekday) const { return toggles_.value(weekday - 1); }

private:
    void toggleDay(int weekday);
    void refresh();
    QWidget *buildWeek() const;

    AppContext &context_;
    QList<DayToggle *> toggles_;
    QLabel *note_;
    QWidget *weekCard_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

// The note under the day toggles for n training days.
QString planNote(int trainingDays);

} // namespace tw::ui
