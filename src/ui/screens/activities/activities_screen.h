#pragma once

#include "core/observable.h"
#include "ui/screens/activities/activity_feed_rows.h"
#include "ui/widgets/screen_page.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tw::ui {

struct AppContext;
class ImportProgressBar;

// The activity feed: every catalogue activity newest first, in demo mode followed
// by the persona's examples. Cards are built in batches as the list scrolls, so
// a long history opens as fast as a short one.
class ActivitiesScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit ActivitiesScreen(AppContext &context, QWidget *parent = nullptr);

    qsizetype rowCount() const { return rows_.size(); }
    qsizetype builtCardCount() const { return built_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *header(bool withCount);
    // The count under the heading, or how far a long import has come.
    void updateStatus();
    // How many files the last scan left out; a click lists them with their reasons.
    void updateSkipped();
    void buildMoreCards();
    void growIfNearEnd();
    // Follows the width of the window the screen is shown in.
    void followWindowWidth();

    AppContext &context_;
    FeedRows rows_;
    QWidget *feed_ = nullptr;
    QBoxLayout *header_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *skipped_ = nullptr;
    ImportProgressBar *importBar_ = nullptr;
    bool withCount_ = false;
    QVBoxLayout *cards_ = nullptr;
    qsizetype built_ = 0;
    bool wide_ = true;
    Subscription profile_;
    Subscription activities_;
    Subscription progress_;
    Subscription skippedFiles_;
};

} // namespace tw::ui
