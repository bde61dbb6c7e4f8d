#pragma once

#include "ui/theme/text_style.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace tw::ui {

// A page pushed over the whole window (a detail page, the year review): it
// fades in above what was there and goes away with its back action, Escape or
// the mouse's back button. With a title it gets a flat app bar with a back
// button; without one the page brings its own way out and calls close().
class PageRoute : public QWidget {
    Q_OBJECT
public:
    // Shows page over the window that holds anyWidget; takes ownership. The title is
    // set in the dialog title style unless the page asks for its own.
    static PageRoute *push(QWidget *anyWidget, QWidget *page, std::optional<QString> title,
                           const TextStyle &titleStyle = dialogTitleStyle());

    QWidget *page() const { return page_; }

    // Fades out and deletes the route.
    void pop();

    // The route that holds widget, if any.
    static PageRoute *of(const QWidget *widget);

Q_SIGNALS:
    void popped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageRoute(QWidget *window, QWidget *page, const std::optional<QString> &title, const TextStyle &titleStyle);
    QWidget *page_;
    bool popping_ = false;
};

} // namespace tw::ui
