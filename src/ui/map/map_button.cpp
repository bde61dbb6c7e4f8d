/*
 * Paints a small icon button by hand and drives it with two animations, each writing a fraction
 * from 0 to 1 into a field and asking for a repaint. A mouse press restarts the ripple, and
 * setBusy starts or stops the endless spinner. paintEvent only reads these fields and draws from
 * back to front: face, ripple, border, focus ring, then the arc or the icon.
 */
#include "ui/map/map_button.h"

#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tw::ui::map {

namespace {
const QColor face = Qt::white;
const QColor border = QColor::fromRgba(0xFFE4E0DA);
const QColor glyph = QColor::fromRgba(0xFF1B1917);
constexpr double radius = 9;
constexpr int glyphSize = 16;
constexpr int rippleMs = 400;
constexpr int turnMs = 900;
} // namespace

MapButton::MapButton(const QString &icon, const QString &accessibleName, QWidget *parent)
    : KeyboardFocusButton(parent), icon_(icon), name_(accessibleName), animation_(new QVariantAnimation(this)),
      spinner_(new QVariantAnimation(this)) {
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    animation_->setDuration(rippleMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        ripple_ = v.toDouble();
        update();
    });
    // Back at 0 the ripple is skipped in paintEvent. Stopping the animation early does not emit
    // finished, so a second press does not pass through here.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        ripple_ = 0;
        update();
    });
    spinner_->setDuration(turnMs);
    spinner_->setStartValue(0.0);
    spinner_->setEndValue(1.0);
    spinner_->setLoopCount(-1);
    connect(spinner_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        spin_ = v.toDouble();
        update();
    });
}

// An empty waitingName keeps the normal name. name_ itself is not changed, so setBusy(false) can
// restore it. The button is not disabled: clicks still arrive while busy, and callers can ask
// busy().
void MapButton::setBusy(bool busy, const QString &waitingName) {
    busy_ = busy;
    const QString name = busy && !waitingName.isEmpty() ? waitingName : name_;
    setAccessibleName(name);
    setToolTip(name);
    if (busy)
        spinner_->start();
    else
        spinner_->stop();
    update();
}

void MapButton::mousePressEvent(QMouseEvent *event) {
    rippleFrom_ = event->position();
    // start() does nothing on a running animation, so it is stopped first to let a quick second
    // press begin a new ripple.
    animation_->stop();
    animation_->start();
    KeyboardFocusButton::mousePressEvent(event);
}

void MapButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel pen is centred on the path: with the box from 0.5 to 31.5 the stroke fills 0
    // to 32 and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5); // the border inside the edge
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, face);
    if (ripple_ > 0) {
        painter.save();
        painter.setClipPath(shape);
        QColor wash = glyph;
        // Halfway, at 0.5, the wash has opacity 0.06 and radius 23. At the end the radius of 46
        // exceeds the button's diagonal of about 45.3, so even a press in a corner reaches the
        // opposite one.
        wash.setAlphaF(0.12 * (1 - ripple_));
        painter.setBrush(wash);
        painter.setPen(Qt::NoPen);
        const double reach = 46 * ripple_;
        painter.drawEllipse(rippleFrom_, reach, reach);
        painter.restore();
    }
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
    if (hasKeyboardFocus())
        paintFocusRing(painter, box, radius);
    if (busy_) {
        painter.setPen(QPen(glyph, 2, Qt::SolidLine, Qt::RoundCap));
        // Inset by one pixel so the two-pixel pen stays within the icon's 16 × 16 square.
        const QRectF arc(QPointF((width() - glyphSize) / 2.0 + 1, (height() - glyphSize) / 2.0 + 1),
                         QSizeF(glyphSize - 2, glyphSize - 2));
        // drawArc counts in sixteenths of a degree, counter-clockwise. The minus turns the arc
        // clockwise: spin_ 0.25 starts it at -1440, a quarter turn. It spans three quarters of the
        // circle.
        painter.drawArc(arc, static_cast<int>(-spin_ * 360 * 16), 270 * 16);
        return;
    }
    const QPixmap icon = iconPixmap(icon_, glyph, glyphSize, devicePixelRatioF());
    painter.drawPixmap(QPointF((width() - glyphSize) / 2.0, (height() - glyphSize) / 2.0), icon);
}

} // namespace tw::ui::map
