#pragma once

#include "ui/shell/destinations.h"
#include "ui/widgets/keyboard_focus.h"

#include <QList>
#include <QWidget>

namespace tw::ui {

// One destination: icon above its label; the selected one sits on ink at 8 %.
class NavItem : public KeyboardFocusButton {
    Q_OBJECT
public:
    NavItem(const Destination &destination, QWidget *parent = nullptr);
    QSize sizeHint() const override;

    // The label as painted: a label wider than the item is set a little smaller before it is
    // cut, since fonts run wider on some systems ("Einstellungen" on Windows).
    QFont labelFont() const;
    QString shownLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int labelRoom() const;

    QString icon_;
    bool hovered_ = false;
};

// The rail of the wide layout (brand mark on top, items stacked) or the bottom
// bar of the narrow layout (items side by side, 64 high).
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { rail, bottom };

    NavigationBar(Kind kind, const QList<Destination> &destinations, QWidget *parent = nullptr);

    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    NavItem *item(int index) const { return items_.value(index); }

Q_SIGNALS:
    void selected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
    QList<NavItem *> items_;
    int current_ = -1;
};

} // namespace tw::ui
