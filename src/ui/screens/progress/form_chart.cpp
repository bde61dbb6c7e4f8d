/*
 * Draws fitness and fatigue as lines and form as bars over a run of days, and lets the user pick a
 * day. FormChartPainter turns days and values into pixels and back and does the drawing; FormChart
 * keeps the days and the shown index, and makes a fresh painter for each paint or hit test. Mouse,
 * keys and new data all go through showDay, which clamps the index, repaints and emits dayShown.
 * The last day in the list is treated as today.
 */
#include "ui/screens/progress/form_chart.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

// Room around the plot: value labels on the left, dates below.
constexpr double axisWidth = 34;
constexpr double dateHeight = 20;
constexpr double topRoom = 18; // for the "Heute" mark
constexpr double rightRoom = 8;
constexpr int maxTicks = 5;

// Round steps for the axis: 1, 2, 2.5 and 5 times a power of ten.
double niceStep(double span) {
    // Five ticks have four gaps between them. A span of 73 gives 18.25 with a power of 10; 1 × 10
    // is too small, 2 × 10 fits, so the step is 20. The span must be above zero for the logarithm.
    const double raw = span / (maxTicks - 1);
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= raw)
            return factor * power;
    return 10 * power;
}

QList<double> axisTicks(const QList<FormDay> &days) {
    // Starting at zero keeps the zero line on the axis whatever the values, as the bars grow from
    // it.
    double low = 0, high = 0;
    for (const FormDay &day : days)
        for (const double v : {day.fitness, day.fatigue, day.form}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    // Keeps a flat or empty series from being blown up to full height, and the span above zero for
    // niceStep. Without days the ticks run from 0 to 10 in steps of 2.5.
    if (high - low < 10)
        high = low + 10;
    const double step = niceStep(high - low);
    QList<double> ticks;
    // Values from -23 to 50 with step 20 start at -40 and end at 60, so the first and last tick
    // enclose the data. This makes six ticks: maxTicks guides the step and is no hard limit. A sum
    // that misses zero by a rounding error is set to exactly 0, which paintGrid tests for.
    for (double v = std::floor(low / step) * step; v < high + step; v += step)
        ticks.append(std::abs(v) < step / 2 ? 0.0 : v);
    return ticks;
}

QString dateLabel(QDate date) { return date.toString(QStringLiteral("dd.MM.")); }

} // namespace

const QColor FormChartPainter::fitnessColour = fixed::blue;
const QColor FormChartPainter::fatigueColour = fixed::accent;

FormChartPainter::FormChartPainter(const QList<FormDay> &days, Colours colours)
    : days_(days), colours_(std::move(colours)), ticks_(axisTicks(days)) {}

QRectF FormChartPainter::plot(QSizeF size) const {
    // At least 1 px each way, so a tiny widget can't lead to a division by zero in dayAt.
    return QRectF(axisWidth, topRoom, std::max(1.0, size.width() - axisWidth - rightRoom),
                  std::max(1.0, size.height() - topRoom - dateHeight));
}

double FormChartPainter::xOf(qsizetype index, QSizeF size) const {
    const QRectF area = plot(size);
    const qsizetype n = days_.size();
    // A single day sits at the right edge, where today belongs; n - 1 would be zero in the
    // division below.
    if (n <= 1)
        return area.right();
    return area.left() + area.width() * static_cast<double>(index) / static_cast<double>(n - 1);
}

// The inverse of xOf, rounded to the nearest day; positions outside the plot give the first or
// last one. With 101 days on 500 px, 12 px from the left is 2.4 and so day 2. An empty list gives
// -1.
qsizetype FormChartPainter::dayAt(double x, QSizeF size) const {
    const QRectF area = plot(size);
    const qsizetype n = days_.size();
    if (n <= 1)
        return n - 1;
    const double t = std::clamp((x - area.left()) / area.width(), 0.0, 1.0);
    return std::llround(t * static_cast<double>(n - 1));
}

double FormChartPainter::yOf(double value, QSizeF size) const {
    const QRectF area = plot(size);
    const double low = ticks_.first();
    const double high = ticks_.last();
    // Pixels count downwards, so the value is taken off the bottom edge. With ticks from -40 to
    // 60, a value of 10 lies halfway up.
    return area.bottom() - (value - low) / (high - low) * area.height();
}

void FormChartPainter::paint(QPainter &painter, QSizeF size, std::optional<qsizetype> selected) const {
    // The helpers below read the first and last day without checking, so an empty list has to stop
    // here.
    if (days_.isEmpty())
        return;
    painter.save();
    paintGrid(painter, size);
    paintBars(painter, size);
    // Switched on only after the grid and the bars, which are drawn without smoothing. Later parts
    // cover earlier ones: fitness lies above fatigue, the today mark above both.
    painter.setRenderHint(QPainter::Antialiasing);
    paintLine(painter, size, &FormDay::fatigue, fatigueColour);
    paintLine(painter, size, &FormDay::fitness, fitnessColour);
    paintToday(painter, size);
    // Leaves out -1, which means no day, and the last day, which already has the today mark.
    if (selected && *selected >= 0 && *selected < days_.size() - 1)
        paintSelection(painter, size, *selected);
    painter.restore();
}

void FormChartPainter::paintGrid(QPainter &painter, QSizeF size) const {
    const QRectF area = plot(size);
    QFont font = interStyle(10).font;
    painter.setFont(font);
    for (const double tick : ticks_) {
        const double y = yOf(tick, size);
        // The exact comparison works because axisTicks has set the tick near zero to 0. It makes
        // the zero line stand out.
        painter.setPen(QPen(tick == 0 ? colours_.muted : colours_.line, 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(colours_.muted);
        painter.drawText(QRectF(0, y - 8, axisWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(tick, 'g', 4).replace(QLatin1Char('-'), QChar(0x2212)));
    }
    painter.setPen(colours_.muted);
    const QRectF dates(area.left(), area.bottom() + 4, area.width(), dateHeight - 4);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, dateLabel(days_.first().date));
    // Only the first and the middle day get a date; the right end is marked "Heute" at the top. Up
    // to two days there is no middle to label.
    if (days_.size() > 2)
        painter.drawText(dates, Qt::AlignHCenter | Qt::AlignTop, dateLabel(days_[days_.size() / 2].date));
}

void FormChartPainter::paintBars(QPainter &painter, QSizeF size) const {
    const QRectF area = plot(size);
    const double zero = yOf(0, size);
    const qsizetype n = days_.size();
    const double slot = area.width() / static_cast<double>(std::max<qsizetype>(1, n - 1));
    // Ordering the two ends by min and max gives a proper rectangle for negative form too, whose
    // bar hangs below the zero line.
    const auto bar = [&](double x, double width, double form) {
        const QColor colour = withOpacity(form >= 0 ? fixed::good : fixed::bad, 0.45);
        painter.fillRect(QRectF(QPointF(x - width / 2, std::min(zero, yOf(form, size))),
                                QPointF(x + width / 2, std::max(zero, yOf(form, size)))),
                         colour);
    };
    // From 2 px a day there is room for a bar each, with 40 % of the slot left as a gap. On 500 px
    // that holds up to 251 days.
    if (slot >= 2) {
        for (qsizetype i = 0; i < n; ++i)
            bar(xOf(i, size), std::max(1.0, slot * 0.6), days_[i].form);
        return;
    }
    // More days than pixels: each column shows the day that strays furthest from zero.
    const auto columns = static_cast<qsizetype>(std::ceil(area.width()));
    for (qsizetype column = 0; column < columns; ++column) {
        // Takes the days within half a pixel either side. With 1001 days on 500 px, column 10
        // covers days 19 to 21 and column 11 days 21 to 23: a day on the border may count in both,
        // so no peak is lost.
        const qsizetype first = dayAt(area.left() + column - 0.5, size);
        const qsizetype last = dayAt(area.left() + column + 0.5, size);
        double form = 0;
        for (qsizetype i = first; i <= last; ++i)
            if (std::abs(days_[i].form) > std::abs(form))
                form = days_[i].form;
        bar(area.left() + column + 0.5, 1, form);
    }
}

void FormChartPainter::paintLine(QPainter &painter, QSizeF size, double FormDay::*value, const QColor &colour) const {
    QPolygonF line;
    const QRectF area = plot(size);
    // Up to two days per pixel, each day is its own point.
    if (static_cast<double>(days_.size()) <= 2 * area.width()) {
        line.reserve(days_.size());
        for (qsizetype i = 0; i < days_.size(); ++i)
            line.append(QPointF(xOf(i, size), yOf(days_[i].*value, size)));
    } else {
        // Years in a few hundred pixels: one point per column, at the column's mean, which draws the
        // same line (a day is a fraction of a pixel wide) with a fraction of the points to stroke.
        const auto columns = static_cast<qsizetype>(std::ceil(area.width()));
        line.reserve(columns);
        qsizetype first = 0;
        for (qsizetype column = 0; column < columns && first < days_.size(); ++column) {
            // Each column starts after the last day of the one before, so here a day enters just
            // one mean. The max gives a column at least one day, which keeps the division by the
            // count valid.
            const qsizetype last = std::max(first, dayAt(area.left() + column + 0.5, size));
            double sum = 0;
            for (qsizetype i = first; i <= last; ++i)
                sum += days_[i].*value;
            // The middle of the averaged days may fall between two, such as 20.5, which xOf can't
            // take as an index. The x is therefore worked out from the first day's position and
            // the width of one day.
            const double middle = static_cast<double>(first + last) / 2;
            line.append(QPointF(xOf(0, size) + (xOf(1, size) - xOf(0, size)) * middle,
                                yOf(sum / static_cast<double>(last - first + 1), size)));
            first = last + 1;
        }
        line.append(QPointF(xOf(days_.size() - 1, size), yOf(days_.last().*value, size))); // where today's dot sits
    }
    // Bevelled: round joins cost a curve at each of the hundreds of corners, and show no different at 2 px.
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.drawPolyline(line);
}

void FormChartPainter::paintToday(QPainter &painter, QSizeF size) const {
    const QRectF area = plot(size);
    // The line is at the plot's right edge, so the caption ends there and reaches to the left.
    const double x = xOf(days_.size() - 1, size);
    painter.setPen(QPen(colours_.ink, 1, Qt::DashLine));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(colours_.ink);
    painter.setFont(interStyle(10, std::nullopt, 700).font);
    painter.drawText(QRectF(x - 60, 0, 60, topRoom - 4), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Heute"));
    for (const auto &[value, colour] : {std::pair{&FormDay::fitness, fitnessColour}, std::pair{&FormDay::fatigue, fatigueColour}}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(x, yOf(days_.last().*value, size)), 3.5, 3.5);
    }
}

// Outlined in white and slightly larger than today's dots, so that they stand out from the lines.
void FormChartPainter::paintSelection(QPainter &painter, QSizeF size, qsizetype index) const {
    const QRectF area = plot(size);
    const double x = xOf(index, size);
    painter.setPen(QPen(withOpacity(colours_.ink, 0.5), 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (const auto &[value, colour] : {std::pair{&FormDay::fitness, fitnessColour}, std::pair{&FormDay::fatigue, fatigueColour}}) {
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(x, yOf(days_[index].*value, size)), 4, 4);
    }
}

FormChart::FormChart(QWidget *parent) : KeyboardFocus(parent) {
    setObjectName(QStringLiteral("formChart"));
    setFixedHeight(chartHeight);
    // Without tracking, moves would arrive only while a button is held, and hovering would pick no
    // day.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Verlauf von Fitness, Ermüdung und Form"));
}

void FormChart::setDays(QList<FormDay> days) {
    days_ = std::move(days);
    // Makes showDay see a change even if the last index is the same as before, so listeners hear
    // of the new data. With an empty list showDay returns early, no signal is sent, and the update
    // below clears the chart.
    shown_ = -1;
    showDay(days_.size() - 1);
    update();
}

FormChartPainter FormChart::painter() const {
    // Read on every call, so the chart follows the tokens in force at that time.
    const Tokens &t = Tokens::of(this);
    return FormChartPainter(days_, {t.ink, t.muted, t.line});
}

void FormChart::showDay(qsizetype index) {
    if (days_.isEmpty())
        return;
    // Left on the first day asks for -1, is clamped to 0, equals the shown day and ends below
    // without a repaint or a signal. The same test keeps mouse moves within one day quiet.
    index = std::clamp<qsizetype>(index, 0, days_.size() - 1);
    if (index == shown_)
        return;
    shown_ = index;
    update();
    Q_EMIT dayShown(index);
}

// The point on the fitness line. An index outside the list takes its height from a default
// FormDay.
QPoint FormChart::pointOf(qsizetype index) const {
    const FormChartPainter p = painter();
    return QPointF(p.xOf(index, size()), p.yOf(days_.value(index).fitness, size())).toPoint();
}

void FormChart::paintEvent(QPaintEvent *) {
    QPainter p(this);
    painter().paint(p, size(), shown_);
    if (hasKeyboardFocus())
        paintFocusRing(p, rect(), 8);
}

void FormChart::mouseMoveEvent(QMouseEvent *event) { showDay(painter().dayAt(event->position().x(), size())); }

void FormChart::mousePressEvent(QMouseEvent *event) {
    QWidget::mousePressEvent(event);
    showDay(painter().dayAt(event->position().x(), size()));
}

void FormChart::leaveEvent(QEvent *event) {
    QWidget::leaveEvent(event);
    // With focus, the day picked stays when the pointer leaves; otherwise the chart returns to
    // today.
    if (!hasFocus())
        showDay(days_.size() - 1);
}

void FormChart::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
        // No range check is needed here, since showDay clamps.
        showDay(shown_ - 1);
        break;
    case Qt::Key_Right:
        showDay(shown_ + 1);
        break;
    case Qt::Key_Home:
        showDay(0);
        break;
    case Qt::Key_End:
        showDay(days_.size() - 1);
        break;
    default:
        // Other keys go to the base class, so they can still travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace tw::ui
