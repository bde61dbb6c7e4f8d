#pragma once

#include <QColor>
#include <QFrame>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tw::ui {

// A small pop-up list of actions under the button that opened it. Arrow keys move
// between the entries, Enter or Space runs one, Esc or a click outside closes it.
class ActionMenu : public QFrame {
    Q_OBJECT
public:
    ActionMenu(const QString &accessibleName, QWidget *anchor);

    // An entry that closes the menu and then runs act; colour replaces the ink of its text.
    QPushButton *addEntry(const QString &text, std::function<void()> act, std::optional<QColor> colour = {});
    // Shows the menu below the anchor, right edges aligned, with the first entry focused.
    void popUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *anchor_;
    QVBoxLayout *entries_;
};

} // namespace tw::ui
