/*
 * Two flat bars in the theme's ink and line colours. IndeterminateBar runs an endless animation
 * from construction on, storing each value in phase_ and repainting; StepBar has no animation and
 * repaints when its fraction is set. Both take their end radius from half the height.
 */
#include "ui/widgets/progress_bar.h"

#include "ui/theme/easing.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace tw::ui {

namespace {
constexpr int cycleMs = 1400;
}

IndeterminateBar::IndeterminateBar(int width, int height, QWidget *parent)
    : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setFixedSize(width, height);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(cycleMs);
    // A loop count of -1 repeats until the animation is destroyed with its parent.
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        phase_ = v.toDouble();
        update();
    });
    animation_->start();
}

void IndeterminateBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    QPainterPath clip;
    // The segment enters and leaves beyond the track's ends, so everything is clipped to the
    // rounded track.
    clip.addRoundedRect(track, radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(track, t.line);

    // Head and tail run the same way with different easings, so the segment stretches and shrinks.
    const double head = easeInOutCubic(std::clamp(phase_ * 1.25, 0.0, 1.0));
    // The head arrives at phase 0.8, while the tail only sets off at 0.2 and arrives at 1.
    const double tail = easeInOutCubic(std::clamp(phase_ * 1.25 - 0.25, 0.0, 1.0));
    // Both ends travel from -0.4 to 1.0 of the width: on a track 100 wide, from -40 to 100. The
    // segment is thus out of sight at either end of the cycle, which hides the jump back.
    const double span = track.width() * 1.4;
    const double x0 = -0.4 * track.width() + tail * span;
    const double x1 = -0.4 * track.width() + head * span;
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.ink);
    // The segment is at least as long as it is high, so its ends stay round when head and tail
    // meet.
    painter.drawRoundedRect(QRectF(x0, 0, std::max(x1 - x0, track.height()), track.height()), radius, radius);
}

} // namespace tw::ui

namespace tw::ui {

StepBar::StepBar(QWidget *parent) : QWidget(parent) {
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StepBar::setFraction(double fraction) {
    // Clamping keeps the fill within the track, whatever ratio the caller passes.
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    update();
}

void StepBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2;
    painter.setBrush(t.line);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(t.ink);
    painter.drawRoundedRect(QRectF(0, 0, track.width() * fraction_, track.height()), radius, radius);
}

} // namespace tw::ui
