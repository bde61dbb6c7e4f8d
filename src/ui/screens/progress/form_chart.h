#pragma once

#include "training/form_series.h"
#include "ui/widgets/keyboard_focus.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QPainter;

namespace tw::ui {

// Fitness and fatigue as lines over form as bars around zero, with a mark on the last day,
// which is today. A span longer than the chart is wide draws one bar per pixel column.
class FormChartPainter {
public:
    struct Colours {
        QColor ink;
        QColor muted;
        QColor line;
    };
    static const QColor fitnessColour;
    static const QColor fatigueColour;

    FormChartPainter(const QList<FormDay> &days, Colours colours);

    void paint(QPainter &painter, QSizeF size, std::optional<qsizetype> selected) const;
    // Where a day stands, and which day stands nearest an x.
    double xOf(qsizetype index, QSizeF size) const;
    qsizetype dayAt(double x, QSizeF size) const;
    double yOf(double value, QSizeF size) const;
    // The values on the axis, bottom to top; zero is always one of them.
    const QList<double> &ticks() const { return ticks_; }

private:
    QRectF plot(QSizeF size) const;
    void paintGrid(QPainter &painter, QSizeF size) const;
    void paintBars(QPainter &painter, QSizeF size) const;
    void paintLine(QPainter &painter, QSizeF size, double FormDay::*value, const QColor &colour) const;
    void paintToday(QPainter &painter, QSizeF size) const;
    void paintSelection(QPainter &painter, QSizeF size, qsizetype index) const;

    const QList<FormDay> &days_;
    Colours colours_;
    QList<double> ticks_;
};

// The chart on a page: the pointer or a tap picks a day, so do the arrow keys once it has
// focus; leaving it shows today again.
class FormChart : public KeyboardFocus<QWidget> {
    Q_OBJECT
public:
    static constexpr int chartHeight = 220;

    explicit FormChart(QWidget *parent = nullptr);

    // The days to draw, oldest first; the last one is today and is shown at first.
    void setDays(QList<FormDay> days);
    const QList<FormDay> &days() const { return days_; }
    qsizetype shownDay() const { return shown_; }
    void showDay(qsizetype index);
    QPoint pointOf(qsizetype index) const;

Q_SIGNALS:
    void dayShown(qsizetype index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    FormChartPainter painter() const;

    QList<FormDay> days_;
    qsizetype shown_ = -1;
};

} // namespace tw::ui
