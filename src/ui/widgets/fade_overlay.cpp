/*
 * A snapshot is painted over a live widget with falling opacity until the overlay deletes itself.
 * fadeOut creates the overlay and a child animation, whose values go into opacity_ and schedule a
 * repaint.
 */
#include "ui/widgets/fade_overlay.h"

#include <QPainter>
#include <QVariantAnimation>

namespace tw::ui {

FadeOverlay::FadeOverlay(QWidget *over, QPixmap snapshot) : QWidget(over), snapshot_(std::move(snapshot)) {
    // Clicks reach the widget underneath while the picture is still fading.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(over->rect());
    raise();
    show();
}

FadeOverlay *FadeOverlay::fadeOut(QWidget *over, const QPixmap &snapshot, int durationMs, const QEasingCurve &curve) {
    auto *overlay = new FadeOverlay(over, snapshot);
    auto *animation = new QVariantAnimation(overlay);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    connect(animation, &QVariantAnimation::valueChanged, overlay, [overlay](const QVariant &v) {
        overlay->opacity_ = v.toDouble();
        overlay->update();
    });
    // Deferred deletion matters here: the signal comes from the animation, which the overlay owns.
    connect(animation, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    animation->start();
    return overlay;
}

void FadeOverlay::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.drawPixmap(0, 0, snapshot_);
}

} // namespace tw::ui
