/*
 * Paints a percentage ring and animates it between values. fraction_ is what the ring shows at the
 * moment, while value_ is the target; only the animation and continueFrom change the former.
 * Nothing moves before the first show: until then setValue and continueFrom just store, and
 * showEvent starts the run. Each animation begins at the fraction on screen, so changing the value
 * midway causes no jump.
 */
#include "ui/widgets/ring_gauge.h"

#include "ui/theme/easing.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

constexpr int animationMs = 900;

// Qt 6.4 cannot switch on Inter's tabular figures, so digits are set in equal
// cells of the widest digit's advance to keep the counting number steady.
void drawTabularNumber(QPainter &painter, const QRectF &box, const QString &text) {
    const QFontMetricsF fm(painter.font());
    double cell = 0;
    // Measures all ten digits, since the widest one depends on the font.
    for (QChar d = QLatin1Char('0'); d <= QLatin1Char('9'); d = QChar(d.unicode() + 1))
        cell = std::max(cell, fm.horizontalAdvance(d));
    double width = 0;
    for (QChar c : text)
        width += c.isDigit() ? cell : fm.horizontalAdvance(c);
    double x = box.center().x() - width / 2;
    // Centres the font's ascent and descent around the middle of the box, rather than the outline
    // of the digits.
    const double baseline = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    for (QChar c : text) {
        const double advance = c.isDigit() ? cell : fm.horizontalAdvance(c);
        // A digit narrower than its cell is centred in it; other characters, such as a minus sign,
        // keep their own width.
        painter.drawText(QPointF(x + (advance - fm.horizontalAdvance(c)) / 2, baseline), QString(c));
        x += advance;
    }
}

} // namespace

void paintRing(QPainter &painter, const QRectF &square, double fraction, double stroke, const QColor &color,
               const QColor &track, const QColor &numberColor) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    // The pen straddles the circle's line, so the radius is reduced by half the stroke to keep the
    // ring inside the square: size 72 with stroke 9 gives 31.5.
    const double radius = (std::min(square.width(), square.height()) - stroke) / 2;
    const QRectF circle(square.center().x() - radius, square.center().y() - radius, 2 * radius, 2 * radius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(circle);
    // At 0 no arc is drawn, as the round caps could leave a dot.
    if (f > 0) {
        painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
        // A full ring is drawn as a closed ellipse. Otherwise the arc is given in sixteenths of a
        // degree, with a negative span for clockwise: 0.25 becomes -1440, a quarter turn.
        if (f >= 1)
            painter.drawEllipse(circle);
        else
            painter.drawArc(circle, 90 * 16, -qRound(f * 360 * 16));
    }
    painter.setPen(numberColor);
    painter.setFont(interStyle(0.3 * square.width(), std::nullopt, 800, std::nullopt, -0.5).font);
    drawTabularNumber(painter, square, QString::number(std::lround(fraction * 100)));
    painter.restore();
}

RingGauge::RingGauge(int value, QColor color, int size, double stroke, QWidget *parent)
    : QWidget(parent), value_(value), color_(std::move(color)), size_(size), stroke_(stroke),
      animation_(new QVariantAnimation(this)) {
    setFixedSize(size, size);
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(easeOutCubicCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        fraction_ = v.toDouble();
        update();
    });
}

bool RingGauge::isAnimating() const { return animation_->state() == QAbstractAnimation::Running; }

void RingGauge::setValue(int value) {
    if (value == value_)
        return;
    // Stored even while unshown, so that the first show heads for the latest value.
    value_ = value;
    if (shown_)
        animateTo(value);
}

void RingGauge::continueFrom(double shownFraction) {
    fraction_ = shownFraction;
    if (shown_)
        animateTo(value_);
    update();
}

void RingGauge::animateTo(int value) {
    // Stopped first, so that the new start value is the fraction currently shown.
    animation_->stop();
    if (fraction_ == value / 100.0)
        return; // already there: nothing to move
    animation_->setStartValue(fraction_);
    animation_->setEndValue(value / 100.0);
    animation_->start();
}

void RingGauge::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only the first show starts the count; hiding and showing the gauge again leaves it as it
    // was.
    if (!shown_) {
        shown_ = true;
        animateTo(value_);
    }
}

void RingGauge::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    paintRing(painter, QRectF(0, 0, size_, size_), fraction_, stroke_, color_, t.line, t.ink);
}

} // namespace tw::ui
