/*
 * Frames the app with a navigation rail in a wide window or a bottom bar in a narrow one, and
 * shows the selected screen in a fading host beside them. Each bar has its own index, and wide_
 * decides which of the two picks the screen. Selections and layout changes both end in
 * showSelected, which creates the page. The shell also passes available updates to the offer
 * service and, after its first paint, may schedule the data guide.
 */
#include "ui/shell/app_shell.h"

#include "core/store.h"
#include "ui/screens/screen_factory.h"
#include "ui/shell/destinations.h"
#include "ui/shell/fade_host.h"
#include "ui/shell/navigation_bar.h"
#include "ui/theme/easing.h"
#include "ui/theme/tokens.h"

#include <QGridLayout>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace tw::ui {

namespace {
constexpr int screenFadeMs = 180;
constexpr int dataGuideDelayMs = 900;
const QString dataGuideKey = QStringLiteral("dataGuideShown");
} // namespace

// The starting index counts in the rail's destinations and is clamped to 0 to 7, so 12 becomes 7.
// A narrow start shows the screen of tabIndex_ instead.
AppShell::AppShell(AppContext &context, int initialScreen, QWidget *parent)
    : QWidget(parent), context_(context), railIndex_(std::clamp(initialScreen, 0, 7)),
      rail_(new NavigationBar(NavigationBar::Kind::rail, wideDestinations(), this)),
      bottomBar_(new NavigationBar(NavigationBar::Kind::bottom, narrowDestinations(), this)),
      host_(new FadeHost(screenFadeMs, QEasingCurve(), this)) {
    setObjectName(QStringLiteral("appShell"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(rail_, 0, 0);
    grid->addWidget(host_, 0, 1);
    grid->addWidget(bottomBar_, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    rail_->setCurrentIndex(railIndex_);
    bottomBar_->setCurrentIndex(tabIndex_);
    connect(rail_, &NavigationBar::selected, this, &AppShell::selectRail);
    connect(bottomBar_, &NavigationBar::selected, this, &AppShell::selectTab);

    // The listener is in place before the check is started below, so a result that arrives at once
    // is not missed.
    updateOffer_ = context_.state.availableUpdate.listen([this](const Shared<UpdateInfo> &update) {
        if (context_.services.offerUpdate)
            context_.services.offerUpdate(this, update);
    });
    if (context_.services.checkForUpdate)
        context_.services.checkForUpdate();

    wide_ = width() >= wideLayoutMinWidth;
    // Needed here even though resizeEvent also applies the layout: that one acts only when wide_
    // changes, so a shell that keeps its first layout would never get a page.
    applyLayout(false);
}

QWidget *AppShell::currentScreen() const { return host_->page(); }

void AppShell::selectRail(int index) {
    railIndex_ = std::clamp(index, 0, static_cast<int>(wideDestinations().size()) - 1);
    rail_->setCurrentIndex(railIndex_);
    // The index is remembered in either layout, but only the bar of the current layout may change
    // the page.
    if (wide_)
        showSelected(true);
}

void AppShell::selectTab(int index) {
    tabIndex_ = std::clamp(index, 0, static_cast<int>(narrowDestinations().size()) - 1);
    bottomBar_->setCurrentIndex(tabIndex_);
    if (!wide_)
        showSelected(true);
}

void AppShell::applyLayout(bool animate) {
    rail_->setVisible(wide_);
    bottomBar_->setVisible(!wide_);
    showSelected(animate);
}

void AppShell::showSelected(bool animate) {
    // Crossing the width limit can change the screen, as the two indices are kept apart: a
    // selection in the rail does not move the tab, nor the reverse.
    const ScreenId id = wide_ ? wideDestinations()[railIndex_].screen : narrowDestinations()[tabIndex_].screen;
    // The wide layout eases the new screen in fast and the old one out slowly.
    host_->setFade(screenFadeMs, wide_ ? easeOutCubicCurve() : QEasingCurve(QEasingCurve::Linear));
    // A new page is created on each call, even for the screen already shown, so what a page keeps
    // only in its widgets is lost. The fade is set first so that it applies to this change.
    host_->setPage(createScreen(id, context_), animate);
}

void AppShell::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= wideLayoutMinWidth;
    // Only crossing the limit rebuilds the page; other resizing leaves it and its input alone.
    if (wide != wide_) {
        wide_ = wide;
        applyLayout(false);
    }
}

void AppShell::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Tokens::of(this).paper);
    // The first paint starts the wait for the guide, so a slow start does not use up the delay.
    // The flag keeps later repaints from starting further timers.
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        scheduleDataGuide();
    }
}

void AppShell::scheduleDataGuide() {
    // Only a real athlete needs to learn how to bring in data, and only once.
    if (!isRealUser(context_.state) || context_.state.store().getBool(dataGuideKey) == true)
        return;
    // With this as the timer's context, the call is dropped if the shell is destroyed within the
    // 900 ms. Visibility and the service are checked when the timer fires, since both can change
    // while it waits.
    QTimer::singleShot(dataGuideDelayMs, this, [this] {
        // Marked as seen only when a guide really opens.
        if (!isVisible() || !context_.services.showDataUploadGuide)
            return;
        context_.state.store().set(dataGuideKey, true);
        context_.services.showDataUploadGuide(this);
    });
}

} // namespace tw::ui
