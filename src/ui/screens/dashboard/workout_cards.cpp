/*
 * Fills two dashboard cards for a planned day: the next workout and the day picked in the week.
 * Both keep their own PlannedDay, call rebuild() at the end of the constructor and assemble their
 * widgets in fill(), which reads the supplement stock from the app state. The buttons do no work
 * themselves: they pass the stored day to DashboardActions or, for closing, run the given
 * callback. Context and actions are held by reference and must outlive the cards.
 */
#include "ui/screens/dashboard/workout_cards.h"

#include "core/app_state.h"
#include "core/german_calendar.h"
#include "training/day_decisions.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/dashboard_actions.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

FlowLayout *buttonRow() { return new FlowLayout(8); }

// Hands back the button it was given, so that creating, naming and storing one fits in a single
// expression.
QPushButton *named(QPushButton *button, const QString &objectName) {
    button->setObjectName(objectName);
    return button;
}

} // namespace

WorkoutCard::WorkoutCard(AppContext &context, DashboardActions &actions, PlannedDay next, int today, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context), actions_(actions), next_(std::move(next)), today_(today) {
    setObjectName(u"workoutCard"_s);
    // The fuel rows depend on the stock, so a change there builds the card anew. The subscription
    // is kept as a member for as long as the card lives.
    subscriptions_.push_back(context_.state.supplementStock.listen([this](auto) { rebuild(); }));
    rebuild();
}

void WorkoutCard::fill(QVBoxLayout *content) {
    const bool isToday = next_.day == today_;
    content->addWidget(captionLabel(u"Nächstes Training · "_s + (isToday ? u"Heute"_s : weekdayName(next_.day)),
                                    u"workoutCaption"_s));
    content->addWidget(titleText(next_.title, u"workoutTitle"_s));
    content->addWidget(bodyText(next_.detail, u"workoutDetail"_s));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    addFuelRows(rows, next_, *context_.state.supplementStock.get(), false);
    content->addLayout(rows);

    // A week without training leaves a rest day here: nothing to send to a device, to skip or to
    // book as done.
    const bool training = next_.type != WorkoutType::rest;
    auto *buttons = buttonRow();
    // The row is added to the card even if it stays empty: three buttons for a workout today, two
    // for one on another day, none for a rest day.
    if (training) {
        auto *send = named(filledButton(u"Aufs Gerät schicken"_s), u"sendToDevice"_s);
        connect(send, &QPushButton::clicked, this, [this] { actions_.sendToDevice(next_, true); });
        buttons->addWidget(send);
        auto *skip = named(outlinedButton(u"Kann heute nicht"_s), u"skipDay"_s);
        connect(skip, &QPushButton::clicked, this, [this] { actions_.showSkipDialog(next_); });
        buttons->addWidget(skip);
        if (isToday) {
            auto *done = named(outlinedButton(u"Erledigt"_s), u"markDone"_s);
            connect(done, &QPushButton::clicked, this, [this] { actions_.markDayDone(next_); });
            buttons->addWidget(done);
        }
    }
    // Takes up the spare height and so keeps the buttons at the bottom edge.
    content->addStretch(1);
    content->addLayout(buttons);
}

// Registers no listener, so the rebuild() below is the one this class asks for itself. close has
// to hold a callable, as an empty std::function throws when the button runs it.
DayDetailCard::DayDetailCard(AppContext &context, DashboardActions &actions, PlannedDay day, int today,
                             std::function<void()> close, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context), actions_(actions), day_(std::move(day)), today_(today),
      close_(std::move(close)) {
    setObjectName(u"dayDetailCard"_s);
    rebuild();
}

void DayDetailCard::fill(QVBoxLayout *content) {
    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(captionLabel(u"Ausgewählt · "_s + weekdayName(day_.day) +
                                           (day_.day == today_ ? u" · heute"_s : QString()),
                                       u"dayDetailCaption"_s),
                          1);
    auto *close = new IconButton(u"x"_s, u"Schließen"_s);
    close->setObjectName(u"closeDayDetail"_s);
    connect(close, &QAbstractButton::clicked, this, [this] { close_(); });
    captionRow->addWidget(close);
    content->addLayout(captionRow);
    content->addWidget(titleText(day_.title, u"dayDetailTitle"_s));

    if (day_.type == WorkoutType::rest) {
        content->addWidget(bodyText(
            u"Kein Training geplant. Erholung ist Teil des Plans — hier passiert die Anpassung."_s,
            u"dayDetailText"_s));
        content->addStretch(1);
        // A rest day ends here, before volume, fuel rows and buttons. The close button is already
        // in place by now, so the card can still be dismissed.
        return;
    }
    content->addWidget(bodyText(day_.detail, u"dayDetailText"_s));
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(new InfoRow(u"Umfang"_s, u"~%1 min"_s.arg(plannedMinutes(day_)), true));
    addFuelRows(rows, day_, *context_.state.supplementStock.get(), true);
    content->addLayout(rows);

    auto *buttons = buttonRow();
    auto *send = named(filledButton(u"Aufs Gerät schicken"_s), u"sendToDevice"_s);
    // Capturing this is enough: the button sits inside the card, so day_ exists whenever it is
    // clicked.
    connect(send, &QPushButton::clicked, this, [this] { actions_.sendToDevice(day_, false); });
    buttons->addWidget(send);
    auto *skip = named(outlinedButton(u"Kann ich nicht"_s), u"skipDay"_s);
    connect(skip, &QPushButton::clicked, this, [this] { actions_.showSkipDialog(day_); });
    buttons->addWidget(skip);
    content->addStretch(1);
    content->addLayout(buttons);
}

} // namespace tw::ui
