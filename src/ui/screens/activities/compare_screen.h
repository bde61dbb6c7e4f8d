#pragma once

#include "core/demo/demo_data.h"
#include "core/observable.h"
#include "ui/widgets/screen_page.h"

#include <QList>

class QComboBox;

namespace tw::ui {

struct AppContext;

// The runs of a persona's examples, newest first: what the comparison offers.
QList<DemoActivity> compareCandidates(DemoProfile profile);

// Two example runs side by side, and which of them ran at the lower heart rate.
class CompareScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit CompareScreen(AppContext &context, QWidget *parent = nullptr);

private:
    void rebuild();
    QWidget *picker(const QString &label, int &index, const QList<DemoActivity> &candidates);
    QWidget *comparison(const DemoActivity &a, const DemoActivity &b) const;

    AppContext &context_;
    int indexA_ = 0;
    int indexB_ = 4;
    QWidget *body_ = nullptr;
    Subscription persona_;
};

} // namespace tw::ui
