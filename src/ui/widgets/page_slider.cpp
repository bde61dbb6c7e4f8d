/*
 * Keeps its pages as children and moves two of them side by side during a change. setCurrent
 * records the old and new index and starts the animation, which drives place from 0 to 1. When it
 * finishes, the old page is hidden and previous_ returns to -1, for which page() gives null.
 */
#include "ui/widgets/page_slider.h"

#include "ui/theme/easing.h"

#include <QVariantAnimation>

namespace tw::ui {

namespace {
constexpr int slideMs = 260;
}

PageSlider::PageSlider(QWidget *parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    animation_->setDuration(slideMs);
    animation_->setEasingCurve(easeOutCubicCurve());
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { place(v.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (QWidget *old = page(previous_))
            old->hide();
        previous_ = -1;
    });
}

void PageSlider::addPage(QWidget *page) {
    page->setParent(this);
    // Only the first page starts visible, matching the initial current_ of 0.
    page->setVisible(pages_.isEmpty());
    pages_.append(page);
    place(1.0);
}

void PageSlider::setCurrent(int index) {
    if (index == current_ || index < 0 || index >= count())
        return;
    // Stopping midway does not emit finished, so the page still leaving from the interrupted slide
    // must be hidden here. If it is also the new target, it is shown again below.
    animation_->stop();
    if (QWidget *old = page(previous_); old && previous_ != current_)
        old->hide();
    previous_ = current_;
    current_ = index;
    pages_[current_]->show();
    pages_[current_]->raise();
    place(0.0);
    animation_->start();
}

void PageSlider::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A resize during a slide keeps its progress and only adapts the geometry.
    place(animation_->state() == QAbstractAnimation::Running ? animation_->currentValue().toDouble() : 1.0);
}

void PageSlider::place(double progress) {
    const int w = width();
    // Forward moves come in from the right, back moves from the left.
    const int direction = previous_ < current_ ? 1 : -1;
    // Going forward at width 400 and progress 0.25, the new page stands at 300 and the old one at
    // -100.
    const int offset = static_cast<int>((1.0 - progress) * w) * direction;
    if (QWidget *incoming = page(current_))
        incoming->setGeometry(offset, 0, w, height());
    if (QWidget *outgoing = page(previous_))
        outgoing->setGeometry(offset - direction * w, 0, w, height());
}

} // namespace tw::ui
