#pragma once

#include "core/observable.h"
#include "ui/widgets/screen_page.h"

#include <vector>

class QVBoxLayout;

namespace tw::ui {

struct AppContext;

// "Ausrüstung": bikes and shoes with their wear points, the supplements at home and
// the saddle-height calculator; in the demo two example cards as well.
class GearScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit GearScreen(AppContext &context, QWidget *parent = nullptr);

private:
    // The own gear and the demo cards; the stock and saddle cards below keep their state.
    void rebuildGear();
    void openAddGear();

    AppContext &context_;
    QVBoxLayout *gearHost_;
    QWidget *gear_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
