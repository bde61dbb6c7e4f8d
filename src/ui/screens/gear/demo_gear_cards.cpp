/*
 * Builds two gear cards from fixed example values, without reading or changing app state. Both
 * start from the same captioned shell. The bike card then feeds a table of used and limit values
 * to wear bars, while the shoes card uses rows with an icon, texts and a plain bar. The finished
 * cards have no parent, so the caller takes them over by putting them in a layout or giving them
 * one.
 */
#include "ui/screens/gear/demo_gear_cards.h"

#include "ui/screens/gear/wear_bar.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int iconBox = 38;

// The outlined square the icon of an example row sits in.
class IconBox : public QWidget {
public:
    explicit IconBox(const QString &icon) {
        setFixedSize(iconBox, iconBox);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout centres the icon, so the box size can change without a new offset; the zero
        // margins leave it the full 38 pixels.
        layout->addWidget(new TintedIcon(icon, 17, role::ink2), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBox(painter, rect(), 11, Qt::transparent, Tokens::of(this).line);
    }
};

// The bar takes progress as a fraction from 0 to 1 and does not derive it from the texts. Whoever
// edits the kilometres in a subtitle must adapt the fraction and the trailing note as well.
QWidget *gearRow(const QString &icon, const QString &title, const QString &subtitle, const QString &trailing,
                 double progress) {
    auto *row = new QWidget;
    row->setObjectName(u"gearRow"_s);
    auto *layout = new QHBoxLayout(row);
    // The gap below belongs to the row itself, because the card's own spacing is zero.
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(12);
    layout->addWidget(new IconBox(icon), 0, Qt::AlignTop);

    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    text->addWidget(interStyle(13.5, std::nullopt, 600).in(role::ink).label(title, u"gearRowTitle"_s));
    QLabel *sub = interStyle(11.5).in(role::muted).label(subtitle, u"gearRowSubtitle"_s);
    sub->setWordWrap(true);
    text->addWidget(sub);
    text->addSpacing(4);
    auto *bar = new StepBar;
    bar->setFraction(progress);
    text->addWidget(bar);
    // The text column gets the stretch, so it takes the width left by the icon and the trailing
    // note, and the subtitle wraps within it.
    layout->addLayout(text, 1);

    layout->addWidget(interStyle(11, std::nullopt, 600).in(role::muted).label(trailing, u"gearRowTrailing"_s), 0,
                      Qt::AlignTop);
    return row;
}

RCard *exampleCard(const QString &caption, const QString &name) {
    auto *card = new RCard;
    card->setObjectName(name);
    // With no spacing of its own, the card leaves the distances to the 14 pixels below the caption
    // and to the margins of what is added.
    card->body()->setSpacing(0);
    card->body()->addWidget(new CardLabel(caption));
    card->body()->addSpacing(14);
    return card;
}

} // namespace

QWidget *demoBikeCard() {
    RCard *card = exampleCard(u"Beispiel · Rennrad Canyon Endurace"_s, u"demoBikeCard"_s);
    // Used and limit are both in kilometres and go to the bar as raw numbers. The first row has
    // used 240 of 250, or 96 percent, while the last is at 2900 of 8000, about 36 percent, so the
    // examples show nearly due and barely worn parts together.
    const struct {
        QString label;
        int used;
        int limit;
    } points[] = {{u"Kette ölen (nass gefahren)"_s, 240, 250},
                  {u"Kette tauschen (12-fach, 0,5 %)"_s, 2400, 3000},
                  {u"Ritzel/Kassette"_s, 6500, 8000},
                  {u"Reifen hinten"_s, 2900, 4000},
                  {u"Reifen vorn"_s, 2900, 8000}};
    for (const auto &point : points)
        card->body()->addWidget(new WearBar(point.label, point.used, point.limit, u"km"_s));
    return card;
}

QWidget *demoShoesCard() {
    RCard *card = exampleCard(u"Beispiel · Laufschuhe"_s, u"demoShoesCard"_s);
    // The numbers belong together: 680 / 800 = 0.85, and 800 - 680 leaves the 120 km of the note.
    // In the next row 210 / 450 is rounded to 0.47.
    card->body()->addWidget(
        gearRow(u"footprints"_s, u"Daily Trainer"_s, u"680 von 800 km gelaufen"_s, u"Wechsel in 120 km"_s, 0.85));
    card->body()->addWidget(gearRow(u"footprints"_s, u"Carbon-Racer"_s, u"210 von 450 km — nur Wettkampf & Tempo"_s,
                                    u"Alles im Rahmen"_s, 0.47));
    return card;
}

} // namespace tw::ui
