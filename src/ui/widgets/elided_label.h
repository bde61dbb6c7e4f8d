#pragma once

#include <QLabel>

namespace tw::ui {

// One line of plain text, cut with an ellipsis where it does not fit; text() stays whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tw::ui
