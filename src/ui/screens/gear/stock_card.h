#pragma once

#include "core/observable.h"
#include "ui/widgets/cards.h"

#include <QList>

namespace tw::ui {

class CheckRow;
struct AppContext;

// "Vorrat": the supplements the athlete has at home, which the fuel advice draws on.
class StockCard : public RCard {
    Q_OBJECT
public:
    explicit StockCard(AppContext &context, QWidget *parent = nullptr);

private:
    void showStock();
    void toggle(const QString &name, bool have);

    AppContext &context_;
    QList<CheckRow *> boxes_;
    Subscription subscription_;
};

} // namespace tw::ui
