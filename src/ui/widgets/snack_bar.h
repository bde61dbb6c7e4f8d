#pragma once

#include <QString>
#include <QWidget>

namespace tw::ui {

// A floating note at the bottom of the window that shows one text and goes away by itself.
class SnackBar : public QWidget {
    Q_OBJECT
public:
    // Shows text over the window that holds anyWidget for shownMs; replaces a note already shown there.
    static SnackBar *show(QWidget *anyWidget, const QString &text, int shownMs = 4000);

    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SnackBar(QWidget *window, const QString &text);
    void place();
    QString text_;
};

} // namespace tw::ui
