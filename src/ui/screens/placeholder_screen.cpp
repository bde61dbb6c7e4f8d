/*
 * Builds a titled page with a single card saying that the area is still in the making; everything
 * happens in the constructor, and the page keeps no state and reacts to nothing afterwards.
 */
#include "ui/screens/placeholder_screen.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

PlaceholderScreen::PlaceholderScreen(const QString &title, QWidget *parent) : ScreenPage(title, parent) {
    setObjectName(QStringLiteral("placeholderScreen"));
    auto *card = new RCard;
    card->body()->setSpacing(10);
    card->body()->addWidget(new CardLabel(QStringLiteral("In Arbeit")));
    auto *text = new QLabel(QStringLiteral("Dieser Bereich entsteht gerade. Er kommt mit einer der nächsten Versionen "
                                           "von TIDEWREN."));
    text->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(text);
    card->body()->addWidget(text);
    column()->addWidget(card);
    // Takes the height left over, so the card stays at the top.
    column()->addStretch(1);
}

} // namespace tw::ui
