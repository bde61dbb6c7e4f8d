#pragma once

#include "core/observable.h"
#include "ui/widgets/keyboard_focus.h"

#include <QColor>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tw::ui {

// A tile row (settings, licences): a leading icon, a title, an optional muted subtitle, and at
// its end a chevron, a check mark, nothing, or a control of its own. The whole row is
// the button; it keeps whatever it shows in step with the items it follows.
class TileRow : public KeyboardFocusButton {
    Q_OBJECT
public:
    enum class Mark { chevron, check, none };

    TileRow(const QString &icon, const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    Mark mark() const { return mark_; }

    void setTitle(const QString &text);
    void setSubtitle(const QString &text); // empty: no subtitle line
    void setMark(Mark mark);
    // Title and icon in a colour of their own (the destructive rows).
    void setTone(const QColor &color);
    // A control at the row's end instead of a mark; the row takes ownership.
    void setTrailing(QWidget *control);

    // Runs update now and again whenever one of the items changes, for as long as the row lives.
    template <typename... T>
    void follow(const std::function<void()> &update, Observable<T> &...items) {
        update();
        (subscriptions_.push_back(items.listen([update](const T &) { update(); })), ...);
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString icon_;
    Mark mark_ = Mark::chevron;
    std::optional<QColor> tone_;
    QLabel *title_;
    QLabel *subtitle_;
    QHBoxLayout *layout_;
    QVBoxLayout *texts_;
    QWidget *trailing_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

// A row whose switch shows a flag and sets it when flipped (by the switch or the row).
// onFlip, when given, runs after the flag was set.
TileRow *switchRow(QWidget *parent, const QString &icon, const QString &title, const QString &subtitle, Observable<bool> &flag,
                       std::function<void()> onFlip = {});

} // namespace tw::ui
