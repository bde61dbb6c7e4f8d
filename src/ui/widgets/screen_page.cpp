/*
 * Builds a vertically scrolling page with a centred column of limited width. The constructor nests
 * the column's host in a padded row inside the scroll area, and puts the title first if there is
 * one.
 */
#include "ui/widgets/screen_page.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

namespace {
constexpr int columnMaxWidth = 820;
constexpr int pagePadding = 24;
} // namespace

// The label has no parent yet; adding it to a layout that belongs to a widget gives it one.
QLabel *screenTitle(const QString &text) {
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("screenTitle"));
    screenTitleStyle().in(role::ink).applyTo(label);
    return label;
}

ScreenPage::ScreenPage(const QString &title, QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, so the column can shrink without a horizontal
    // scroll bar.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(role::paper);
    viewport()->setAutoFillBackground(true);

    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(pagePadding, pagePadding, pagePadding, pagePadding);
    columnHost_ = new QWidget;
    columnHost_->setMaximumWidth(columnMaxWidth);
    column_ = new QVBoxLayout(columnHost_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    // The column grows up to its maximum width; what is left goes to both sides equally.
    outer->addStretch(1);
    // The large stretch gives the column nearly all the width until its maximum stops it. In a
    // viewport 1048 wide, 1000 remain inside the padding: 820 for the column and 90 on each side.
    outer->addWidget(columnHost_, 1000);
    outer->addStretch(1);
    if (!title.isEmpty())
        column_->addWidget(screenTitle(title));
    setWidget(content);
}

void ScreenPage::setColumnMaxWidth(int width) { columnHost_->setMaximumWidth(width); }

} // namespace tw::ui
