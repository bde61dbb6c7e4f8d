#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace tw::ui {

// Shows one of its pages; a change of page slides the old one out and the new one in
// from the side it lies on (260 ms, ease-out-cubic).
class PageSlider : public QWidget {
    Q_OBJECT
public:
    explicit PageSlider(QWidget *parent = nullptr);

    void addPage(QWidget *page);
    void setCurrent(int index);
    int current() const { return current_; }
    QWidget *page(int index) const { return pages_.value(index); }
    int count() const { return static_cast<int>(pages_.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(double progress);

    QList<QWidget *> pages_;
    int current_ = 0;
    int previous_ = -1;
    QVariantAnimation *animation_;
};

} // namespace tw::ui
