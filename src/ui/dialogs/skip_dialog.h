#pragma once

#include "training/day_decisions.h"

#include <QDialog>

namespace tw::ui {

// "Kein Problem.": the reasons the day's workout cannot happen, each with what the plan then does.
class SkipDialog : public QDialog {
    Q_OBJECT
public:
    explicit SkipDialog(const PlannedDay &day, QWidget *parent = nullptr);

Q_SIGNALS:
    // A reason was tapped; the dialog has closed itself.
    void chosen(const tw::SkipOption &option);
};

} // namespace tw::ui
