/*
 * Shows the training week and lets the athlete pick its days. Control runs one way: a tap changes
 * trainingDays in the state, the listener calls refresh(), and that brings toggles, note and week
 * card in line with the state. The week is not stored here but generated anew on each refresh,
 * with the overrides applied on top. Days are numbered 1 for Monday to 7 for Sunday throughout.
 */
#include "ui/screens/plan/plan_screen.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/german_calendar.h"
#include "core/german_count.h"
#include "training/planner.h"
#include "ui/app_context.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/theme/workout_colors.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/day_toggle.h"
#include "ui/widgets/live_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::ui {

namespace {

// Wider than a form column would need, since each row holds the day's name, a bar and the texts
// side by side.
constexpr int columnMaxWidth = 760;

QString dayLabel(int day, bool today) { return weekdayName(day) + (today ? QStringLiteral(" · heute") : QString()); }
TextStyle dayLabelStyle(bool today) {
    return interStyle(12.5, std::nullopt, today ? 800 : 500).in(today ? role::ink : role::muted);
}

// As wide as the widest day, "Donnerstag · heute" in today's bold, so that no row cuts its name
// and the bars of all rows stand in one line.
int dayLabelWidth() {
    // Measures with today's heavier font and suffix for all seven days, so the width is the same
    // whichever day is today.
    const QFontMetrics metrics(dayLabelStyle(true).font);
    int widest = 0;
    for (int day = 1; day <= 7; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(dayLabel(day, true)));
    return widest + 2; // room for the last letter's overhang
}

// One day of the week: name, a bar in the kind's colour, title and detail; a line above unless first.
class PlanDayRow : public QWidget {
public:
    PlanDayRow(const PlannedDay &day, bool today, bool first) : type_(day.type), first_(first) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 11, 0, 11);
        row->setSpacing(12);

        auto *name = new QLabel(dayLabel(day.day, today));
        name->setObjectName(QStringLiteral("dayName_%1").arg(day.day));
        name->setFixedWidth(dayLabelWidth());
        dayLabelStyle(today).applyTo(name);
        row->addWidget(name, 0, Qt::AlignTop);

        // Draws nothing itself; it only reserves the place where paintEvent() paints the coloured
        // bar.
        bar_ = new QWidget;
        bar_->setFixedSize(4, 30);
        row->addWidget(bar_, 0, Qt::AlignTop);

        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // A rest day has a muted title and no detail line.
        const bool rest = day.type == WorkoutType::rest;
        auto *title = new QLabel(day.title);
        title->setObjectName(QStringLiteral("dayTitle_%1").arg(day.day));
        title->setWordWrap(true);
        interStyle(13.5, std::nullopt, 600).in(rest ? role::muted : role::ink).applyTo(title);
        texts->addWidget(title);
        if (!rest) {
            auto *detail = new QLabel(day.detail);
            detail->setObjectName(QStringLiteral("dayDetail_%1").arg(day.day));
            detail->setWordWrap(true);
            interStyle(11.5).in(role::muted).applyTo(detail);
            texts->addWidget(detail);
        }
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const Tokens &t = Tokens::of(this);
        QPainter painter(this);
        // The line separates a day from the one above, so the first row goes without.
        if (!first_)
            painter.fillRect(QRect(0, 0, width(), 1), t.line);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up at paint time and not stored, so a repaint uses the tokens then
        // in force.
        painter.setBrush(typeColor(type_, t));
        // The bar is a direct child of the row, so its geometry is already in the row's
        // coordinates. Radius 2 on a width of 4 gives fully rounded ends.
        painter.drawRoundedRect(QRectF(bar_->geometry()), 2, 2);
    }

private:
    WorkoutType type_;
    bool first_;
    QWidget *bar_;
};

} // namespace

// Chooses the text by the number of days: 0, then 1 to 2, 3 to 4, and 5 or more. Each test relies
// on the ones before it having returned, so their order matters.
QString planNote(int n) {
    if (n == 0)
        return QStringLiteral("Keine Trainingstage gewählt — wähle mindestens zwei Tage.");
    if (n <= 2)
        return QStringLiteral("Bei %1 setzt TIDEWREN auf Konsistenz statt Intensität: Grundlage und eine lange "
                              "Einheit, keine harten Intervalle.")
            .arg(counted(n, QStringLiteral("Tag"), QStringLiteral("Tagen")));
    if (n <= 4)
        return QStringLiteral("Solide Basis: eine Qualitätseinheit, eine lange Einheit, Rest Grundlage.");
    return QStringLiteral("Volles Programm: zwei Qualitätseinheiten, lange Einheit, Kraft und Grundlage — mit "
                          "Erholungsabständen nach Lehrbuch.");
}

PlanScreen::PlanScreen(AppContext &context, QWidget *parent)
    : ScreenPage(QStringLiteral("Plan"), parent), context_(context) {
    setObjectName(QStringLiteral("planScreen"));
    setColumnMaxWidth(columnMaxWidth);

    auto *lead = new QLabel(QStringLiteral("Wähle deine Trainingstage — TIDEWREN verteilt die Woche."));
    lead->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(lead);
    column()->addWidget(lead);

    auto *daysCard = new RCard(nullptr, 16);
    daysCard->body()->setSpacing(12);
    daysCard->body()->addWidget(new CardLabel(QStringLiteral("Trainingstage pro Woche")));
    auto *toggleRow = new QHBoxLayout;
    toggleRow->setSpacing(6);
    // Built in their state: the easing is for a tap, not for every visit.
    const auto &chosen = *context_.state.trainingDays.get();
    for (int day = 1; day <= 7; ++day) {
        auto *toggle = new DayToggle(weekdayShort(day), chosen.contains(day));
        toggle->setObjectName(QStringLiteral("dayToggle_%1").arg(day));
        // Only changes the state; the toggle's look follows when the listener runs refresh().
        connect(toggle, &QAbstractButton::clicked, this, [this, day] { toggleDay(day); });
        // Appended from Monday on, so that refresh() finds day n at index n - 1.
        toggles_.append(toggle);
        toggleRow->addWidget(toggle);
    }
    daysCard->body()->addLayout(toggleRow);
    // Stays empty here; the refresh() at the end of the constructor sets the text.
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("planNote"));
    note_->setWordWrap(true);
    bodyStyle().in(role::muted).applyTo(note_);
    daysCard->body()->addWidget(note_);
    column()->addWidget(daysCard);

    auto *why = new RCard(nullptr, 16);
    why->body()->setSpacing(8);
    why->body()->addWidget(new CardLabel(QStringLiteral("Warum so?")));
    auto *whyText = new QLabel(QStringLiteral(
        "Die lange Einheit liegt auf deinem letzten freien Wochenendtag. Harte Einheiten haben mindestens 48 Stunden "
        "Abstand — zueinander und zur langen Einheit. Alles andere bleibt locker: Rund 80 Prozent deiner Woche "
        "gehören in die Grundlage, dort entsteht der Fortschritt."));
    whyText->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(whyText);
    why->body()->addWidget(whyText);
    column()->addWidget(why);
    column()->addStretch(1);

    AppState &s = context_.state;
    // The listeners ignore the value they are given, because refresh() reads the state itself. A
    // further state that influences the week needs a listener here too, or the card keeps showing
    // the old plan until something else changes.
    subscriptions_.push_back(s.demoProfile.listen([this](auto) { refresh(); }));
    subscriptions_.push_back(s.trainingDays.listen([this](auto) { refresh(); }));
    subscriptions_.push_back(s.planOverrides.listen([this](auto) { refresh(); }));
    subscriptions_.push_back(s.userExtraSports.listen([this](auto) { refresh(); }));
    subscriptions_.push_back(s.importedActivities.listen([this](auto) { refresh(); })); // the longest recent run
    // Builds the first week and note, and must follow the creation of the toggles and note_, which
    // it uses.
    refresh();
}

void PlanScreen::toggleDay(int weekday) {
    // Works on a copy and sets a new list, so the change goes through set(), which the listener
    // depends on, and a list held elsewhere is not altered. A new day goes to the end: 2, 4 and a
    // tap on Monday give 2, 4, 1. The code here only asks for membership and count, so it needs no
    // sorting.
    QList<int> days = *context_.state.trainingDays.get();
    if (days.contains(weekday))
        days.removeAll(weekday);
    else
        days.append(weekday);
    context_.state.trainingDays.set(makeShared<QList<int>>(std::move(days)));
}

QWidget *PlanScreen::buildWeek() const {
    // Read once, so that the plan and the mark for today agree even around midnight.
    const QDateTime now = context_.clock.now();
    // The overrides come after generating, so they have the last word over the computed days.
    const Week week = applyOverrides(generateWeek(planInputsFrom(context_.state, now)),
                                     *context_.state.planOverrides.get());
    // Qt counts Monday as 1 and Sunday as 7, the numbering the planned days are compared in.
    const int today = now.date().dayOfWeek();
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(QStringLiteral("planWeek"));
    for (const PlannedDay &day : week)
        card->body()->addWidget(new PlanDayRow(day, day.day == today, day.day == 1));
    return card;
}

void PlanScreen::refresh() {
    // Brings the toggles in line whatever caused the change, a tap here or a write from another
    // place.
    const auto &days = *context_.state.trainingDays.get();
    for (int day = 1; day <= 7; ++day)
        toggles_[day - 1]->setSelected(days.contains(day));
    // The note depends on the count alone: going from four days to five switches it from the solid
    // basis to the full programme.
    note_->setText(planNote(static_cast<int>(days.size())));

    // The week sits between the day picker and the explanation.
    QWidget *week = buildWeek();
    if (weekCard_) {
        swapContent(column(), weekCard_, week); // in place, so the page keeps its height
    } else {
        // Reached only by the first refresh(), when the constructor has filled the column. The
        // index counts the items already there, so adding one above the explanation shifts it.
        column()->insertWidget(3, week);
        weekCard_ = week;
    }
}

} // namespace tw::ui
