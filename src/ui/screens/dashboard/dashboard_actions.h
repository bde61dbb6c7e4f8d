#pragma once

#include "core/records/planned_day.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace tw::ui {

struct AppContext;

// The day-level decisions the dashboard's cards offer: done, skipped, sent to the device.
class DashboardActions {
public:
    DashboardActions(AppContext &context, QWidget *host);

    void markDayDone(const PlannedDay &day);
    void showSkipDialog(const PlannedDay &day);
    // withDeviceHint adds where the files go next (the workout card's long form).
    void sendToDevice(const PlannedDay &day, bool withDeviceHint);

private:
    AppContext &context_;
    QPointer<QWidget> host_;
};

// "Workout exportiert: A.fit + A.zwo → /folder", from the paths written in order.
QString exportedNote(const QStringList &paths);
// Where each written file goes next, for the kinds written only: ". FIT auf die Uhr (…), ZWO in Zwift importieren."
QString deviceHint(const QStringList &paths);

} // namespace tw::ui
