#pragma once

#include "ui/screens/activities/activity_row.h"
#include "ui/widgets/screen_page.h"

#include <QList>
#include <QString>

namespace tw::ui {

struct AppContext;

// "59 min", "1:33 h".
QString fmtDuration(int minutes);

// One of the four illustrative section rows of an activity.
struct Split {
    QString label;
    QString duration;
    double fraction = 0;
};
QList<Split> splits(const DemoActivity &activity);

// One activity of the feed on its own page: key numbers, heart-rate chart,
// sections and a short analysis. Built from its row; holds no state.
class ActivityDetailScreen : public ScreenPage {
    Q_OBJECT
public:
    ActivityDetailScreen(AppContext &context, ActivityRow row, QWidget *parent = nullptr);
};

} // namespace tw::ui
