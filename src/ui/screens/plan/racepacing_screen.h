#pragma once

#include "core/observable.h"
#include "ui/widgets/screen_page.h"

#include <vector>

namespace tw::ui {

struct AppContext;

// A race-day plan (time scenarios, pacing rules, fuelling): from the athlete's bests once a real
// profile has a goal race they can predict, until then the demo persona's fixed example.
class RacepacingScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit RacepacingScreen(AppContext &context, QWidget *parent = nullptr);

private:
    void rebuild();

    AppContext &context_;
    QWidget *content_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
