#include "ui/screens/rewind/rewind_screen.h"

#include "ui/app_context.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/screens/rewind/rewind_indicators.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_slide_view.h"
#include "ui/screens/rewind/rewind_slides.h"
#include "ui/shell/page_route.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int edge = 20;
constexpr int iconSize = 20;
constexpr int iconButtonSize = 40;

// The page is dark in both themes, so its buttons bring their own colours and the theme's focus ring.
QString focusRule() {
    return QStringLiteral("QPushButton:focus { border: %1px solid %2; }")
        .arg(focusRingWidth)
        .arg(focusRingColour().name());
}

// A round white icon on the dark page; greyed where there is nowhere to go.
QPushButton *iconButton(const QString &icon, const QString &name, const QString &toolTip) {
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(iconButtonSize, iconButtonSize);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: %1px; background: transparent; }"
                                         "QPushButton:hover { background: rgba(255, 255, 255, 20); }")
                              .arg(iconButtonSize / 2) +
                          focusRule());
    QIcon pixmaps;
    pixmaps.addPixmap(iconPixmap(icon, Qt::white, iconSize, 2.0));
    pixmaps.addPixmap(iconPixmap(icon, QColor(255, 255, 255, 64), iconSize, 2.0), QIcon::Disabled);
    button->setIcon(pixmaps);
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

QPushButton *shareButton() {
    auto *button = outlinedButton(QStringLiteral("Teilen"));
    button->setObjectName(QStringLiteral("rewindShare"));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid #4A463F;"
                                         " border-radius: 10px; padding: 8px 18px; }"
                                         "QPushButton:focus { padding: 7px 17px; }") +
                          focusRule());
    return button;
}

} // namespace

RewindScreen::RewindScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), context_(context), pager_(new RewindPager), indicators_(new RewindIndicators) {
    setObjectName(QStringLiteral("rewindScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(edge, edge, edge, edge);
    layout->setSpacing(12);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new TidewrenMark(22, Qt::white));
    auto *heading = new QLabel(QStringLiteral("REWIND 2026"));
    heading->setObjectName(QStringLiteral("rewindHeading"));
    interStyle(11, Qt::white, 800, std::nullopt, 3).applyTo(heading);
    top->addWidget(heading);
    top->addStretch(1);
    auto *close = iconButton(QStringLiteral("x"), QStringLiteral("rewindClose"), QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &RewindScreen::leave);
    top->addWidget(close);
    layout->addLayout(top);

    layout->addWidget(pager_, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    auto *previous = iconButton(QStringLiteral("chevron-left"), QStringLiteral("rewindPrevious"),
                                QStringLiteral("Vorherige Karte"));
    auto *next = iconButton(QStringLiteral("chevron-right"), QStringLiteral("rewindNext"),
                            QStringLiteral("Nächste Karte"));
    connect(previous, &QPushButton::clicked, this, [this] { pager_->goTo(pager_->currentIndex() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { pager_->goTo(pager_->currentIndex() + 1); });
    bottom->addWidget(previous);
    bottom->addWidget(indicators_, 0, Qt::AlignVCenter);
    bottom->addWidget(next);
    bottom->addStretch(1);
    auto *share = shareButton();
    connect(share, &QPushButton::clicked, this, [this] {
        SnackBar::show(this, QStringLiteral("Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten."));
    });
    bottom->addWidget(share);
    layout->addLayout(bottom);

    connect(pager_, &RewindPager::currentChanged, this, [this, previous, next](int index) {
        indicators_->setState(pager_->count(), index);
        previous->setEnabled(index > 0);
        next->setEnabled(index + 1 < pager_->count());
    });
    persona_ = context.state.demoProfile.listen([this](DemoProfile) { rebuild(); });
    rebuild();
}

void RewindScreen::rebuild() {
    QList<QWidget *> views;
    for (const Slide &slide : rewindSlides(context_.state))
        views.append(new RewindSlideView(slide));
    pager_->setPages(views);
}

void RewindScreen::leave() {
    if (PageRoute *route = PageRoute::of(this))
        route->pop();
    else
        close();
}

void RewindScreen::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), background); }

void RewindScreen::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RewindScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Queued: a page route takes the focus itself once its page is shown; the
    // arrow keys must reach the slides at once, Escape still reaches the route.
    QMetaObject::invokeMethod(pager_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

} // namespace tw::ui
