/*
 * Puts together the gear page: a subtitle, a host layout for the gear list, then the stock and
 * saddle cards. The list is built as a whole from the app state, once at the start and again when
 * one of three observed values changes, while the two cards below it stay. Cards and dialogs
 * therefore need not tell the screen what they did, as writing to the state is enough.
 */
#include "ui/screens/gear/gear_screen.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/screens/gear/demo_gear_cards.h"
#include "ui/screens/gear/gear_card.h"
#include "ui/screens/gear/gear_dialogs.h"
#include "ui/screens/gear/saddle_card.h"
#include "ui/screens/gear/stock_card.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/live_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int columnMaxWidth = 760;
} // namespace

GearScreen::GearScreen(AppContext &context, QWidget *parent)
    : ScreenPage(u"Ausrüstung"_s, parent), context_(context), gearHost_(new QVBoxLayout) {
    setObjectName(u"gearScreen"_s);
    setColumnMaxWidth(columnMaxWidth);
    column()->addWidget(interStyle(12.5).in(role::muted).label(u"Wartung, Laufleistung und Einstellhilfen"_s,
                                                                 u"gearSubtitle"_s));
    gearHost_->setContentsMargins(0, 0, 0, 0);
    column()->addLayout(gearHost_);
    column()->addWidget(new StockCard(context_));
    column()->addWidget(new SaddleCard(context_));
    column()->addStretch(1);

    const auto rebuild = [this](auto) { rebuildGear(); };
    subscriptions_.push_back(context_.state.userGear.listen(rebuild));
    // The worn kilometres are worked out while a card is being built, so new activities call for
    // new cards.
    subscriptions_.push_back(context_.state.importedActivities.listen(rebuild));
    subscriptions_.push_back(context_.state.userSport.listen(rebuild));
    rebuildGear();
}

void GearScreen::rebuildGear() {
    auto *gear = new QWidget;
    auto *layout = new QVBoxLayout(gear);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const GearItem &item : *context_.state.userGear.get())
        layout->addWidget(gearCard(context_, item));
    auto *add = outlinedButton(u"Ausrüstung hinzufügen"_s);
    add->setObjectName(u"addGearButton"_s);
    connect(add, &QPushButton::clicked, this, &GearScreen::openAddGear);
    layout->addWidget(add, 0, Qt::AlignLeft);
    if (!isRealUser(context_.state)) {
        layout->addWidget(demoBikeCard());
        layout->addWidget(demoShoesCard());
    }
    // The new list is complete before it goes into the host in place of the one shown so far.
    swapContent(gearHost_, gear_, gear);
}

// The parent is the window, not the list, so a rebuild does not take an open dialog with it.
void GearScreen::openAddGear() { (new AddGearDialog(context_, window()))->open(); }

} // namespace tw::ui
