/*
 * Builds a list row that is one large button: labels and an optional control sit in layouts, while
 * the leading icon, the end mark and the hover wash are painted into margins kept free for them.
 * Each resize decides whether the control stands beside the title or below it. switchRow() puts a
 * switch into such a row and ties it to an observable flag in both directions.
 */
#include "ui/widgets/tile_row.h"

#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int leadIconSize = 20;
constexpr int iconGap = 16;
constexpr int markSize = 20;
constexpr int padY = 6;
constexpr int minHeight = 48;
constexpr int controlGap = 12;
} // namespace

TileRow::TileRow(const QString &icon, const QString &title, QWidget *parent)
    : KeyboardFocusButton(parent), icon_(icon),
      title_(interStyle(14, std::nullopt, 600).in(role::ink).label(title, u"rowTitle"_s)),
      subtitle_(interStyle(11.5).in(role::muted).label(QString(), u"rowSubtitle"_s)), layout_(new QHBoxLayout(this)),
      texts_(new QVBoxLayout) {
    setTitle(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (QLabel *label : {title_, subtitle_}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        // Lets a click on the text reach the row, which is the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    subtitle_->hide();
    texts_->setSpacing(2);
    texts_->addWidget(title_);
    texts_->addWidget(subtitle_);
    // The icon and the mark are painted, not laid out, so the margins reserve their room: 20 + 16
    // = 36 on the left and 20 + 8 = 28 on the right.
    layout_->setContentsMargins(leadIconSize + iconGap, padY, markSize + 8, padY);
    layout_->setSpacing(controlGap);
    // The row may get narrower than title and control side by side; it rearranges them then.
    layout_->setSizeConstraint(QLayout::SetNoConstraint);
    layout_->addLayout(texts_, 1);
}

QString TileRow::title() const { return title_->text(); }
QString TileRow::subtitle() const { return subtitle_->text(); }

void TileRow::setTitle(const QString &text) {
    title_->setText(text);
    // paintEvent() does not draw the button's own text; the label shows the title.
    setText(text);
    setAccessibleName(text);
}

void TileRow::setSubtitle(const QString &text) {
    subtitle_->setText(text);
    subtitle_->setVisible(!text.isEmpty());
    setAccessibleDescription(text);
}

void TileRow::setMark(Mark mark) {
    mark_ = mark;
    update();
}

void TileRow::setTone(const QColor &color) {
    tone_ = color;
    interStyle(14, color, 600).applyTo(title_);
    update();
}

// Meant for one control per row, as trailing_ remembers a single one for resizeEvent(). With no
// mark left to paint, the right margin drops to 0 and the control reaches the row's edge.
void TileRow::setTrailing(QWidget *control) {
    mark_ = Mark::none;
    trailing_ = control;
    layout_->setContentsMargins(leadIconSize + iconGap, padY, 0, padY);
    layout_->addWidget(control, 0, Qt::AlignVCenter);
    update();
}

void TileRow::resizeEvent(QResizeEvent *event) {
    // A control too wide to stand beside the title goes below it, rather than being cut.
    if (trailing_) {
        // A row 300 wide with a control 40 wide leaves 300 - 36 - 12 - 40 = 212 for the title. The
        // sum does not depend on where the control is now, so the row cannot flip back and forth
        // at one width.
        const int besideTitle = width() - layout_->contentsMargins().left() - controlGap - trailing_->sizeHint().width();
        const bool below = besideTitle < title_->minimumSizeHint().width();
        // Moves the control only when its place changes. Adding it to one layout takes it out of
        // the other.
        if (below != (texts_->indexOf(trailing_) >= 0)) {
            if (below)
                texts_->addWidget(trailing_, 0, Qt::AlignLeft);
            else
                layout_->addWidget(trailing_, 0, Qt::AlignVCenter);
        }
    }
    QAbstractButton::resizeEvent(event);
}

QSize TileRow::sizeHint() const {
    const QSize content = layout_->sizeHint();
    return {content.width(), std::max(minHeight, content.height())};
}

// Width 0 lets the row shrink below title plus control, so that resizeEvent() gets the chance to
// rearrange them.
QSize TileRow::minimumSizeHint() const { return {0, std::max(minHeight, layout_->minimumSize().height())}; }

// The wash depends on underMouse(), so entering and leaving each need a repaint.
void TileRow::enterEvent(QEnterEvent *event) {
    update();
    QAbstractButton::enterEvent(event);
}

void TileRow::leaveEvent(QEvent *event) {
    update();
    QAbstractButton::leaveEvent(event);
}

void TileRow::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(t.ink, isDown() ? 0.07 : 0.04));
        painter.drawRoundedRect(QRectF(rect()).adjusted(-8, 0, 8, 0), 8, 8);
    }
    const double dpr = devicePixelRatioF();
    // Centred on the title rather than on the row, so the icon stays beside the title when a
    // subtitle or control stands below.
    const int top = title_->geometry().center().y() - leadIconSize / 2;
    painter.drawPixmap(0, top, iconPixmap(icon_, tone_.value_or(t.ink), leadIconSize, dpr));
    const int markTop = (height() - markSize) / 2;
    if (mark_ == Mark::chevron)
        painter.drawPixmap(width() - markSize, markTop, iconPixmap(u"chevron-right"_s, t.muted, markSize, dpr));
    else if (mark_ == Mark::check)
        painter.drawPixmap(width() - markSize, markTop, iconPixmap(u"circle-check"_s, fixed::good, markSize, dpr));
    if (hasKeyboardFocus())
        paintFocusRing(painter, rect(), 8);
}

// flag is captured by reference and has to outlive the row. A click on the row toggles the switch,
// whose toggled() sets the flag and then calls onFlip. A change of the flag from elsewhere comes
// back through showState(), which emits nothing, so the two directions do not chase each other.
TileRow *switchRow(QWidget *parent, const QString &icon, const QString &title, const QString &subtitle,
                       Observable<bool> &flag, std::function<void()> onFlip) {
    auto *row = new TileRow(icon, title, parent);
    row->setSubtitle(subtitle);
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(u"rowSwitch"_s);
    toggle->setAccessibleName(title);
    // One focus stop per row: the row itself, whose click flips the switch.
    toggle->setFocusPolicy(Qt::NoFocus);
    row->setTrailing(toggle);
    row->follow([toggle, &flag] { toggle->showState(flag()); }, flag);
    const auto flip = [&flag, onFlip](bool on) {
        flag.set(on);
        if (onFlip)
            onFlip();
    };
    QObject::connect(toggle, &QAbstractButton::toggled, row, flip);
    QObject::connect(row, &QAbstractButton::clicked, toggle, &QAbstractButton::toggle);
    return row;
}

} // namespace tw::ui
