#include "ui/widgets/live_card.h"

#include <QVBoxLayout>

namespace tw::ui {

void swapContent(QBoxLayout *layout, QWidget *&current, QWidget *fresh) {
    if (current) {
        current->hide();
        layout->replaceWidget(current, fresh);
        current->deleteLater();
    } else {
        layout->addWidget(fresh);
    }
    current = fresh;
}

LiveCard::LiveCard(int padding, QWidget *parent) : RCard(nullptr, padding, parent) {}

void LiveCard::rebuild() {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    fill(layout);
    swapContent(body(), content_, content);
}

} // namespace tw::ui
