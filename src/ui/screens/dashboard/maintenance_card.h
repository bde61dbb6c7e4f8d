#pragma once

#include "core/records/gear_item.h"
#include "core/observable.h"
#include "core/records/imported_activity.h"
#include "ui/widgets/live_card.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace tw::ui {

struct AppContext;

// "Kette ölen — in 40 km" for every wear point that has reached 80 % of its interval.
QStringList gearReminderLines(const QList<GearItem> &gear, const QList<ImportedActivity> &activities);

// Gear that needs care: the persona's to-dos in demo mode, else the athlete's wear points.
class MaintenanceCard : public LiveCard {
    Q_OBJECT
public:
    MaintenanceCard(AppContext &context, std::function<void()> changed, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    void fillDemo(QVBoxLayout *content);
    void fillGear(QVBoxLayout *content);

    AppContext &context_;
    std::function<void()> changed_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
