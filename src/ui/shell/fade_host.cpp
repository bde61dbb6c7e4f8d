/*
 * Swaps pages by picturing the old one, hiding it and showing the new one beneath the fading
 * picture; page and overlays follow the host's size.
 */
#include "ui/shell/fade_host.h"

#include "ui/widgets/fade_overlay.h"

namespace tw::ui {

FadeHost::FadeHost(int fadeMs, QEasingCurve curve, QWidget *parent)
    : QWidget(parent), fadeMs_(fadeMs), curve_(std::move(curve)) {}

void FadeHost::setFade(int fadeMs, QEasingCurve curve) {
    fadeMs_ = fadeMs;
    curve_ = std::move(curve);
}

void FadeHost::setPage(QWidget *page, bool animate) {
    QPixmap before;
    // Must come before hide(). A first page, a hidden host or an empty size leaves the picture
    // null, and the swap is immediate.
    if (animate && page_ && isVisible() && !size().isEmpty())
        before = grab();
    if (page_) {
        page_->hide();
        // Deferred because the call can come from a signal inside the old page, such as a clicked
        // row in MoreScreen.
        page_->deleteLater();
    }
    page_ = page;
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    // The old picture fades out on top of the new page.
    if (!before.isNull())
        FadeOverlay::fadeOut(this, before, fadeMs_, curve_);
    page->setFocus();
}

void FadeHost::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (page_)
        page_->setGeometry(rect());
    for (auto *child : findChildren<FadeOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(rect());
}

} // namespace tw::ui
