#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace tw {
struct DemoActivity;
}

namespace tw::ui {

// Draws an activity's heart rate over time: grid, zone-coloured curve over a
// tinted area, the dashed average. Without a real series (fewer than two
// values) it draws a plausible curve around the average instead.
class HrChartPainter {
public:
    HrChartPainter(int seed, int avgHr, int minutes, bool interval, QColor line, QColor muted, QList<int> series);

    // Heart rate at a relative position 0..1 of the activity.
    double hrAt(double t) const;
    // Green up to the aerobic range, through amber to red at the top.
    static QColor zoneColor(double hr);

    void paint(QPainter &painter, const QSizeF &size) const;

private:
    int seed_;
    int avgHr_;
    int minutes_;
    bool interval_;
    QColor line_;
    QColor muted_;
    QList<int> series_;
};

// True for titles of interval sessions, whose synthetic curve gets three humps.
bool isIntervalTitle(const QString &title);

// The chart of one activity, full width and 160 high; colours follow the theme.
class HrChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int chartHeight = 160;

    HrChart(const DemoActivity &activity, QList<int> series, QWidget *parent = nullptr);

    HrChartPainter painter() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int seed_;
    int avgHr_;
    int minutes_;
    bool interval_;
    QList<int> series_;
};

} // namespace tw::ui
