/*
 * Shows a short text as a child widget laid over the bottom of a window. show retires earlier bars
 * of that window, creates a new one and starts its timer; the bar deletes itself when the time is
 * up. An event filter on the window calls place again at each resize, so the bar stays centred at
 * the bottom.
 */
#include "ui/widgets/snack_bar.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace tw::ui {

namespace {
constexpr int margin = 16;
constexpr int padH = 16;
constexpr int padV = 14;
constexpr int maxWidth = 560;
} // namespace

SnackBar *SnackBar::show(QWidget *anyWidget, const QString &text, int shownMs) {
    QWidget *window = anyWidget->window();
    for (auto *old : window->findChildren<SnackBar *>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto *bar = new SnackBar(window, text);
    // The bar is the timer's receiver, so a bar that is replaced early takes its pending call with
    // it.
    QTimer::singleShot(shownMs, bar, &QObject::deleteLater);
    return bar;
}

SnackBar::SnackBar(QWidget *window, const QString &text) : QWidget(window), text_(text) {
    setObjectName(QStringLiteral("snackBar"));
    // The font has to be set before place(), which measures the text with it.
    setFont(bodyStyle().font);
    window->installEventFilter(this);
    place();
    raise();
    // Qualified because the static show hides the inherited one.
    QWidget::show();
}

void SnackBar::place() {
    const QWidget *window = parentWidget();
    // A window 1000 wide gives 560 at x 220; one 400 wide gives 368 at x 16.
    const int width = std::min(maxWidth, window->width() - 2 * margin);
    const QRect textBox = fontMetrics().boundingRect(QRect(0, 0, width - 2 * padH, 10000), Qt::TextWordWrap, text_);
    const int height = textBox.height() + 2 * padV;
    setGeometry((window->width() - width) / 2, window->height() - height - margin, width, height);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *) {
    const Tokens &t = Tokens::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(t.ink); // inverse of the page, as floating notes are
    painter.drawRoundedRect(rect(), 10, 10);
    painter.setPen(t.paper);
    painter.drawText(rect().adjusted(padH, padV, -padH, -padV), Qt::TextWordWrap | Qt::AlignVCenter, text_);
}

} // namespace tw::ui
