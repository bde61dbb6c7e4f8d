#pragma once

#include "core/observable.h"

#include <QWidget>

namespace tw {
class AppState;
}

namespace tw::ui {

class InfoRow;

// What the import folder has brought in so far, kept current while it is shown.
class ImportSummaryCard : public QWidget {
    Q_OBJECT
public:
    explicit ImportSummaryCard(AppState &state, QWidget *parent = nullptr);

    QString activitiesText() const;
    QString routesText() const;

private:
    void refresh();

    AppState &state_;
    QWidget *rows_;
    Subscription activities_;
    Subscription routes_;
};

} // namespace tw::ui
