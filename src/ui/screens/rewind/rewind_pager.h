#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace tw::ui {

// Pages side by side, one in view, swiped horizontally: by dragging with the
// mouse, by the trackpad or wheel, and by the arrow keys. A click on the right
// half goes on, on the left half back, as with story cards.
class RewindPager : public QWidget {
    Q_OBJECT
public:
    explicit RewindPager(QWidget *parent = nullptr);

    // Takes ownership; replaces the pages shown so far and starts on the first.
    void setPages(const QList<QWidget *> &pages);
    qsizetype count() const { return pages_.size(); }
    int currentIndex() const { return current_; }
    void goTo(int index);

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();

    QList<QWidget *> pages_;
    int current_ = 0;
    double offset_ = 0; // scroll position in pixels; page i rests at i × width
    std::optional<double> dragStartX_;
    double dragStartOffset_ = 0;
    double wheelAccumulated_ = 0;
    QVariantAnimation *animation_;
};

} // namespace tw::ui
