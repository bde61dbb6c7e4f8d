#pragma once

#include <QLayout>
#include <QList>

namespace tw::ui {

// Lays its widgets out left to right and starts a new line where the width runs out,
// so a row of buttons stays whole in a narrow window.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int spacing = 8, QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem *itemAt(int index) const override { return items_.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items (when `apply`) and gives the height used.
    int arrange(const QRect &rect, bool apply) const;

    int gap_;
    QList<QLayoutItem *> items_;
};

} // namespace tw::ui
