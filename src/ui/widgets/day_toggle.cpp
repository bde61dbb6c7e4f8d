/*
 * Keeps two states for one toggle: selected_ changes at once, while fill_ moves gradually between
 * 0 and 1 and drives the painting. setSelected starts the animation, its steps store fill_ and ask
 * for a repaint, and paintEvent derives border, fill and label colour from that one number. A
 * click alone does not change the state; that takes a call to setSelected.
 */
#include "ui/widgets/day_toggle.h"

#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tw::ui {

namespace {

constexpr int toggleMs = 160;

// Linear per channel, alpha included: 0.2 to 0.6 at t 0.25 gives 0.3. t is not clamped, so it must
// lie within 0 to 1.
QColor mix(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

DayToggle::DayToggle(const QString &label, bool selected, QWidget *parent)
    : KeyboardFocusButton(parent), selected_(selected), fill_(selected ? 1 : 0), animation_(new QVariantAnimation(this)) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(interStyle(12.5, std::nullopt, 700).font);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    animation_->setDuration(toggleMs);
    animation_->setEasingCurve(easeOutCubicCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        fill_ = v.toDouble();
        update();
    });
}

void DayToggle::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    animation_->stop();
    // Starting from the fill now shown avoids a jump when the state flips midway: switched off at
    // 0.6, it runs from 0.6 to 0, still over the full duration.
    animation_->setStartValue(fill_);
    animation_->setEndValue(selected ? 1.0 : 0.0);
    animation_->start();
}

void DayToggle::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(mix(t.line, t.ink, fill_), 1));
    painter.setBrush(withOpacity(t.ink, fill_));
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(mix(t.muted, t.paper, fill_));
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), 10);
}

} // namespace tw::ui
