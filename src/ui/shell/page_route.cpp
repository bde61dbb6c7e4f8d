/*
 * Covers a window with a page, held in a child widget that no layout manages. push() pictures the
 * window, builds the route, which sizes, raises and shows itself, then fades the picture out on
 * top. pop() pictures the window again, hides the route and fades that picture out; the app bar's
 * button, Escape and the mouse's back button all end there. An event filter on the window keeps
 * the route at the window's full size.
 */
#include "ui/shell/page_route.h"

#include "ui/theme/easing.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/fade_overlay.h"
#include "ui/widgets/icon_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::ui {

namespace {
constexpr int fadeMs = 220;
constexpr int appBarHeight = 56;
} // namespace

PageRoute *PageRoute::push(QWidget *anyWidget, QWidget *page, std::optional<QString> title,
                            const TextStyle &titleStyle) {
    QWidget *window = anyWidget->window();
    // Must come before the constructor, which already shows the route; otherwise the picture would
    // hold the new page.
    const QPixmap before = window->grab();
    auto *route = new PageRoute(window, page, title, titleStyle);
    FadeOverlay::fadeOut(window, before, fadeMs, easeOutCubicCurve());
    return route;
}

PageRoute::PageRoute(QWidget *window, QWidget *page, const std::optional<QString> &title,
                     const TextStyle &titleStyle)
    : QWidget(window), page_(page) {
    setObjectName(QStringLiteral("pageRoute"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (title) {
        auto *bar = new QWidget;
        bar->setFixedHeight(appBarHeight);
        auto *barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(8, 0, 16, 0);
        auto *back = new IconButton(QStringLiteral("arrow-left"), QStringLiteral("Zurück"));
        back->setObjectName(QStringLiteral("backButton"));
        connect(back, &QAbstractButton::clicked, this, &PageRoute::pop);
        auto *heading = new QLabel(*title);
        heading->setObjectName(QStringLiteral("pageTitle"));
        titleStyle.in(role::ink).applyTo(heading);
        barLayout->addWidget(back);
        barLayout->addSpacing(4);
        barLayout->addWidget(heading, 1);
        layout->addWidget(bar);
    }
    layout->addWidget(page, 1);
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
    show();
    // A page that names where typing starts (a form's first field) keeps that; other pages leave
    // the keys to the route, away from the screen below.
    (page->focusProxy() ? page : this)->setFocus();
}

// The climb starts at the parent, so a PageRoute passed in is not its own result. Null in gives
// null out.
PageRoute *PageRoute::of(const QWidget *widget) {
    for (QObject *o = widget ? widget->parent() : nullptr; o; o = o->parent()) {
        if (auto *route = qobject_cast<PageRoute *>(o))
            return route;
    }
    return nullptr;
}

void PageRoute::pop() {
    if (popping_)
        return;
    // Never reset: the route lives on until the event loop deletes it, and another call in that
    // time must not fade or emit popped() again.
    popping_ = true;
    QWidget *window = parentWidget();
    // Taken while the route is still visible, so that its picture is what fades away.
    const QPixmap before = window->grab();
    hide();
    FadeOverlay::fadeOut(window, before, fadeMs, easeOutCubicCurve());
    // Receivers connected directly run while the route and its page still exist, though already
    // hidden.
    Q_EMIT popped();
    // Deferred because the caller can be the back button inside this route.
    deleteLater();
}

bool PageRoute::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PageRoute::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageRoute::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::BackButton) {
        pop();
        return;
    }
    QWidget::mousePressEvent(event);
}

// The fill hides the screen below wherever the page itself paints nothing.
void PageRoute::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Tokens::of(this).paper); }

} // namespace tw::ui
