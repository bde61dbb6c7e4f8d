#pragma once

#include <QWidget>

namespace tw::ui {

// One short bar per slide, white for the current one and faint for the others.
class RewindIndicators : public QWidget {
    Q_OBJECT
public:
    static constexpr int barWidth = 22;
    static constexpr int barHeight = 3;
    static constexpr int gap = 6;

    explicit RewindIndicators(QWidget *parent = nullptr);

    void setState(qsizetype count, int current);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qsizetype count_ = 0;
    int current_ = 0;
};

} // namespace tw::ui
