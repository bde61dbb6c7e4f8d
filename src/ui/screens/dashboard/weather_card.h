#pragma once

#include "core/observable.h"
#include "core/records/planned_day.h"
#include "ui/widgets/live_card.h"

#include <utility>
#include <vector>

namespace tw::ui {

struct AppContext;

// "Wetter · …": live conditions at the athlete's place and what to wear for the next workout.
class WeatherCard : public LiveCard {
    Q_OBJECT
public:
    WeatherCard(AppContext &context, PlannedDay next, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    std::pair<QString, QString> absence() const;

    AppContext &context_;
    PlannedDay next_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
