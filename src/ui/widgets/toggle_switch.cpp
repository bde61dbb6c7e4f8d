/*
 * Paints an on/off switch whose knob position, 0 for off and 1 for on, comes from an animation.
 * Both ways of changing the checked state, by program and by click, end in slideKnob(), which aims
 * the animation at the new state. The animation's end value doubles as the record of where the
 * knob belongs.
 */
#include "ui/widgets/toggle_switch.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>

namespace tw::ui {

namespace {
constexpr int trackWidth = 40;
constexpr int trackHeight = 22;
constexpr int knobInset = 3;
constexpr int slideMs = 140;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent) : KeyboardFocusButton(parent), knob_(new QVariantAnimation(this)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    knob_->setDuration(slideMs);
    knob_->setEasingCurve(QEasingCurve::OutCubic);
    knob_->setStartValue(0.0);
    knob_->setEndValue(0.0);
    connect(knob_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ToggleSwitch::showState(bool on) {
    // Only this button's signals are blocked; setChecked() still calls checkStateSet(), so the
    // knob moves.
    const QSignalBlocker quiet(this);
    setChecked(on);
}

QSize ToggleSwitch::sizeHint() const { return {trackWidth, trackHeight}; }

void ToggleSwitch::checkStateSet() { slideKnob(); }

// A click sets the state without calling checkStateSet(), and a state item that follows the
// click finds the state already set: the knob has to move here.
void ToggleSwitch::nextCheckState() {
    KeyboardFocusButton::nextCheckState();
    slideKnob();
}

void ToggleSwitch::slideKnob() {
    const double target = isChecked() ? 1.0 : 0.0;
    // Already there or on its way: a second call for the same state must not restart the slide.
    if (knob_->endValue().toDouble() == target)
        return;
    // Read before the start and end values change, since changing them recalculates it. A flip at
    // 0.6 thus turns back from 0.6 without a jump.
    const double from = knob_->currentValue().toDouble();
    knob_->stop();
    knob_->setStartValue(from);
    knob_->setEndValue(target);
    if (isVisible())
        knob_->start();
    else
        knob_->setCurrentTime(slideMs); // nothing to watch: rest at the end
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double position = knob_->state() == QAbstractAnimation::Running ? knob_->currentValue().toDouble()
                                                                            : knob_->endValue().toDouble();
    const QRectF track(0.5, 0.5, width() - 1, height() - 1);
    painter.setPen(QPen(blend(t.line, t.ink, position), 1));
    painter.setBrush(blend(t.line, t.ink, position));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knobSize = height() - 2 * knobInset;
    // At 40 by 22 the knob is 16 wide and x runs from 3 to 21, which leaves the same inset of 3 at
    // both ends.
    const double x = knobInset + position * (width() - 2 * knobInset - knobSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.isDark && position > 0.5 ? t.paper : t.card);
    painter.drawEllipse(QRectF(x, knobInset, knobSize, knobSize));
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), height() / 2.0);
}

} // namespace tw::ui
