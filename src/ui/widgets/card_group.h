#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tw::ui {

// Cards side by side in the given width ratio when there is room, else one below the other.
class CardGroup : public QWidget {
    Q_OBJECT
public:
    // Side by side from this width on.
    static constexpr int rowFromWidth = 860;

    explicit CardGroup(QWidget *parent = nullptr);

    void addCard(QWidget *card, int stretch);
    bool isRow() const { return row_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool row);

    QGridLayout *grid_;
    QList<QWidget *> cards_;
    QList<int> stretches_;
    bool row_ = false;
};

} // namespace tw::ui
