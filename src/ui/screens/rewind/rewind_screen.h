#pragma once

#include "core/observable.h"
#include "ui/screens/rewind/rewind_slides.h"

#include <QWidget>

class QPushButton;

namespace tw::ui {

struct AppContext;
class RewindIndicators;
class RewindPager;

// The year review: a dark page of large-number slides to swipe through.
class RewindScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QColor background = QColor::fromRgba(0xFF1B1917);

    explicit RewindScreen(AppContext &context, QWidget *parent = nullptr);

    RewindPager *pager() const { return pager_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void leave();
    // The slide in view as PNG cards in the export folder.
    void share();

    AppContext &context_;
    int year_; // the review's year, by the app's clock at opening
    QList<Slide> slides_;
    RewindPager *pager_;
    RewindIndicators *indicators_;
    Subscription persona_;
};

} // namespace tw::ui
