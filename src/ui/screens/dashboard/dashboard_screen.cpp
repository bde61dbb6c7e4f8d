/*
 * Builds the start page as one column of cards and keeps it current through listeners on the app
 * state. plan() works out the week, the next workout and the weekday afresh from state and clock;
 * build() lays everything out once, and refreshPlan() then replaces the cards made from the plan.
 * select() swaps only the middle card, and updateSyncLine() only touches the header's status texts
 * and bar. The member pointers have to follow each swap, since the next one replaces the widget
 * they name.
 */
#include "ui/screens/dashboard/dashboard_screen.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/german_count.h"
#include "ingest/catalogue.h"
#include "training/planner.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/daily_report_card.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/screens/dashboard/maintenance_card.h"
#include "ui/screens/dashboard/status_cards.h"
#include "ui/screens/dashboard/weather_card.h"
#include "ui/screens/dashboard/week_card.h"
#include "ui/screens/dashboard/workout_cards.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/card_group.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/import_progress.h"
#include "ui/widgets/live_card.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int columnMaxWidth = 1120;
constexpr int sectionGap = 16;
// Narrower than this, the sync line goes under the greeting.
constexpr int headerRowFromWidth = 560;
} // namespace

DashboardScreen::DashboardScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QString(), parent), context_(context), actions_(context, this) {
    setObjectName(u"dashboardScreen"_s);
    setColumnMaxWidth(columnMaxWidth);
    // Runs before the listeners are set up, because their callbacks use the card pointers it
    // fills.
    build();
    AppState &s = context_.state;
    // The profile decides the greeting, the plan and the gear to-dos, so all three are redone. The
    // maintenance card refills itself in place and keeps its pointer.
    subscriptions_.push_back(s.demoProfile.listen([this](auto) {
        replace(header_, buildHeader());
        refreshPlan();
        maintenance_->rebuild();
    }));
    subscriptions_.push_back(s.trainingDays.listen([this](auto) { refreshPlan(); }));
    subscriptions_.push_back(s.planOverrides.listen([this](auto) { refreshPlan(); }));
    subscriptions_.push_back(s.importedActivities.listen([this](auto) {
        updateSyncLine();
        refreshPlan(); // the longest recent run
    }));
    // Progress changes only the line and the bar, so no card is rebuilt while an import runs.
    subscriptions_.push_back(s.importProgress.listen([this](auto) { updateSyncLine(); }));
    subscriptions_.push_back(s.polarConnected.listen([this](auto) { updateSyncLine(); }));
    subscriptions_.push_back(s.stravaConnected.listen([this](auto) { updateSyncLine(); }));
}

DashboardScreen::Plan DashboardScreen::plan() const {
    const AppState &state = context_.state;
    // The clock is read once, so the week and the weekday belong to the same moment even around
    // midnight.
    const QDateTime now = context_.clock.now();
    const int today = now.date().dayOfWeek();
    // The overrides go on before the next workout is picked, so that the choice is made from the
    // changed week and not from the generated one.
    Week week = applyOverrides(generateWeek(planInputsFrom(state, now)), *state.planOverrides.get());
    const PlannedDay next = nextWorkout(week, today);
    // The next day is a copy of its own, so moving the week out does not disturb it.
    return {std::move(week), next, today};
}

void DashboardScreen::build() {
    const Plan p = plan();
    auto *content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(sectionGap);
    header_ = buildHeader();
    column_->addWidget(header_);
    report_ = new DailyReportCard(context_, p.next, p.today);
    column_->addWidget(report_);

    group_ = new CardGroup;
    group_->setObjectName(u"cardGroup"_s);
    // These two cards get nothing from the plan, so no pointer to them is kept and refreshPlan()
    // passes them by.
    group_->addCard(new RecoveryCard(context_), 1);
    group_->addCard(new ScoreCard(context_), 1);
    middle_ = buildMiddle(p);
    group_->addCard(middle_, 2);
    column_->addWidget(group_);

    week_ = buildWeek(p);
    column_->addWidget(week_);
    weather_ = new WeatherCard(context_, p.next);
    column_->addWidget(weather_);
    // The callback reads the member when it is called, not when it is made. During the card's
    // constructor the member is still null, so the callback may only run after the assignment.
    maintenance_ = new MaintenanceCard(context_, [this] { maintenance_->rebuild(); });
    column_->addWidget(maintenance_);
    column()->addWidget(content);
    column()->addStretch(1);
}

// Returns a card that is not placed yet; the caller puts it into the group and records it in
// middle_. A selected day takes precedence over the next workout, and closing its card clears the
// selection, which brings the workout card back.
QWidget *DashboardScreen::buildMiddle(const Plan &p) {
    if (selectedDay_)
        return new DayDetailCard(context_, actions_, *selectedDay_, p.today, [this] { select(std::nullopt); });
    return new WorkoutCard(context_, actions_, p.next, p.today);
}

QWidget *DashboardScreen::buildWeek(const Plan &p) {
    // The click hands over a reference, but select() takes its optional by value, so the screen
    // keeps its own copy of the day.
    return new WeekCard(p.week, static_cast<int>(context_.state.trainingDays.get()->size()), p.today,
                        [this](const PlannedDay &day) { select(day); });
}

// For widgets that sit directly in the column. The slot is passed on by reference, so the swap can
// update the member; the middle card lives in the group instead and has its pointer set by hand.
void DashboardScreen::replace(QWidget *&slot, QWidget *fresh) { swapContent(column_, slot, fresh); }

void DashboardScreen::select(std::optional<PlannedDay> day) {
    // Only the card in the middle changes; the gauges beside it stay as they are.
    selectedDay_ = std::move(day);
    QWidget *fresh = buildMiddle(plan());
    group_->replaceCard(middle_, fresh);
    middle_ = fresh;
}

// One plan serves all four new cards, so report, middle, week and weather agree on the next
// workout. The selection is kept: buildMiddle() looks at it again.
void DashboardScreen::refreshPlan() {
    const Plan p = plan();
    replace(report_, new DailyReportCard(context_, p.next, p.today));
    QWidget *middle = buildMiddle(p);
    group_->replaceCard(middle_, middle);
    middle_ = middle;
    replace(week_, buildWeek(p));
    replace(weather_, new WeatherCard(context_, p.next));
}

QWidget *DashboardScreen::buildHeader() {
    const AppState &state = context_.state;
    const bool demo = !isRealUser(state);
    const DemoData &persona = DemoData::of(state.demoProfile.get());
    const QString date = dateLine(context_.clock.now().date());

    // The greeting and the sync line side by side where there is room, else one below the other,
    // so a long name wraps in its own width instead of pushing the sync line off the screen.
    auto *header = new CardGroup(headerRowFromWidth);
    header->setObjectName(u"dashboardHeader"_s);
    auto *greeting = new QWidget;
    auto *texts = new QVBoxLayout(greeting);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    // A name the athlete has entered wins even in demo mode; without one it is the persona's name
    // there and "Sportler" otherwise.
    const QString name = state.userName.get().value_or(demo ? persona.name : u"Sportler"_s);
    QLabel *title = screenTitle(u"Hallo "_s + name);
    title->setWordWrap(true);
    texts->addWidget(title);
    QString subtitle = date;
    // The goal shows only outside demo mode; with no goal set, the date stands alone.
    if (demo)
        subtitle += u" · "_s + persona.weekLabel + u" · Beispielprofil"_s;
    else if (const auto goal = state.userGoal.get())
        subtitle += u" · Ziel: "_s + *goal;
    QLabel *second = interStyle(13).in(role::muted).label(subtitle, u"dashboardSubtitle"_s);
    second->setWordWrap(true);
    texts->addWidget(second);
    header->addCard(greeting, 1);

    auto *statusBox = new QWidget;
    auto *status = new QVBoxLayout(statusBox);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(6);
    // Each new header points these members at its own label and bar, so later updates reach the
    // header on screen and not the replaced one.
    syncLine_ = new ElidedLabel;
    syncLine_->setObjectName(u"syncLine"_s);
    interStyle(12, std::nullopt, 500).in(role::ink2).applyTo(syncLine_);
    syncLine_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    status->addWidget(syncLine_);
    importBar_ = new ImportProgressBar;
    status->addWidget(importBar_);
    status->addStretch(1);
    header->addCard(statusBox, 1);
    // Comes after both members are set, since the update writes to the label and the bar straight
    // away.
    updateSyncLine();
    return header;
}

void DashboardScreen::updateSyncLine() {
    if (!syncLine_)
        return;
    const AppState &state = context_.state;
    QString text = watchConnected(state) ? u"Synchronisiert · "_s + counted(recordedCount(*state.importedActivities.get()),
                                                                        u"Aktivität"_s, u"Aktivitäten"_s)
                                         : u"Uhr verbinden: Einstellungen → Verbindungen"_s;
    // A running import takes the place of the connection text, whether a watch is connected or
    // not.
    if (const auto progress = state.importProgress.get())
        text = importProgressText(*progress);
    syncLine_->setText(text);
    // The tooltip carries the whole text for when the label has to shorten it.
    syncLine_->setToolTip(text);
    // Called with or without progress, so the bar also learns that an import has ended.
    importBar_->follow(state.importProgress.get());
}

} // namespace tw::ui
