/*
 * Shows a centred card with a mark, heading, text and one button on a plain background filling the
 * widget. The texts are set once by the constructor, and the button's click is passed on as
 * proceed(), so what comes next is left to whoever connects to that signal.
 */
#include "ui/screens/gate_placeholder.h"

#include "ui/brand/tidewren_mark.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::ui {

GatePlaceholder::GatePlaceholder(const QString &title, const QString &text, const QString &buttonText,
                                 QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("gatePlaceholder"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    // This stretch and the equal one after the card share the spare height, which keeps the card
    // in the vertical middle.
    outer->addStretch(1);

    auto *card = new RCard;
    card->setMaximumWidth(440);
    // Spacing is off so that the explicit gaps between the parts are the whole distance and do not
    // add to a default.
    card->body()->setSpacing(0);
    card->body()->addWidget(new TidewrenMark(26), 0, Qt::AlignLeft);
    card->body()->addSpacing(18);
    card->body()->addWidget(new CardLabel(QStringLiteral("Vorschau")));
    card->body()->addSpacing(6);
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("gateTitle"));
    heading->setWordWrap(true);
    dialogTitleStyle().in(role::ink).applyTo(heading);
    card->body()->addWidget(heading);
    card->body()->addSpacing(10);
    auto *body = new QLabel(text);
    body->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(body);
    card->body()->addWidget(body);
    card->body()->addSpacing(20);
    auto *button = filledButton(buttonText);
    button->setObjectName(QStringLiteral("gateProceed"));
    // Connects signal to signal: the widget neither closes itself nor disables the button, so a
    // second click emits proceed() again.
    connect(button, &QPushButton::clicked, this, &GatePlaceholder::proceed);
    card->body()->addWidget(button, 0, Qt::AlignLeft);

    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

// The colour is looked up at each paint, so a repaint after a theme change picks up the new
// background.
void GatePlaceholder::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Tokens::of(this).paper); }

} // namespace tw::ui
