#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tw::ui {

// Widgets side by side in the given width ratio when there is room, else one below the other.
class CardGroup : public QWidget {
    Q_OBJECT
public:
    // Side by side from this width on, unless a group asks for another.
    static constexpr int defaultRowFromWidth = 860;

    explicit CardGroup(int rowFromWidth = defaultRowFromWidth, QWidget *parent = nullptr);

    void addCard(QWidget *card, int stretch);
    // Puts fresh in old's place with old's share; old goes later (a button of it may be the caller).
    void replaceCard(QWidget *old, QWidget *fresh);
    bool isRow() const { return row_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool row);

    int rowFromWidth_;
    QGridLayout *grid_;
    QList<QWidget *> cards_;
    QList<int> stretches_;
    bool row_ = false;
};

} // namespace tw::ui
