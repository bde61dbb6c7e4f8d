/*
 * Puts the app state into one profile after another, builds the analysis screens over it and saves
 * a picture of each. shootProgress drives the order: sport, weight and scanned activities are set
 * first, publishActivities follows, and the screens are built after that. trainingYear supplies
 * the invented activities, while shootDuelsAndPacing and shootRewind read whatever catalogue is in
 * the state when they are called. The profile name goes into the picture names, so the passes
 * don't overwrite each other. Sport, weight, goal and goal time are null again at the end.
 */
#include "app/screenshots_progress.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/screens/activities/activity_feed_rows.h"
#include "ui/screens/activities/compare_screen.h"
#include "ui/screens/plan/racepacing_screen.h"
#include "ui/screens/progress/bests_screen.h"
#include "ui/screens/progress/form_screen.h"
#include "ui/screens/rewind/rewind_screen.h"
#include "ui/screens/rewind/rewind_share.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw::app {

namespace {

// A year of training that builds towards a spring race, rests after it and builds again in the
// autumn: runs most days with a long one on Sundays, a ride with a power meter on Saturdays.
QList<ImportedActivity> trainingYear(const QDateTime &now) {
    QList<ImportedActivity> year;
    // Counts down from 365, so the list runs from the oldest day to today. Today's entry starts at
    // 17:30 even if the clock is still before that.
    for (int day = 365; day >= 0; --day) {
        const QDateTime start = QDateTime(now.date().addDays(-day), QTime(17, 30));
        const int weekday = start.date().dayOfWeek();
        // Swings between 0.5 and 1.0: highest about 91 days ago, lowest about 273 days ago. It
        // scales the minutes, and the distances follow from those.
        const double season = 0.75 + 0.25 * std::sin(day / 58.0);
        // Both bounds are exclusive, so the rest covers days 201 to 214, fourteen in all.
        if (weekday == 1 || (day > 200 && day < 215))
            continue; // Mondays off, and two weeks' rest after the race
        ImportedActivity a;
        a.source = start.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QStringLiteral(".fit");
        a.startedAt = start;
        if (weekday == 6) {
            a.sport = QStringLiteral("rad");
            a.minutes = static_cast<int>(90 * season);
            // 0.48 km a minute is 28.8 km/h. Taking the already truncated minutes keeps distance
            // and duration consistent.
            a.km = a.minutes * 0.48;
            a.avgHr = 136;
            a.avgWatts = 205;
            const double form = 1 + 0.06 * std::sin(day / 41.0);
            const std::array<double, 5> watts{835, 472, 330, 281, 258};
            // A ride gets a best only for durations it was long enough to contain; the others stay
            // unset. The two arrays are matched by index, so bestPowerSeconds needs at least five
            // entries in the same order. With form at 1.06, 281 W becomes 297.86 and is stored as
            // 297.9.
            for (std::size_t i = 0; i < watts.size(); ++i)
                if (a.minutes * 60 >= bestPowerSeconds[i])
                    a.bests.watts[i] = std::round(watts[i] * form * 10) / 10;
        } else {
            const bool longRun = weekday == 7;
            a.sport = QStringLiteral("laufen");
            a.minutes = static_cast<int>((longRun ? 110 : 48) * season);
            // An ordinary run goes from 296 s/km a year ago to 282 today, a long one from 318 to
            // 304.
            const double pace = (longRun ? 318 : 296) - 14 * (1 - day / 365.0); // s/km, faster through the year
            a.km = a.minutes * 60 / pace;
            a.avgHr = longRun ? 148 : 142;
            // The best stretch is taken as 7 % faster than the run's average: at 300 s/km, 1000 m
            // count as 279 s. Distances longer than the run stay unset.
            for (std::size_t i = 0; i < bestDistanceMetres.size(); ++i)
                if (a.km * 1000 >= bestDistanceMetres[i])
                    a.bests.seconds[i] = static_cast<int>(std::lround(pace * 0.93 * bestDistanceMetres[i] / 1000));
        }
        year.append(a);
    }
    return year;
}

// The comparison and race pacing over the current catalogue: the athlete's own once the profile
// is real, for a marathon and a duathlon goal.
void shootDuelsAndPacing(Shot &shot, ui::AppContext &context, const QSize &size, const QString &name,
                         const QString &suffix) {
    AppState &state = context.state;
    {
        // The block ends the life of this host before the goals below change the state.
        const auto compare = onPaper(new ui::CompareScreen(context), size);
        shot.save(compare.get(), QStringLiteral("compare-") + name + suffix);
    }
    const QList<std::pair<QString, QString>> goals{
        {QStringLiteral("marathon"), QStringLiteral("Marathon (42,195 km)")},
        {QStringLiteral("duathlon"), QStringLiteral("Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)")}};
    for (const auto &[goalName, goal] : goals) {
        // The goal has to be set before the screen is built, so that its first layout already
        // shows it.
        state.userGoal.set(goal);
        const auto pacing = onPaper(new ui::RacepacingScreen(context), size);
        shot.save(pacing.get(), QStringLiteral("racepacing-%1-%2").arg(name, goalName) + suffix);
    }
    // Without this the next profile's comparison would start with the duathlon goal.
    state.userGoal.set(std::nullopt);
}

// The year review of the current catalogue, with the share cards of its first slide beside it.
void shootRewind(Shot &shot, ui::AppContext &context, const QSize &size, const QString &name, const QString &suffix) {
    ui::RewindScreen rewind(context);
    rewind.resize(size);
    rewind.show();
    settle(200);
    shot.save(&rewind, QStringLiteral("rewind-") + name + suffix);
    // The slides are built a second time here, for the clock's current year, because the cards
    // need the slide data and not the screen. first() requires at least one slide, also when the
    // catalogue is empty.
    const QList<ui::Slide> slides = ui::rewindSlides(context.state, context.clock.now().date().year());
    QList<ui::ShareCard> cards = ui::rewindShareCards(slides.first(), 1, context.clock.now().date().year());
    // Keeps only what follows the last hyphen of the generated name, so "a-b-c.png" becomes
    // "rewind-card-real-c.png" for the profile "real".
    for (ui::ShareCard &card : cards)
        card.fileName = QStringLiteral("rewind-card-%1-%2").arg(name, card.fileName.section(u'-', -1));
    // The cards don't pass through shot.save, so they are counted here, and only if writing them
    // succeeded.
    if (ui::writeShareCards(cards, shot.dir))
        shot.count += static_cast<int>(cards.size());
}

} // namespace

void shootProgress(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    // A null sport stands for the demo, as in isRealUser. The real profile must stay last, because
    // the code after the loop goes on using its sport and weight.
    const QList<std::pair<QString, OptString>> profiles{{QStringLiteral("demo"), std::nullopt},
                                                        {QStringLiteral("real"), QStringLiteral("Laufen")}};
    for (const auto &[name, sport] : profiles) {
        state.userSport.set(sport);
        state.userWeightKg.set(sport ? OptInt(68) : std::nullopt);
        state.scannedActivities.set(
            makeShared<QList<ImportedActivity>>(sport ? trainingYear(context.clock.now()) : QList<ImportedActivity>{}));
        // Needed after each change of scannedActivities: the code further down reads the published
        // importedActivities, not the scan.
        publishActivities(state);
        {
            const auto form = onPaper(new ui::FormScreen(context), size);
            shot.save(form.get(), QStringLiteral("form-") + name + suffix);
        }
        {
            const auto bests = onPaper(new ui::BestsScreen(context), size);
            shot.save(bests.get(), QStringLiteral("bests-") + name + suffix);
        }
        // Set after the form and bests pictures, so the goal time is present only for the
        // comparison and race pacing.
        state.userGoalTime.set(sport ? OptString(QStringLiteral("3:15")) : std::nullopt);
        shootDuelsAndPacing(shot, context, size, name, suffix);
        state.userGoalTime.set(std::nullopt);
        if (sport)
            shootRewind(shot, context, size, name, suffix);
    }
    // The newest run over 10 km holds bests: the pace grew through the year.
    const QList<ImportedActivity> &all = *state.importedActivities.get();
    // Takes the first match, which is the newest run only while the published list is sorted
    // newest first. Rides can't match, as trainingYear gives them no distance bests.
    const auto longRun = std::find_if(all.begin(), all.end(), [](const ImportedActivity &a) { return a.bests.seconds[2].has_value(); });
    if (longRun != all.end()) {
        const auto detail = onPaper(
            new ui::ActivityDetailScreen(context, ui::importedRow(*longRun, context.clock.now(), std::nullopt)), size);
        shot.save(detail.get(), QStringLiteral("detail-best") + suffix);
    }
    // A real profile without runs: the example, and the run that unlocks the plan.
    state.scannedActivities.set(makeShared<QList<ImportedActivity>>());
    publishActivities(state);
    shootDuelsAndPacing(shot, context, size, QStringLiteral("real-empty"), suffix);
    shootRewind(shot, context, size, QStringLiteral("real-empty"), suffix);
    state.userSport.set(std::nullopt);
    state.userWeightKg.set(std::nullopt);
}

} // namespace tw::app
