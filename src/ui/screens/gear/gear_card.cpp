/*
 * Builds the widget for one piece of gear: a header with buttons to add a point or delete the
 * item, and a row per wear point that sets the worn kilometres against the interval. gearCard()
 * calls pointRow(), whose button opens the menu made by openActions(). The card is a snapshot: its
 * handlers change the app state by id or open a dialog, but do not touch what is shown. The caller
 * has to build a new card to show a change.
 */
#include "ui/screens/gear/gear_card.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "gear/gear_edits.h"
#include "gear/gear_wear.h"
#include "ui/app_context.h"
#include "ui/screens/gear/gear_dialogs.h"
#include "ui/screens/gear/wear_bar.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/action_menu.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// item and point belong to the button's click handler and can vanish with it, so the entries copy
// the ids, or the whole point, instead of keeping references.
void openActions(AppContext &context, const GearItem &item, const WearPoint &point, QWidget *anchor) {
    auto *menu = new ActionMenu(u"Aktionen"_s, anchor);
    menu->setObjectName(u"pointActions"_s);
    // The dialog's parent is the window: the card goes when the list changes.
    QWidget *window = anchor->window();
    menu->addEntry(u"Erledigt — Zähler auf 0"_s, [&context, itemId = item.id, pointId = point.id] {
        resetWearPoint(context.state, itemId, pointId, context.clock.now().toMSecsSinceEpoch());
    })->setObjectName(u"pointDone"_s);
    menu->addEntry(u"Intervall ändern"_s, [&context, window, itemId = item.id, point] {
        (new IntervalDialog(context, itemId, point.id, point.name, point.interval, window))->open();
    })->setObjectName(u"pointInterval"_s);
    menu->addEntry(u"Punkt löschen"_s, [&context, itemId = item.id, pointId = point.id] {
        removeWearPoint(context.state, itemId, pointId);
    }, fixed::bad)->setObjectName(u"pointDelete"_s);
    menu->popUp();
}

QWidget *pointRow(AppContext &context, const GearItem &item, const WearPoint &point) {
    auto *row = new QWidget;
    row->setObjectName(u"wearPoint"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const double worn = kmSinceReset(point, item.sport, *context.state.importedActivities.get());
    // The bar gets whole kilometres, rounded to the nearest: 249.6 is shown as 250.
    auto *bar = new WearBar(point.name, std::llround(worn), point.interval, u"km"_s);
    bar->setObjectName(u"wearBar"_s);
    layout->addWidget(bar, 1);
    auto *actions = new IconButton(u"ellipsis-vertical"_s, u"Aktionen"_s);
    actions->setObjectName(u"pointActionsButton"_s);
    // The button is sender and context at once, so the connection, with its copies of item and
    // point, lives no longer than the button.
    QObject::connect(actions, &IconButton::clicked, actions,
                     [&context, item, point, actions] { openActions(context, item, point, actions); });
    layout->addWidget(actions, 0, Qt::AlignTop);
    return row;
}

} // namespace

// The card is returned without a parent, so the caller has to place it in a layout or give it one.
QWidget *gearCard(AppContext &context, const GearItem &item) {
    auto *card = new RCard;
    card->setObjectName(u"gearCard"_s);
    card->body()->setSpacing(6);

    auto *header = new QHBoxLayout;
    header->setSpacing(2);
    // Any sport other than "rad" gets the caption for shoes.
    auto *caption = new CardLabel((item.sport == u"rad"_s ? u"Rad"_s : u"Laufschuhe"_s) + u" · "_s + item.name);
    caption->setObjectName(u"gearCaption"_s);
    header->addWidget(caption, 1, Qt::AlignVCenter);
    auto *addPoint = new IconButton(u"plus"_s, u"Wartungspunkt hinzufügen"_s);
    addPoint->setObjectName(u"addPointButton"_s);
    // The window is looked up on the click: while the card is being built it has no parent, and
    // window() would return the card itself.
    QObject::connect(addPoint, &IconButton::clicked, card, [&context, item, card] {
        (new AddPointDialog(context, item, card->window()))->open();
    });
    header->addWidget(addPoint);
    auto *remove = new IconButton(u"trash-2"_s, u"Ausrüstung löschen"_s);
    remove->setObjectName(u"removeGearButton"_s);
    QObject::connect(remove, &IconButton::clicked, card, [&context, id = item.id] { removeGearItem(context.state, id); });
    header->addWidget(remove);
    card->body()->addLayout(header);

    if (item.points.isEmpty()) {
        QLabel *empty = interStyle(12, std::nullopt, std::nullopt, 1.5)
                            .in(role::muted)
                            .label(u"Noch keine Wartungspunkte — mit + hinzufügen. Die Kilometer zählen automatisch "
                                   u"aus deinen Aktivitäten."_s,
                                   u"noPoints"_s);
        empty->setWordWrap(true);
        card->body()->addWidget(empty);
    }
    for (const WearPoint &point : item.points)
        card->body()->addWidget(pointRow(context, item, point));
    return card;
}

} // namespace tw::ui
