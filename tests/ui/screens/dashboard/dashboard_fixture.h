/*
 * Gives the dashboard tests a screen over a state they fill themselves. The setters change the
 * clock or the state and show() builds a new DashboardScreen from them; the lookups then read the
 * screen that show() made last and need one to exist.
 */
#pragma once

#include "core/app_state.h"
#include "ingest/catalogue.h"
#include "ui/screens/dashboard/dashboard_screen.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/snack_bar.h"
#include "widget_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace tw::test {

// A dashboard over a prepared state. The week is laid down through day overrides,
// so every test states the plan it acts on.
struct DashboardFixture : UiFixture {
    // Lets a workout booked on the screen reach the published activities. The hook captures this,
    // so it must not be called once the fixture is gone.
    DashboardFixture() { state.hooks.publishActivities = [this] { publishActivities(state); }; }

    void setToday(QDate date) { clock.set(QDateTime(date, QTime(7, 30))); }
    void setRealProfile() { state.userSport.set(QStringLiteral("Laufen")); }
    // Replaces the earlier overrides as a whole; if a day occurs twice, the last one wins.
    void setWeek(const QList<PlannedDay> &days) {
        QMap<int, PlannedDay> overrides;
        for (const PlannedDay &day : days)
            overrides.insert(day.day, day);
        state.planOverrides.set(makeShared<QMap<int, PlannedDay>>(std::move(overrides)));
    }

    ui::DashboardScreen *show(int width = 1280) {
        // The new screen is built before the old one is destroyed; pointers into the old one then
        // dangle.
        screen = std::make_unique<ui::DashboardScreen>(context);
        screen->resize(width, 900);
        screen->show();
        return screen.get();
    }

    // What a person reads: only widgets in view, captions as painted.
    QString text(const QString &name) const { return visibleText(*screen, name); }
    QString caption(const QString &name) const {
        const auto labels = visibleNamed<ui::CardLabel>(*screen, name);
        return labels.isEmpty() ? QStringLiteral("<none>") : labels.first()->shownText();
    }
    QPushButton *button(const QString &name) const {
        const auto buttons = visibleNamed<QPushButton>(*screen, name);
        return buttons.isEmpty() ? nullptr : buttons.first();
    }
    QString snack() const {
        auto *bar = screen->window()->findChild<ui::SnackBar *>();
        return bar ? bar->text() : QString();
    }

    std::unique_ptr<ui::DashboardScreen> screen;
};

// Tuesday 15 December 2026.
inline const QDate tuesday(2026, 12, 15);
// Day 7, so tomorrow is day 1.
inline const QDate sunday(2026, 12, 20);

inline PlannedDay rest(int day) { return {day, QStringLiteral("Ruhe"), QStringLiteral("Frei"), WorkoutType::rest}; }

} // namespace tw::test
