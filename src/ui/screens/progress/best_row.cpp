/*
 * Draws one row of a list as a single button: labels in a layout carry the text, while paintEvent
 * adds the divider, the hover tint and the focus ring. The enter and leave handlers only set the
 * hover flag and ask for a repaint, and paintEvent decides from it and the enabled state what to
 * show.
 */
#include "ui/screens/progress/best_row.h"

#include "ui/theme/text_style.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

QLabel *freshMark() {
    QLabel *mark = interStyle(10.5, Qt::white, 700).label(u"Neu"_s, u"bestFresh"_s);
    mark->setStyleSheet(u"background: %1; border-radius: 8px; padding: 1px 8px;"_s.arg(fixed::good.name()));
    return mark;
}

} // namespace

BestRow::BestRow(const QString &name, const QString &value, const QString &detail, bool fresh, bool first,
                 QWidget *parent)
    : KeyboardFocusButton(parent), first_(first) {
    setObjectName(u"bestRow"_s);
    setFocusPolicy(Qt::StrongFocus);
    // The text sits in child labels, so the button has to be given a spoken name, such as "5 km:
    // 19:42, 3:56 /km, neu". An empty detail leaves out its comma too.
    setAccessibleName(name + u": "_s + value + (detail.isEmpty() ? QString() : u", "_s + detail) +
                      (fresh ? u", neu"_s : QString()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(12);
    QLabel *what = interStyle(13, std::nullopt, 700).in(role::ink).label(name, u"bestName"_s);
    // A common minimum width lets the values of stacked rows start at the same x, as long as no
    // name is wider.
    what->setMinimumWidth(104);
    row->addWidget(what, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(interStyle(15, std::nullopt, 800).in(role::ink).label(value, u"bestValue"_s));
    if (fresh)
        top->addWidget(freshMark(), 0, Qt::AlignVCenter);
    top->addStretch(1);
    lines->addLayout(top);
    if (!detail.isEmpty()) {
        QLabel *more = interStyle(11.5).in(role::muted).label(detail, u"bestDetail"_s);
        more->setWordWrap(true);
        lines->addWidget(more);
    }
    row->addLayout(lines, 1);
    // Runs last because the labels in the nested layouts become children of this row only once
    // those layouts are attached to it; earlier, findChildren would miss them. Mouse events over
    // the text then go to the row itself.
    for (QLabel *label : findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BestRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Tokens &t = Tokens::of(this);
    if (!first_) {
        painter.setPen(QPen(t.line, 1));
        painter.drawLine(QPointF(8, 0.5), QPointF(width() - 8, 0.5));
    }
    // Two pixels off the top keep the tint and the ring clear of the divider.
    const QRectF box = QRectF(rect()).adjusted(1, 2, -1, -1);
    // A disabled row shows no tint even while the pointer is over it.
    if (isEnabled() && hovered_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(t.ink, 0.05));
        painter.drawRoundedRect(box, 8, 8);
    }
    if (isEnabled() && hasKeyboardFocus())
        paintFocusRing(painter, box, 8);
}

void BestRow::enterEvent(QEnterEvent *event) {
    hovered_ = true;
    update();
    KeyboardFocusButton::enterEvent(event);
}

void BestRow::leaveEvent(QEvent *event) {
    hovered_ = false;
    update();
    KeyboardFocusButton::leaveEvent(event);
}

} // namespace tw::ui
