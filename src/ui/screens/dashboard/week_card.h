#pragma once

#include "core/records/planned_day.h"
#include "ui/widgets/cards.h"

#include "ui/widgets/keyboard_focus.h"
#include <QList>
#include <QStringList>

#include <functional>

namespace tw::ui {

// One day of the week strip: short name, title and a bar in the kind's colour.
class WeekTile : public KeyboardFocusButton {
    Q_OBJECT
public:
    WeekTile(const PlannedDay &day, bool today, QWidget *parent = nullptr);

    const PlannedDay &day() const { return day_; }
    bool isToday() const { return today_; }
    // The title as painted at the tile's width.
    QStringList titleLines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlannedDay day_;
    bool today_;
};

// "Deine Woche": seven tiles; tapping one selects that day.
class WeekCard : public RCard {
    Q_OBJECT
public:
    WeekCard(const QList<PlannedDay> &week, int trainingDayCount, int today,
             std::function<void(const PlannedDay &)> select, QWidget *parent = nullptr);
};

} // namespace tw::ui
