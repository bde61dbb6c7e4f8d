#pragma once

#include "core/demo/demo_data.h"
#include "core/observable.h"
#include "ui/widgets/screen_page.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace tw::ui {

struct AppContext;

// The runs of a persona's examples, newest first: what the comparison offers in demo mode.
QList<DemoActivity> compareCandidates(DemoProfile profile);

// Two activities side by side, and which of them ran at the lower heart rate: the athlete's
// own of one sport once there are two, until then the persona's example runs.
class CompareScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit CompareScreen(AppContext &context, QWidget *parent = nullptr);

private:
    // The activities on offer and their picker entries, newest first.
    struct Offer {
        QList<DemoActivity> shown;
        QStringList entries;
    };

    void rebuild();
    Offer ownOffer(const QStringList &sports);
    Offer exampleOffer() const;
    void startDuel(const QString &sport);
    QWidget *sportChoice(const QStringList &sports);
    QWidget *picker(const QString &label, int &index, const QStringList &entries);
    QWidget *comparison(const DemoActivity &a, const DemoActivity &b) const;

    AppContext &context_;
    int indexA_ = 0;
    int indexB_ = 4;
    QString sport_; // of the own duel; empty while the examples are shown
    QLabel *subtitle_ = nullptr;
    QWidget *body_ = nullptr;
    Subscription persona_;
    Subscription activities_;
};

} // namespace tw::ui
