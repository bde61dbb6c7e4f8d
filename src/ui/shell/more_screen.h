#pragma once

#include "ui/app_context.h"
#include "ui/shell/destinations.h"

#include <QWidget>

namespace tw::ui {

class FadeHost;

// The fifth tab of the narrow layout: further screens as rows; a row opens its
// screen as a page with a back action.
class MoreScreen : public QWidget {
    Q_OBJECT
public:
    explicit MoreScreen(AppContext &context, QWidget *parent = nullptr);

    void open(int row);
    void back();
    bool isShowingPage() const { return showingPage_; }
    QWidget *currentPage() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildList();
    QWidget *buildPage(const Destination &row);

    AppContext &context_;
    FadeHost *host_;
    bool showingPage_ = false;
};

} // namespace tw::ui
