/*
 * Draws one section line of an activity, with a bar between the label and the duration. SplitRow
 * arranges the three and paints the rule above itself, while FractionBar paints its own track and
 * filling. Both take their values at construction and keep them.
 */
#include "ui/screens/activities/split_row.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tw::ui {

namespace {
constexpr int barHeight = 5;
constexpr int labelWidth = 70;
constexpr int durationWidth = 78;
constexpr int rowPadding = 10;
} // namespace

FractionBar::FractionBar(double fraction, QWidget *parent) : QWidget(parent), fraction_(fraction) {
    setFixedHeight(barHeight);
    // Takes all the width that the two fixed-width labels leave over, at an unchanging height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FractionBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Half the height makes the ends full semicircles: 2.5 for a bar 5 high.
    const double radius = height() / 2.0;
    painter.setBrush(t.line);
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setBrush(t.ink);
    // Painted over the track, so it has to come second. A bar 200 wide with a fraction of 0.25 is
    // filled for 50; a fraction above 1 fills it completely and one below 0 not at all.
    painter.drawRoundedRect(QRectF(0, 0, width() * std::clamp(fraction_, 0.0, 1.0), height()), radius, radius);
}

SplitRow::SplitRow(const QString &label, const QString &duration, double fraction, bool first, QWidget *parent)
    : QWidget(parent), first_(first) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, rowPadding, 0, rowPadding);
    row->setSpacing(0);
    auto *name = new QLabel(label);
    name->setObjectName(QStringLiteral("splitLabel"));
    name->setFixedWidth(labelWidth);
    interStyle(11.5).in(role::muted).applyTo(name);
    auto *time = new QLabel(duration);
    time->setObjectName(QStringLiteral("splitDuration"));
    // Fixed like the label's width, so that the bars of all rows start and end at the same place.
    time->setFixedWidth(durationWidth);
    time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    interStyle(12, std::nullopt, 600).in(role::ink).applyTo(time);
    row->addWidget(name);
    row->addWidget(new FractionBar(fraction), 1, Qt::AlignVCenter);
    row->addWidget(time);
}

void SplitRow::paintEvent(QPaintEvent *) {
    if (first_)
        return;
    QPainter(this).fillRect(QRect(0, 0, width(), 1), Tokens::of(this).line);
}

} // namespace tw::ui
