#pragma once

#include "core/observable.h"
#include "ui/widgets/live_card.h"

#include <vector>

namespace tw::ui {

struct AppContext;

// "Erholung": the persona's recovery in demo mode, else recovery from the last night's sleep.
class RecoveryCard : public LiveCard {
    Q_OBJECT
public:
    explicit RecoveryCard(AppContext &context, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    AppContext &context_;
    std::vector<Subscription> subscriptions_;
};

// "Ziel · …": the goal score in its band with the trend.
class ScoreCard : public LiveCard {
    Q_OBJECT
public:
    explicit ScoreCard(AppContext &context, QWidget *parent = nullptr);

protected:
    void fill(QVBoxLayout *content) override;

private:
    AppContext &context_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
