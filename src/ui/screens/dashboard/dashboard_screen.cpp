#include "ui/screens/dashboard/dashboard_screen.h"

#include "core/app_state.h"
#include "core/clock.h"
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
#include "ui/widgets/live_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int columnMaxWidth = 1120;
constexpr int sectionGap = 16;
} // namespace

DashboardScreen::DashboardScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QString(), parent), context_(context), actions_(context, this) {
    setObjectName(u"dashboardScreen"_s);
    setColumnMaxWidth(columnMaxWidth);
    AppState &s = context_.state;
    subscriptions_.push_back(s.demoProfile.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(s.trainingDays.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(s.planOverrides.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(s.importedActivities.listen([this](auto) { updateSyncLine(); }));
    rebuild();
}

void DashboardScreen::select(std::optional<PlannedDay> day) {
    selectedDay_ = std::move(day);
    rebuild();
}

QWidget *DashboardScreen::buildHeader() {
    const AppState &state = context_.state;
    const bool demo = !isRealUser(state);
    const DemoData &persona = DemoData::of(state.demoProfile.get());
    const QString date = dateLine(context_.clock.now().date());

    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = state.userName.get().value_or(demo ? persona.name : u"Sportler"_s);
    texts->addWidget(screenTitle(u"Hallo "_s + name));
    QString subtitle = date;
    if (demo)
        subtitle += u" · "_s + persona.weekLabel + u" · Beispielprofil"_s;
    else if (const auto goal = state.userGoal.get())
        subtitle += u" · Ziel: "_s + *goal;
    QLabel *second = interStyle(13).in(role::muted).label(subtitle, u"dashboardSubtitle"_s);
    second->setWordWrap(true);
    texts->addWidget(second);
    row->addLayout(texts, 1);

    syncLine_ = new ElidedLabel;
    syncLine_->setObjectName(u"syncLine"_s);
    interStyle(12, std::nullopt, 500).in(role::ink2).applyTo(syncLine_);
    syncLine_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(syncLine_, 1, Qt::AlignTop);
    updateSyncLine();
    return header;
}

void DashboardScreen::updateSyncLine() {
    if (!syncLine_)
        return;
    const auto count = context_.state.importedActivities.get()->size();
    const QString text = count > 0 ? u"Synchronisiert · %1 Aktivitäten"_s.arg(count)
                                   : u"Uhr verbinden: Einstellungen → Verbindungen"_s;
    syncLine_->setText(text);
    syncLine_->setToolTip(text);
}

void DashboardScreen::rebuild() {
    AppState &state = context_.state;
    const QDateTime now = context_.clock.now();
    const int today = now.date().dayOfWeek();
    const Week week = applyOverrides(generateWeek(planInputsFrom(state, now)), *state.planOverrides.get());
    const PlannedDay next = nextWorkout(week, today);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(sectionGap);
    layout->addWidget(buildHeader());
    layout->addWidget(new DailyReportCard(context_, next, today));

    group_ = new CardGroup;
    group_->setObjectName(u"cardGroup"_s);
    group_->addCard(new RecoveryCard(context_), 1);
    group_->addCard(new ScoreCard(context_), 1);
    if (selectedDay_)
        group_->addCard(new DayDetailCard(context_, actions_, *selectedDay_, today, [this] { select(std::nullopt); }),
                        2);
    else
        group_->addCard(new WorkoutCard(context_, actions_, next, today), 2);
    layout->addWidget(group_);

    layout->addWidget(new WeekCard(week, static_cast<int>(state.trainingDays.get()->size()), today,
                                   [this](const PlannedDay &day) { select(day); }));
    layout->addWidget(new WeatherCard(context_, next));
    layout->addWidget(new MaintenanceCard(context_, [this] { rebuild(); }));

    const bool first = content_ == nullptr;
    swapContent(column(), content_, content);
    if (first)
        column()->addStretch(1);
}

} // namespace tw::ui
