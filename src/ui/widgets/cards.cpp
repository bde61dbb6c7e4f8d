/*
 * Draws card surfaces, captions and label/value rows. The painted parts look up their colours at
 * each paint, and the text labels inside a row take theirs from palette roles, so both follow a
 * palette change. The card's shadow is a separate effect object and has to be added or removed
 * when the brightness changes.
 */
#include "ui/widgets/cards.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace tw::ui {

namespace {
constexpr double cardRadius = 14;
constexpr int rowPadding = 9;
constexpr int rowLabelWidth = 88;
} // namespace

void paintBox(QPainter &painter, const QRect &rect, double radius, const QColor &fill, const QColor &border,
              double borderWidth) {
    // A pen is centred on its path, so the path moves in by half the border. For a width of 1 on a
    // box from 0 to 100 it runs from 0.5 to 99.5, and the stroke ends exactly at the edges.
    const double inset = borderWidth / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), radius, radius);
}

RCard::RCard(QWidget *child, int padding, QWidget *parent) : QWidget(parent), body_(new QVBoxLayout(this)) {
    body_->setContentsMargins(padding, padding, padding, padding);
    body_->setSpacing(0);
    if (child)
        body_->addWidget(child);
    // Decides from the palette at construction; changeEvent corrects it if the card later lands in
    // a screen with another theme.
    updateShadow();
}

bool RCard::hasShadow() const { return graphicsEffect() != nullptr; }

void RCard::updateShadow() {
    const bool wantShadow = !Tokens::of(this).isDark;
    // A palette change that keeps the brightness leaves the present effect alone.
    if (wantShadow == hasShadow())
        return;
    if (!wantShadow) {
        // The widget owns its effect, and setting another or null deletes the old one.
        setGraphicsEffect(nullptr);
        return;
    }
    auto *shadow = new QGraphicsDropShadowEffect(this);
    QColor colour = QColor::fromRgba(0xFF1B1917);
    colour.setAlphaF(0.04f);
    shadow->setColor(colour);
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(14);
    setGraphicsEffect(shadow);
}

void RCard::changeEvent(QEvent *event) {
    // Also arrives when a parent's palette changes and is passed down to this card.
    if (event->type() == QEvent::PaletteChange)
        updateShadow();
    QWidget::changeEvent(event);
}

void RCard::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    paintBox(painter, rect(), cardRadius, t.card, t.line);
}

CardLabel::CardLabel(const QString &text, QWidget *parent) : QWidget(parent), text_(text) {
    setFont(interStyle(10.5, std::nullopt, 600, std::nullopt, 1.4).font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CardLabel::sizeHint() const {
    // Rounded up: the painter elides a text that is a fraction wider than the widget.
    const QFontMetricsF fm(font());
    // Measures the upper-case form because that is what gets painted. A width of 71.2 becomes 72.
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(text_.toUpper()))), static_cast<int>(std::ceil(fm.height()))};
}

// A zero minimum width lets a layout squeeze the caption below its text, which shownText then
// cuts.
QSize CardLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

QString CardLabel::shownText() const { return fontMetrics().elidedText(text_.toUpper(), Qt::ElideRight, width()); }

void CardLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(Tokens::of(this).muted);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

InfoRow::InfoRow(const QString &label, const QString &value, bool first, QWidget *parent)
    : QWidget(parent), label_(label), value_(value), first_(first) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, rowPadding, 0, rowPadding);
    row->setSpacing(0);

    auto *labelText = new QLabel(label.toUpper());
    labelText->setObjectName(QStringLiteral("infoRowLabel"));
    interStyle(10, std::nullopt, 600, std::nullopt, 1.1).in(role::muted).applyTo(labelText);
    // The same width in every row makes the values of stacked rows start at one common edge.
    labelText->setFixedWidth(rowLabelWidth);
    labelText->setWordWrap(true); // a long caption takes a second line instead of being cut
    labelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The wrapper sets the line height, which needs rich text, so the value is escaped first:
    // characters such as an ampersand or angle bracket then appear as typed. A line break in the
    // value shows as a space.
    auto *valueText = new QLabel(QStringLiteral("<div style=\"line-height:145%\">%1</div>").arg(value.toHtmlEscaped()));
    valueText->setObjectName(QStringLiteral("infoRowValue"));
    valueText->setTextFormat(Qt::RichText);
    valueText->setWordWrap(true);
    valueText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    interStyle(12.5).in(role::ink).applyTo(valueText);

    // Stretch 0 against 1 gives the value all the width beside the label. Top alignment keeps
    // their first lines level when either one wraps.
    row->addWidget(labelText, 0, Qt::AlignTop);
    row->addWidget(valueText, 1, Qt::AlignTop);
}

void InfoRow::paintEvent(QPaintEvent *) {
    if (first_)
        return;
    QPainter painter(this);
    // The separator belongs to the lower of two rows. It lies in the top padding, clear of the
    // text.
    painter.fillRect(QRect(0, 0, width(), 1), Tokens::of(this).line);
}

} // namespace tw::ui
