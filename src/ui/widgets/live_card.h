#pragma once

#include "ui/widgets/cards.h"

class QBoxLayout;
class QVBoxLayout;

namespace tw::ui {

// Puts `fresh` where `current` stands in the layout (or appends it when there is none) and
// deletes the old widget later, so a button of it may have started the swap. The page
// keeps its height meanwhile, and gauges go on from what the old ones showed.
void swapContent(QBoxLayout *layout, QWidget *&current, QWidget *fresh);

// Lets fresh, already put in old's place in a layout, take over on screen: at old's
// geometry, shown at once, its ring gauges going on from those of the same name in
// old. Old goes later, so a button of it may have started the change.
void handOver(QWidget *old, QWidget *fresh);

// A card whose content is built anew from its inputs on every rebuild(). The old content
// goes away later, so a button of it may trigger the rebuild.
class LiveCard : public RCard {
    Q_OBJECT
public:
    explicit LiveCard(int padding = defaultPadding, QWidget *parent = nullptr);

    void rebuild();

protected:
    virtual void fill(QVBoxLayout *content) = 0;

private:
    QWidget *content_ = nullptr;
};

} // namespace tw::ui
