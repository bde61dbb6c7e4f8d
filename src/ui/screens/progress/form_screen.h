#pragma once

#include "core/observable.h"
#include "training/form_series.h"
#include "ui/widgets/screen_page.h"

class QLabel;

namespace tw::ui {

struct AppContext;
class FormChart;

// "Form": how fitness and fatigue have built up from the training load, today's form with
// what it means, and the curve over 90 days, a year or everything.
class FormScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit FormScreen(AppContext &context, QWidget *parent = nullptr);

private:
    void rebuild();
    QWidget *todayCard(const FormDay &today) const;
    QWidget *chartCard();
    void showSpan(int choice);
    void showReadout(qsizetype index);

    AppContext &context_;
    QList<FormDay> series_;
    int span_ = 0;
    QWidget *body_ = nullptr;
    FormChart *chart_ = nullptr;
    QLabel *readout_ = nullptr;
    Subscription activities_;
    Subscription persona_;
};

// "Mi, 16.12.2026 · Fitness 52 · Ermüdung 61 · Form −9"; today's begins with "Heute".
QString formReadout(const FormDay &day, bool today);

} // namespace tw::ui
