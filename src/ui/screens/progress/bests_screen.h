#pragma once

#include "core/observable.h"
#include "ui/screens/progress/progress_sources.h"
#include "ui/widgets/screen_page.h"

namespace tw::ui {

struct AppContext;

// "Bestleistungen": the fastest time for each run distance, the strongest power for each
// window on the bike, and finishing times predicted from the runs. A tap on a best opens
// the activity that holds it.
class BestsScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit BestsScreen(AppContext &context, QWidget *parent = nullptr);

private:
    void rebuild();
    QWidget *runsCard(const ShownBests &bests, const QDateTime &now);
    QWidget *predictionCard(const ShownBests &bests) const;
    QWidget *ridesCard(const ShownBests &bests, const QDateTime &now);
    QWidget *bestRow(const QString &name, const QString &value, const QString &detail, const ShownBest &best,
                     const QDateTime &now, const QString &objectName, bool first);

    AppContext &context_;
    QWidget *body_ = nullptr;
    Subscription activities_;
    Subscription persona_;
    Subscription weight_;
};

} // namespace tw::ui
