#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

enum class DemoProfile { joris, ilvana };

QString demoProfileName(DemoProfile profile);

struct MaintenanceItem {
    QString text;
    bool overdue = false;
    bool done = false;
};

// One example activity, also the display row of the activity screens.
struct DemoActivity {
    int daysAgo = 0;
    QString sport;
    QString title;
    double km = 0.0;
    int minutes = 0;
    int avgHr = 0;
    int load = 0;
    QString note;

    // "5:30 /km", "28.4 km/h", "2:13 /100 m" or "—".
    QString paceLabel() const;
};

// The built-in example athlete shown until a real profile exists.
struct DemoData {
    QString name;
    QString weekLabel;
    QString recoveryNote;
    QString goalLabel;
    QString raceLabel;
    QString scoreNote;
    int recovery = 0;
    int score = 0;
    int scoreDelta = 0;
    int thresholdPace = 0; // s/km
    QStringList sports;
    QList<MaintenanceItem> maintenance;
    QList<int> trainingDays;

    static const DemoData &of(DemoProfile profile);

    // 28 example activities, newest first; deterministic.
    QList<DemoActivity> activities() const;
};

} // namespace tw
