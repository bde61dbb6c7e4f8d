/*
 * Shows one line of the comparison, a label and two values, and paints a rule along its top edge
 * unless it is the first line. The contents are set once in the constructor.
 */
#include "ui/screens/activities/compare_delta.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tw::ui {

namespace {
constexpr int labelWidth = 130;
constexpr int rowPadding = 10;
} // namespace

CompareDelta::CompareDelta(const QString &label, const QString &a, const QString &b, bool first, QWidget *parent)
    : QWidget(parent), first_(first) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, rowPadding, 0, rowPadding);
    row->setSpacing(0);
    auto *name = new QLabel(label.toUpper());
    name->setObjectName(QStringLiteral("deltaLabel"));
    name->setFixedWidth(labelWidth);
    interStyle(10, std::nullopt, 600, std::nullopt, 1.1).in(role::muted).applyTo(name);
    row->addWidget(name);
    // Both values get the same stretch and the label before them has a fixed width, so the columns
    // line up across rows that are laid out independently of each other.
    for (const auto &[value, objectName] : {std::pair{a, "deltaA"}, std::pair{b, "deltaB"}}) {
        auto *shown = new QLabel(value);
        shown->setObjectName(QLatin1String(objectName));
        interStyle(12.5, std::nullopt, 600).in(role::ink).applyTo(shown);
        row->addWidget(shown, 1);
    }
}

void CompareDelta::paintEvent(QPaintEvent *) {
    if (first_)
        return;
    QPainter(this).fillRect(QRect(0, 0, width(), 1), Tokens::of(this).line);
}

} // namespace tw::ui
