// Time until the activity feed stands on screen with a long history, and the
// time to rebuild it after one more activity arrives.
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activities_screen.h"
#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace tw;

const QDateTime now(QDate(2026, 12, 16), QTime(7, 30));

// A real profile with count activities, one every 14 hours, some with heart rate and power.
struct History {
    FixedClock clock{now};
    Store store{std::nullopt};
    AppState state{store, clock, {QStringLiteral("/tmp/HealthData"), QString()}};
    ui::AppContext context{state, clock, {}};

    explicit History(int count) {
        state.userSport.set(QStringLiteral("Laufen"));
        static const QStringList sports{QStringLiteral("laufen"), QStringLiteral("rad"), QStringLiteral("schwimmen")};
        QList<ImportedActivity> activities;
        activities.reserve(count);
        for (int i = 0; i < count; ++i) {
            ImportedActivity a{QStringLiteral("activity-%1.fit").arg(i), sports[i % 3], now.addSecs(-14LL * 3600 * (i + 1)),
                               30 + i % 90, 120 + i % 50, i % 4 == 1 ? 180 + i % 60 : 0, 5.0 + (i % 40), {}};
            if (i % 2 == 0)
                a.hrSeries = QList<int>(160, a.avgHr);
            activities.append(std::move(a));
        }
        state.scannedActivities.set(makeShared<QList<ImportedActivity>>(std::move(activities)));
        publishActivities(state);
    }
};

// Layout and exposure arrive as posted events; the repaint draws the frame itself.
void settle(QWidget &screen) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    screen.repaint();
}

void BM_ShowFeed(benchmark::State &bench) {
    History history(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        ui::ActivitiesScreen screen(history.context);
        screen.resize(1280, 800);
        screen.show();
        settle(screen);
        benchmark::DoNotOptimize(screen.builtCardCount());
    }
}
BENCHMARK(BM_ShowFeed)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RebuildAfterNewActivity(benchmark::State &bench) {
    History history(static_cast<int>(bench.range(0)));
    ui::ActivitiesScreen screen(history.context);
    screen.resize(1280, 800);
    screen.show();
    settle(screen);
    for (auto _ : bench) {
        publishActivities(history.state); // a new list: the screen rebuilds as after a manual entry
        settle(screen);
    }
}
BENCHMARK(BM_RebuildAfterNewActivity)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installInterFonts();
    QApplication::setPalette(ui::buildTheme(false).palette);
    qApp->setStyleSheet(ui::buildTheme(false).styleSheet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
