#include "ui/widgets/live_card.h"

#include "ui/widgets/ring_gauge.h"

#include <QVBoxLayout>

namespace tw::ui {

namespace {

void carryGaugesOver(const QWidget *old, QWidget *fresh) {
    for (RingGauge *gauge : fresh->findChildren<RingGauge *>()) {
        if (gauge->objectName().isEmpty())
            continue;
        if (const auto *before = old->findChild<RingGauge *>(gauge->objectName()))
            gauge->continueFrom(before->shownFraction());
    }
}

} // namespace

void handOver(QWidget *old, QWidget *fresh) {
    carryGaugesOver(old, fresh);
    fresh->setGeometry(old->geometry());
    // Shown at once rather than with the next event: hiding the old widget first
    // would let the page shrink for a moment and lose its scroll position.
    fresh->setVisible(old->isVisibleTo(old->parentWidget()));
    old->hide();
    old->deleteLater();
}

void swapContent(QBoxLayout *layout, QWidget *&current, QWidget *fresh) {
    if (current) {
        layout->replaceWidget(current, fresh);
        handOver(current, fresh);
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
