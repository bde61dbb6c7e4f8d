#include "ui/screens/rewind/rewind_screen.h"

#include "ui/app_context.h"
#include "ui/brand/tidewren_mark.h"
#include "ui/screens/rewind/rewind_indicators.h"
#include "ui/screens/rewind/rewind_pager.h"
#include "ui/screens/rewind/rewind_slide_view.h"
#include "ui/screens/rewind/rewind_slides.h"
#include "ui/shell/page_route.h"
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
constexpr int closeIconSize = 20;

QPushButton *closeButton() {
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("rewindClose"));
    button->setToolTip(QStringLiteral("Schließen"));
    button->setAccessibleName(QStringLiteral("Schließen"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setFixedSize(40, 40);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    button->setIcon(QIcon(iconPixmap(QStringLiteral("x"), Qt::white, closeIconSize, 2.0)));
    button->setIconSize(QSize(closeIconSize, closeIconSize));
    return button;
}

QPushButton *shareButton() {
    auto *button = outlinedButton(QStringLiteral("Teilen"));
    button->setObjectName(QStringLiteral("rewindShare"));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid #4A463F;"
                                         " border-radius: 10px; padding: 8px 18px; }"));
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
    auto *close = closeButton();
    connect(close, &QPushButton::clicked, this, &RewindScreen::leave);
    top->addWidget(close);
    layout->addLayout(top);

    layout->addWidget(pager_, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(indicators_, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    auto *share = shareButton();
    connect(share, &QPushButton::clicked, this, [this] {
        SnackBar::show(this, QStringLiteral("Karte als Bild exportiert (9:16 und 1:1) — ohne GPS- oder Gesundheitsdaten."));
    });
    bottom->addWidget(share);
    layout->addLayout(bottom);

    connect(pager_, &RewindPager::currentChanged, this,
            [this](int index) { indicators_->setState(pager_->count(), index); });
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
