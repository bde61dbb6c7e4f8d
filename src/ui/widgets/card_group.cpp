/*
 * Lays its cards out in one grid, as a single row or a single column, and switches when the width
 * crosses a threshold. cards_ and stretches_ run in parallel, and a card's index is its column or
 * row. Adding, replacing and resizing all end in arrange, which refills the grid from these lists.
 */
#include "ui/widgets/card_group.h"

#include "ui/widgets/live_card.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace tw::ui {

namespace {
constexpr int gap = 16;
}

CardGroup::CardGroup(int rowFromWidth, QWidget *parent)
    : QWidget(parent), rowFromWidth_(rowFromWidth), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(gap);
}

void CardGroup::addCard(QWidget *card, int stretch) {
    cards_.append(card);
    stretches_.append(stretch);
    arrange(row_);
}

void CardGroup::replaceCard(QWidget *old, QWidget *fresh) {
    const qsizetype index = cards_.indexOf(old);
    if (index < 0)
        return;
    // Must come before the list entry is overwritten: arrange removes only the widgets still
    // listed.
    grid_->removeWidget(old);
    cards_[index] = fresh;
    fresh->setParent(this);
    arrange(row_);
    handOver(old, fresh);
}

void CardGroup::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const bool row = event->size().width() >= rowFromWidth_;
    // Resizing within one mode costs no new layout. With a threshold of 860, 859 is a column and
    // 860 a row.
    if (row != row_)
        arrange(row);
}

void CardGroup::arrange(bool row) {
    row_ = row;
    for (QWidget *card : std::as_const(cards_))
        grid_->removeWidget(card);
    // The grid remembers a column's stretch after its widgets have left, so a former row would
    // keep claiming width for empty columns.
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnStretch(column, 0);
    for (int i = 0; i < cards_.size(); ++i) {
        // Ignoring the width hint lets the stretch factors alone share the row.
        cards_[i]->setSizePolicy(row ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (row) {
            grid_->addWidget(cards_[i], 0, i);
            // Stretches 2 and 1 in a width of 900 share 884 after the gap, about 589 and 295.
            grid_->setColumnStretch(i, stretches_[i]);
        } else {
            grid_->addWidget(cards_[i], i, 0);
        }
    }
}

} // namespace tw::ui
