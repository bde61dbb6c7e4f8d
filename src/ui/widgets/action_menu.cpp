/*
 * Builds a popup window of buttons that is deleted once it closes. The caller creates it with an
 * anchor, adds the entries and then calls popUp, which takes the menu's size from them, so entries
 * belong before that call. The anchor is also the parent and must outlive the open menu.
 */
#include "ui/widgets/action_menu.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tw::ui {

namespace {
constexpr int entrySize = 13;
} // namespace

ActionMenu::ActionMenu(const QString &accessibleName, QWidget *anchor)
    : QFrame(anchor, Qt::Popup), anchor_(anchor), entries_(new QVBoxLayout(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own, yet in the theme of the screen it opens from.
    setAttribute(Qt::WA_WindowPropagation);
    setAccessibleName(accessibleName);
    entries_->setContentsMargins(6, 6, 6, 6);
    entries_->setSpacing(2);
}

QPushButton *ActionMenu::addEntry(const QString &text, std::function<void()> act, std::optional<QColor> colour) {
    QPushButton *entry = menuButton(text, colour);
    entry->setFont(interStyle(entrySize, std::nullopt, 500).font);
    connect(entry, &QPushButton::clicked, this, [this, act = std::move(act)] {
        // The action may rebuild the screen the anchor lives in; the menu is gone by then.
        close();
        // Closing only schedules the deletion, so this lambda and the act it holds still exist
        // when the call starts.
        act();
    });
    entries_->addWidget(entry);
    return entry;
}

void ActionMenu::popUp() {
    adjustSize();
    // An anchor whose bottom right corner is at (500, 300) and a menu 180 wide give a top left of
    // (320, 304).
    const QPoint belowRight = anchor_->mapToGlobal(QPoint(anchor_->width(), anchor_->height()));
    QPoint topLeft(belowRight.x() - width(), belowRight.y() + 4);
    if (const QScreen *screen = anchor_->screen()) {
        const QRect area = screen->availableGeometry();
        // Without room below, the menu goes above the anchor with the same gap of 4.
        if (topLeft.y() + height() > area.bottom())
            topLeft.setY(anchor_->mapToGlobal(QPoint(0, 0)).y() - height() - 4);
        // A menu wider than the space left of the anchor's right edge would start off screen; it
        // is moved right to the screen's edge instead.
        topLeft.setX(std::max(topLeft.x(), area.left()));
    }
    move(topLeft);
    show();
    // A menu without entries has no first item and is shown without moving the focus.
    if (QLayoutItem *first = entries_->itemAt(0); first && first->widget())
        first->widget()->setFocus(Qt::PopupFocusReason);
}

void ActionMenu::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

void ActionMenu::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), t.card);
    painter.setPen(t.line);
    // A one-wide outline reaches a pixel past the rectangle at the right and bottom, so it is
    // shrunk to stay inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tw::ui
