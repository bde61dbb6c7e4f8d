/*
 * Offers the reasons for skipping a planned day as rows to press and reports the one pressed.
 * skipOptions supplies the options for the day, each becomes a ReasonRow, and a press accepts the
 * dialog and then emits chosen with that option. Dismissing the dialog in another way emits
 * nothing.
 */
#include "ui/dialogs/skip_dialog.h"

#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/keyboard_focus.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// A tappable reason with its consequence below, smaller and muted.
class ReasonRow : public KeyboardFocusButton {
public:
    explicit ReasonRow(const SkipOption &option) {
        setCursor(Qt::PointingHandCursor);
        // paintEvent does not draw this text; it gives the button its accessible name.
        setText(option.label);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 14, 10);
        layout->setSpacing(2);
        auto *reason = new QLabel(option.label);
        interStyle(14, std::nullopt, 600).in(role::ink).applyTo(reason);
        auto *consequence = new QLabel(option.consequence);
        consequence->setWordWrap(true);
        interStyle(12).in(role::muted).applyTo(consequence);
        for (QLabel *label : {reason, consequence}) {
            // Mouse events pass through the labels to the button, so the whole row is one target.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(label);
        }
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override {
        const Tokens &t = Tokens::of(this);
        QPainter painter(this);
        paintBox(painter, rect(), 10, underMouse() ? withOpacity(t.line, 0.5) : t.card, t.line);
        if (hasKeyboardFocus())
            paintFocusRing(painter, rect(), 10);
    }
    // The hover colour is picked in paintEvent from underMouse(), so entering and leaving must
    // each ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

} // namespace

SkipDialog::SkipDialog(const PlannedDay &day, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("skipDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, QStringLiteral("Kein Problem."));
    layout->setSpacing(8);
    auto *lead = new QLabel(QStringLiteral("Was ist los? Der Plan passt sich an."));
    bodyStyle().in(role::ink2).applyTo(lead);
    layout->addWidget(lead);
    layout->addSpacing(6);

    for (const SkipOption &option : skipOptions(day)) {
        auto *row = new ReasonRow(option);
        row->setObjectName(QStringLiteral("skipReason"));
        // option is captured by copy, since the loop's reference is gone by the time of a click.
        connect(row, &QAbstractButton::clicked, this, [this, option] {
            // The dialog is already hidden when handlers of chosen run. Deletion on close is
            // deferred to the event loop, so the signal can still be emitted after accept().
            accept();
            Q_EMIT chosen(option);
        });
        layout->addWidget(row);
    }
    layout->addStretch(1);
    setMinimumWidth(380);
}

} // namespace tw::ui
