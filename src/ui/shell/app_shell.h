#pragma once

#include "core/observable.h"
#include "ui/app_context.h"

#include <QWidget>

namespace tw::ui {

class FadeHost;
class NavigationBar;

// The main window's content: a navigation rail at 640 px and wider, a bottom bar
// below; each layout keeps its own selection.
class AppShell : public QWidget {
    Q_OBJECT
public:
    AppShell(AppContext &context, int initialScreen, QWidget *parent = nullptr);

    bool isWide() const { return wide_; }
    int railIndex() const { return railIndex_; }
    int tabIndex() const { return tabIndex_; }
    QWidget *currentScreen() const;
    NavigationBar *rail() const { return rail_; }
    NavigationBar *bottomBar() const { return bottomBar_; }

    void selectRail(int index);
    void selectTab(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLayout(bool animate);
    void showSelected(bool animate);
    void scheduleDataGuide();

    AppContext &context_;
    int railIndex_;
    int tabIndex_ = 0;
    bool wide_ = true;
    bool firstFrameDrawn_ = false;
    NavigationBar *rail_;
    NavigationBar *bottomBar_;
    FadeHost *host_;
    Subscription updateOffer_;
};

} // namespace tw::ui
