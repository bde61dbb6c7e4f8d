/*
 * Shows either the list of rows or one opened screen, each as the single page of a FadeHost. A
 * row's click leads to open, which builds the page; the back button, Escape and the mouse's back
 * button lead to back, which builds the list anew. showingPage_ says which of the two is up and
 * has to change together with the host's page, because the key and mouse handlers go by it.
 */
#include "ui/shell/more_screen.h"

#include "ui/screens/screen_factory.h"
#include "ui/shell/fade_host.h"
#include "ui/shell/more_row.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/screen_page.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

constexpr int pageFadeMs = 200;

} // namespace

MoreScreen::MoreScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), context_(context), host_(new FadeHost(pageFadeMs, QEasingCurve(QEasingCurve::OutCubic), this)) {
    setObjectName(QStringLiteral("moreScreen"));
    // Lets the screen itself hold the focus, so Escape reaches keyPressEvent even when no child
    // has it.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host_);
    host_->setPage(buildList(), false);
}

QWidget *MoreScreen::currentPage() const { return host_->page(); }

QWidget *MoreScreen::buildList() {
    auto *page = new ScreenPage(QStringLiteral("Mehr"));
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    const auto &destinations = moreRows();
    for (int i = 0; i < destinations.size(); ++i) {
        auto *row = new MoreRow(destinations[i], i + 1 == destinations.size());
        row->setObjectName(QStringLiteral("moreRow_%1").arg(i));
        // Only the index is captured; open looks it up in moreRows() again, so rows and list must
        // keep the same order.
        connect(row, &QAbstractButton::clicked, this, [this, i] { open(i); });
        list->addWidget(row);
    }
    page->column()->addWidget(rows);
    page->column()->addStretch(1);
    return page;
}

QWidget *MoreScreen::buildPage(const Destination &row) {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("morePage"));
    page->setBackgroundRole(role::paper);
    // A plain child widget paints no background of its own; this fills the page, including the
    // area behind the transparent bar, with the paper colour.
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A flat, transparent app bar: back action and the row's label.
    auto *bar = new QWidget;
    bar->setFixedHeight(56);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 16, 0);
    auto *backButton = new IconButton(QStringLiteral("arrow-left"), QStringLiteral("Zurück"));
    backButton->setObjectName(QStringLiteral("backButton"));
    connect(backButton, &QAbstractButton::clicked, this, &MoreScreen::back);
    auto *title = new QLabel(row.label);
    title->setObjectName(QStringLiteral("pageTitle"));
    interStyle(17, std::nullopt, 800).in(role::ink).applyTo(title);
    barLayout->addWidget(backButton);
    barLayout->addSpacing(4);
    // The stretch gives the title the remaining width and keeps the back button at the left edge.
    barLayout->addWidget(title, 1);

    layout->addWidget(bar);
    layout->addWidget(createScreen(row.screen, context_), 1);
    return page;
}

// An index outside the list is ignored. There is no history: opening a row while another page is
// up replaces that page, and back still goes to the list.
void MoreScreen::open(int row) {
    if (row < 0 || row >= moreRows().size())
        return;
    showingPage_ = true;
    host_->setPage(buildPage(moreRows()[row]));
}

void MoreScreen::back() {
    if (!showingPage_)
        return;
    showingPage_ = false;
    host_->setPage(buildList());
}

void MoreScreen::keyPressEvent(QKeyEvent *event) {
    // With the list up, Escape is not consumed here but goes to the base class, so a parent can
    // still handle it.
    if (event->key() == Qt::Key_Escape && showingPage_) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MoreScreen::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::BackButton && showingPage_) {
        back();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace tw::ui
