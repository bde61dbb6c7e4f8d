/*
 * Scrolls a row of equally wide pages, with offset_ as the one scroll position that place() turns
 * into page geometry. Drags write offset_ directly, while clicks, finished swipes, the wheel and
 * the arrow keys go through goTo(), which animates it and keeps the index in range. current_ is
 * the target page and changes as soon as goTo() is called, so currentChanged fires before the page
 * has come to rest.
 */
#include "ui/screens/rewind/rewind_pager.h"

#include "ui/theme/easing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {
constexpr int settleMs = 320;
constexpr double swipeShare = 0.18; // of the width: a shorter drag springs back
constexpr double wheelStep = 120;   // one notch of a wheel, or as much trackpad travel
} // namespace

RewindPager::RewindPager(QWidget *parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("rewindPager"));
    setFocusPolicy(Qt::StrongFocus);
    animation_->setDuration(settleMs);
    animation_->setEasingCurve(easeOutCubicCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        offset_ = v.toDouble();
        place();
    });
}

void RewindPager::setPages(const QList<QWidget *> &pages) {
    // Deletes the old pages, so callers must not keep pointers to them.
    qDeleteAll(pages_);
    pages_ = pages;
    for (QWidget *page : pages_) {
        page->setParent(this);
        page->show();
    }
    animation_->stop();
    current_ = 0;
    offset_ = 0;
    place();
    // Sent even if the index was 0 already, because the page count may have changed.
    Q_EMIT currentChanged(current_);
}

void RewindPager::goTo(int index) {
    if (pages_.isEmpty())
        return;
    const int target = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
    animation_->stop();
    // Starts from wherever the pages are now, so a new target during a running animation or after
    // a drag causes no jump.
    animation_->setStartValue(offset_);
    animation_->setEndValue(static_cast<double>(target) * width());
    animation_->start();
    if (target != current_) {
        current_ = target;
        Q_EMIT currentChanged(current_);
    }
}

void RewindPager::place() {
    for (qsizetype i = 0; i < pages_.size(); ++i)
        pages_[i]->setGeometry(static_cast<int>(std::lround(static_cast<double>(i) * width() - offset_)), 0, width(),
                               height());
}

void RewindPager::resizeEvent(QResizeEvent *) {
    animation_->stop();
    // offset_ is in pixels, so a new width moves the resting places: page 2 rests at 800 for a
    // width of 400 and at 1000 for 500.
    offset_ = static_cast<double>(current_) * width();
    place();
}

void RewindPager::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Halts a page in motion under the pointer; the drag continues from that offset.
    animation_->stop();
    dragStartX_ = event->position().x();
    dragStartOffset_ = offset_;
}

void RewindPager::mouseMoveEvent(QMouseEvent *event) {
    if (!dragStartX_)
        return QWidget::mouseMoveEvent(event);
    const double last = std::max<qsizetype>(pages_.size() - 1, 0) * static_cast<double>(width());
    offset_ = std::clamp(dragStartOffset_ + *dragStartX_ - event->position().x(), 0.0, last);
    place();
}

void RewindPager::mouseReleaseEvent(QMouseEvent *event) {
    if (!dragStartX_)
        return QWidget::mouseReleaseEvent(event);
    const double moved = *dragStartX_ - event->position().x();
    dragStartX_.reset();
    // Too little movement for a drag counts as a click. At a width of 400, a swipe needs more than
    // 72 pixels to change the page; anything between springs back.
    if (std::abs(moved) < QApplication::startDragDistance())
        goTo(current_ + (event->position().x() >= width() / 2.0 ? 1 : -1));
    else if (moved > width() * swipeShare)
        goTo(current_ + 1);
    else if (moved < -width() * swipeShare)
        goTo(current_ - 1);
    else
        goTo(current_);
}

void RewindPager::wheelEvent(QWheelEvent *event) {
    // Trackpads report sideways travel in x; a plain wheel scrolls in y.
    const QPoint delta = event->angleDelta();
    // Negative deltas count forward. Small trackpad steps add up: four events of -30 reach 120 and
    // turn one page, after which any remainder is dropped.
    wheelAccumulated_ += delta.x() != 0 ? -delta.x() : -delta.y();
    if (std::abs(wheelAccumulated_) >= wheelStep) {
        goTo(current_ + (wheelAccumulated_ > 0 ? 1 : -1));
        wheelAccumulated_ = 0;
    }
    event->accept();
}

void RewindPager::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Right:
        goTo(current_ + 1);
        return;
    case Qt::Key_Left:
        goTo(current_ - 1);
        return;
    default:
        event->ignore(); // Escape and the rest go on to the page
    }
}

} // namespace tw::ui
