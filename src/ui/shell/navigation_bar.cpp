/*
 * Builds a vertical or horizontal bar of mutually exclusive buttons that paint themselves. A click
 * first updates the bar's own selection through setCurrentIndex and then goes out as selected;
 * setCurrentIndex emits nothing, so an owner can set the selection from code without setting off
 * its own handler. Items work out their label's font and text from their current width on every
 * paint, so a resize needs no extra bookkeeping.
 */
#include "ui/shell/navigation_bar.h"

#include "ui/brand/tidewren_mark.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tw::ui {

namespace {
constexpr int kIconSize = 20;
constexpr int railWidth = 96;
constexpr int railItemHeight = 58;
constexpr int bottomBarHeight = 64;
// A label is set at most this much smaller to fit; beyond that it is cut.
constexpr qreal smallestLabelScale = 0.85;
} // namespace

NavItem::NavItem(const Destination &destination, QWidget *parent)
    : KeyboardFocusButton(parent), icon_(destination.icon) {
    setText(destination.label);
    setCheckable(true);
    // Qt keeps buttons of the same parent exclusive, so checking one unchecks the others. This
    // relies on the items being direct children of one bar.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFont(interStyle(11, std::nullopt, 600).font);
    setAccessibleName(destination.label);
    // Reached with Tab, not focused by a click, so the focus ring means the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

// 96 less the rail's side margins of 6 each gives 84, the width an item has in the rail.
QSize NavItem::sizeHint() const { return {railWidth - 12, railItemHeight}; }

void NavItem::enterEvent(QEnterEvent *event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavItem::leaveEvent(QEvent *event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavItem::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 3, -2, -3);
    if (isChecked() || hovered_) {
        painter.setPen(Qt::NoPen);
        // Selection wins over hover: a selected item keeps the stronger tint under the mouse.
        painter.setBrush(withOpacity(t.ink, isChecked() ? 0.08 : 0.04));
        painter.drawRoundedRect(box, 12, 12);
    }
    if (hasKeyboardFocus())
        paintFocusRing(painter, box, 12);
    const QColor colour = isChecked() ? t.ink : t.ink2;
    const QFont label = labelFont();
    const QFontMetrics fm(label);
    // Icon, gap and text line are centred as one block: with a 14 px line that is 20 + 4 + 14 =
    // 38, so in a height of 58 it starts at 10.
    const int contentHeight = kIconSize + 4 + fm.height();
    const int top = (height() - contentHeight) / 2;
    painter.drawPixmap(QPoint((width() - kIconSize) / 2, top),
                       iconPixmap(icon_, colour, kIconSize, devicePixelRatioF()));
    painter.setPen(colour);
    painter.setFont(label);
    painter.drawText(QRect(0, top + kIconSize + 4, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, shownLabel());
}

QFont NavItem::labelFont() const {
    QFont label = font();
    const qreal natural = QFontMetricsF(label).horizontalAdvance(text());
    // In a room of 80 a label 90 wide is scaled by 0.89 and fits; one 100 wide would need 0.8,
    // stops at 0.85 and is left for shownLabel to cut.
    if (natural > labelRoom())
        label.setPointSizeF(label.pointSizeF() * std::max(smallestLabelScale, labelRoom() / natural));
    return label;
}

QString NavItem::shownLabel() const {
    // Measured in the already reduced font, so a label that fits after scaling comes back whole.
    return QFontMetrics(labelFont()).elidedText(text(), Qt::ElideRight, labelRoom());
}

int NavItem::labelRoom() const { return width() - 4; }

NavigationBar::NavigationBar(Kind kind, const QList<Destination> &destinations, QWidget *parent)
    : QWidget(parent), kind_(kind) {
    QBoxLayout *layout = nullptr;
    if (kind == Kind::rail) {
        setFixedWidth(railWidth);
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 20, 6, 16);
        layout->setSpacing(2);
        layout->addWidget(new TidewrenMark(30), 0, Qt::AlignHCenter);
        layout->addSpacing(22);
    } else {
        setFixedHeight(bottomBarHeight);
        layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(0);
    }
    for (int i = 0; i < destinations.size(); ++i) {
        auto *item = new NavItem(destinations[i], this);
        item->setObjectName(QStringLiteral("nav_%1").arg(i));
        if (kind == Kind::rail) {
            item->setFixedHeight(railItemHeight);
        } else {
            item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        }
        // The selection is set before the signal, so a receiver that asks currentIndex() gets the
        // new value. Clicking the item already selected emits selected again.
        connect(item, &QAbstractButton::clicked, this, [this, i] {
            setCurrentIndex(i);
            Q_EMIT selected(i);
        });
        items_.append(item);
        layout->addWidget(item);
    }
    // Takes up the spare height, so the items stay together below the mark.
    if (kind == Kind::rail)
        layout->addStretch(1);
}

void NavigationBar::setCurrentIndex(int index) {
    current_ = index;
    // value() yields null for an index without an item, so nothing is checked then.
    if (auto *item = items_.value(index))
        item->setChecked(true);
}

void NavigationBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), t.card);
    // The dividing line is on the right edge of the rail and on the top edge of the bottom bar.
    if (kind_ == Kind::rail)
        painter.fillRect(QRect(width() - 1, 0, 1, height()), t.line);
    else
        painter.fillRect(QRect(0, 0, width(), 1), t.line);
}

} // namespace tw::ui
