/*
 * Draws a heart-rate chart from either a recorded series or a curve computed from the average.
 * HrChart keeps the activity's values and builds a fresh HrChartPainter for each paint, so the
 * drawing itself depends on no widget. paint samples hrAt at even steps, then layers grid, labels,
 * tinted area, coloured segments and average line, in that order.
 */
#include "ui/widgets/hr_chart.h"

#include "core/demo/demo_data.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::ui {

namespace {

constexpr double plotLeft = 34;
// 91 samples make 90 segments, so t moves in steps of 1/90 and hits both 0 and 1 exactly.
constexpr int points = 91;
constexpr double labelSize = 9.5;

// Text drawn with its top-left corner at the given point.
void drawLabel(QPainter &painter, double x, double top, const QString &text) {
    painter.drawText(QPointF(x, top + QFontMetricsF(painter.font()).ascent()), text);
}

} // namespace

HrChartPainter::HrChartPainter(int seed, int avgHr, int minutes, bool interval, QColor line, QColor muted,
                               QList<int> series)
    : seed_(seed), avgHr_(avgHr), minutes_(minutes), interval_(interval), line_(std::move(line)),
      muted_(std::move(muted)), series_(std::move(series)) {}

// Interpolates linearly between neighbouring values, taking them as evenly spaced. With three
// values and t = 0.75, p is 1.5, k is 1 and f is 0.5: halfway between the second and third.
double HrChartPainter::hrAt(double t) const {
    const auto n = series_.size();
    if (n >= 2) {
        const double p = t * static_cast<double>(n - 1);
        // Capping k at n - 2 keeps series_[k + 1] in range at t = 1, where f becomes 1 and the
        // last value is returned.
        const auto k = std::clamp<qsizetype>(static_cast<qsizetype>(std::floor(p)), 0, n - 2);
        const double f = p - static_cast<double>(k);
        return std::clamp(series_[k] * (1 - f) + series_[k + 1] * f, 82.0, 188.0);
    }
    // The warm-up starts 28 below the average and levels off about 6 above it: for an average of
    // 140, from 112 towards 146.
    double v = avgHr_ - 28 + (1 - std::exp(-6 * t)) * 34;
    // The sine runs through three full periods; clamping its negative halves to 0 leaves three
    // humps of up to 16 beats with flat rests between.
    if (interval_)
        v += 16 * std::clamp(std::sin(6 * std::numbers::pi * t), 0.0, 1.0);
    // A ripple of 3 beats either way. The seed only shifts its phase, so the same activity gets
    // the same curve at every repaint.
    v += 3 * std::sin(40 * t + seed_);
    // The last tenth cools down, losing up to 16 beats at t = 1.
    if (t > 0.9)
        v -= (t - 0.9) * 160;
    return std::clamp(v, 88.0, 182.0);
}

QColor HrChartPainter::zoneColor(double hr) {
    // The colour limits 0.45, 0.7 and 1 correspond to 138.25, 159.5 and 185 beats. Each blend
    // starts with the colour the range below ends on, so there is no jump.
    const double z = (hr - 100) / 85;
    if (z < 0.45)
        return fixed::good;
    if (z < 0.7)
        return blend(fixed::good, fixed::warn, (z - 0.45) / 0.25);
    return blend(fixed::warn, fixed::bad, std::clamp((z - 0.7) / 0.3, 0.0, 1.0));
}

void HrChartPainter::paint(QPainter &painter, const QSizeF &size) const {
    const double w = size.width();
    const double h = size.height();
    const double y0 = h - 18;
    const double plot = h - 22;
    // Maps 80 to the baseline and 190 to 4 units below the top edge. At a height of 160, these are
    // y = 142 and y = 4. The clamps in hrAt keep the curve inside this range.
    const auto y = [&](double v) { return y0 - (v - 80) / 110 * plot; };
    const auto x = [&](double t) { return plotLeft + t * (w - plotLeft); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont labelFont = interStyle(labelSize, std::nullopt, 500).font;
    painter.setFont(labelFont);

    for (int v : {100, 130, 160, 190}) {
        painter.setPen(QPen(line_, 1));
        painter.drawLine(QPointF(plotLeft, y(v)), QPointF(w, y(v)));
        painter.setPen(muted_);
        drawLabel(painter, 0, y(v) - 6, QString::number(v));
    }
    painter.setPen(muted_);
    drawLabel(painter, x(0), h - 14, QStringLiteral("0"));
    drawLabel(painter, x(0.5), h - 14, QString::number(std::lround(minutes_ * 0.5)));
    drawLabel(painter, w - plotLeft, h - 14, QStringLiteral("%1 min").arg(minutes_));

    QList<QPointF> curve;
    QList<double> values;
    for (int i = 0; i < points; ++i) {
        const double t = i / double(points - 1);
        values.append(hrAt(t));
        curve.append(QPointF(x(t), y(values.last())));
    }

    // Starting and ending on the baseline makes the closed path enclose just the space under the
    // curve.
    QPainterPath area(QPointF(plotLeft, y0));
    for (const QPointF &p : curve)
        area.lineTo(p);
    area.lineTo(w, y0);
    area.closeSubpath();
    painter.fillPath(area, withOpacity(zoneColor(avgHr_), 0.08));

    for (int i = 0; i + 1 < points; ++i) {
        // One pen per segment, coloured by the mean of its two ends, lets the line change colour
        // along its way; the round caps cover the joints.
        painter.setPen(QPen(zoneColor((values[i] + values[i + 1]) / 2), 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(curve[i], curve[i + 1]);
    }

    const double ay = y(avgHr_);
    painter.setPen(QPen(withOpacity(muted_, 0.55), 1));
    // Dashes of 4 with gaps of 5, the last one cut at the right edge.
    for (double dx = plotLeft; dx < w; dx += 9)
        painter.drawLine(QPointF(dx, ay), QPointF(std::min(dx + 4, w), ay));
    labelFont.setWeight(QFont::Bold);
    painter.setFont(labelFont);
    painter.setPen(muted_);
    drawLabel(painter, w - 36, ay - 14, QStringLiteral("Ø %1").arg(avgHr_));
    painter.restore();
}

// The match is case-sensitive and finds the word anywhere in the title.
bool isIntervalTitle(const QString &title) {
    return title.contains(QLatin1String("Intervall")) || title.contains(QLatin1String("Schwelle")) ||
           title.contains(QLatin1String("CSS"));
}

HrChart::HrChart(const DemoActivity &activity, QList<int> series, QWidget *parent)
    : QWidget(parent), seed_(activity.daysAgo), avgHr_(activity.avgHr), minutes_(activity.minutes),
      interval_(isIntervalTitle(activity.title)), series_(std::move(series)) {
    setObjectName(QStringLiteral("hrChart"));
    setFixedHeight(chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Colours are looked up at each call rather than stored, so a repaint picks up the theme then in
// force.
HrChartPainter HrChart::painter() const {
    const Tokens &t = Tokens::of(this);
    return HrChartPainter(seed_, avgHr_, minutes_, interval_, t.line, t.muted, series_);
}

void HrChart::paintEvent(QPaintEvent *) {
    // Drawn as vectors in logical units: Qt scales them to the device pixel ratio, so HiDPI stays crisp.
    QPainter p(this);
    painter().paint(p, size());
}

} // namespace tw::ui
