#pragma once

#include "ui/widgets/cards.h"

class QBoxLayout;
class QVBoxLayout;

namespace tw::ui {

// Puts `fresh` where `current` stands in the layout (or appends it when there is none) and
// deletes the old widget later, so a button of it may have started the swap. The page
// keeps its height meanwhile, and gauges go on from what the old ones showed.
void swapContent(QBoxLayout *layout, QWidget *&current, QWidget *fresh);

// Lets the ring gauges of fresh take over from the gauges of the same name in old.
void carryGaugesOver(const QWidget *old, QWidget *fresh);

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
