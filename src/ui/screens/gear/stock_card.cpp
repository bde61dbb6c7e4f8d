/*
 * Shows a tick box for each supplement product and keeps the boxes in step with the shared stock
 * list. A tick goes to toggle, which publishes a changed copy of the list; the subscription then
 * calls showStock, which sets the boxes from that list. The list in the app state is what counts,
 * and the boxes only mirror it.
 */
#include "ui/screens/gear/stock_card.h"

#include "core/app_state.h"
#include "training/fuel_advice.h"
#include "ui/app_context.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/check_row.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

StockCard::StockCard(AppContext &context, QWidget *parent) : RCard(nullptr, defaultPadding, parent), context_(context) {
    setObjectName(u"stockCard"_s);
    body()->setSpacing(0);
    body()->addWidget(new CardLabel(u"Vorrat · Was hast du zuhause?"_s));
    body()->addSpacing(10);
    QLabel *intro = interStyle(12, std::nullopt, std::nullopt, 1.55)
                        .in(role::ink2)
                        .label(u"Deine Rezepte vor, während und nach dem Training nutzen nur, was hier angehakt ist — "
                               u"fehlt etwas, zeigt TIDEWREN die günstigste und die einfachste Alternative."_s,
                               u"stockIntro"_s);
    intro->setWordWrap(true);
    body()->addWidget(intro);
    body()->addSpacing(8);
    for (const QString &name : supplementProducts()) {
        auto *box = new CheckRow(name);
        box->setObjectName(u"supplement"_s);
        connect(box, &CheckRow::toggled, this, [this, name](bool have) { toggle(name, have); });
        boxes_.append(box);
        body()->addWidget(box);
    }
    // The boxes are already in boxes_ at this point, so showStock finds them all when the listener
    // runs.
    subscription_ = context_.state.supplementStock.listen([this](auto) { showStock(); });
    showStock();
}

// Ticks are set in place, so a box reached with the keyboard keeps its focus.
void StockCard::showStock() {
    const QStringList &stock = *context_.state.supplementStock.get();
    for (CheckRow *box : boxes_) {
        // Blocked because setChecked could otherwise reach toggle through the toggled signal and
        // set the stock again from inside its own listener.
        const QSignalBlocker quiet(box);
        box->setChecked(stock.contains(box->text()));
    }
}

// Works on a copy and publishes it as a new list, leaving the shared one unchanged. A product
// already there is not added twice, and unticking removes all its entries.
void StockCard::toggle(const QString &name, bool have) {
    QStringList stock = *context_.state.supplementStock.get();
    if (have && !stock.contains(name))
        stock.append(name);
    else if (!have)
        stock.removeAll(name);
    context_.state.supplementStock.set(makeShared<QStringList>(std::move(stock)));
}

} // namespace tw::ui
