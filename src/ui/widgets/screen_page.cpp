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

QLabel *screenTitle(const QString &text) {
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("screenTitle"));
    screenTitleStyle().in(role::ink).applyTo(label);
    return label;
}

ScreenPage::ScreenPage(const QString &title, QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(role::paper);
    viewport()->setAutoFillBackground(true);

    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(pagePadding, pagePadding, pagePadding, pagePadding);
    auto *columnHost = new QWidget;
    columnHost->setMaximumWidth(columnMaxWidth);
    column_ = new QVBoxLayout(columnHost);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(16);
    // The column grows up to its maximum width; what is left goes to both sides equally.
    outer->addStretch(1);
    outer->addWidget(columnHost, 1000);
    outer->addStretch(1);
    if (!title.isEmpty())
        column_->addWidget(screenTitle(title));
    setWidget(content);
}

} // namespace tw::ui
