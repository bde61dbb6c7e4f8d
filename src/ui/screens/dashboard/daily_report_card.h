#pragma once

#include "core/observable.h"
#include "core/records/planned_day.h"
#include "ui/widgets/live_card.h"

#include <vector>

namespace tw {
struct DemoData;
struct SleepInfo;
struct WeatherInfo;
} // namespace tw

namespace tw::ui {

struct AppContext;

// What the daily report is written from.
struct DailyReportInputs {
    bool demo = false;
    const DemoData *persona = nullptr;
    PlannedDay next;
    int today = 1;
    const SleepInfo *sleep = nullptr;     // null: no record
    const WeatherInfo *weather = nullptr; // null: no record
    bool watchConnected = false;
};

// The report in prose: sleep, recovery (demo), plan and weather sentences.
QString dailyReportText(const DailyReportInputs &inputs);

// "Dein Tagesbericht": the day in a few sentences; follows sleep and weather.
class DailyReportCard : public LiveCard {
    Q_OBJECT
public:
    DailyReportCard(AppContext &context, PlannedDay next, int today, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    AppContext &context_;
    PlannedDay next_;
    int today_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
