#pragma once

#include "core/observable.h"
#include "ui/widgets/screen_page.h"

namespace tw::ui {

struct AppContext;

// A race-day plan (time scenarios, pacing rules, fuelling) — a fixed example
// taken from the demo persona's goal race.
class RacepacingScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit RacepacingScreen(AppContext &context, QWidget *parent = nullptr);

private:
    void rebuild();

    AppContext &context_;
    QWidget *content_ = nullptr;
    Subscription persona_;
};

} // namespace tw::ui
