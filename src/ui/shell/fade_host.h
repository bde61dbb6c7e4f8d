#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

namespace tw::ui {

// Holds one page at a time; a new page replaces the old one with a cross-fade.
class FadeHost : public QWidget {
    Q_OBJECT
public:
    explicit FadeHost(int fadeMs, QEasingCurve curve = QEasingCurve(QEasingCurve::Linear), QWidget *parent = nullptr);

    // Takes ownership; the old page is deleted.
    void setPage(QWidget *page, bool animate = true);
    QWidget *page() const { return page_; }

    void setFade(int fadeMs, QEasingCurve curve);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int fadeMs_;
    QEasingCurve curve_;
    QPointer<QWidget> page_;
};

} // namespace tw::ui
