#pragma once

#include "ui/screens/activities/activity_row.h"
#include "ui/widgets/cards.h"

namespace tw::ui {

// One activity of the feed: sport, title, age, key numbers and the remark. A
// click anywhere on it asks for the detail page.
class ActivityCard : public RCard {
    Q_OBJECT
public:
    static constexpr int maxWidth = 760;

    ActivityCard(ActivityRow row, bool wide, QWidget *parent = nullptr);

    const ActivityRow &row() const { return row_; }
    // Minutes and load show only when the window has room for them.
    void setWide(bool wide);

Q_SIGNALS:
    void opened(const tw::ui::ActivityRow &row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ActivityRow row_;
    QList<QWidget *> wideOnly_;
};

} // namespace tw::ui
