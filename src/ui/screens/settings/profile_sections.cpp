/*
 * Builds the profile and performance rows of the settings. Each row takes its subtitle, and where
 * needed its visibility, from the AppState observables it follows; a click opens a dialog whose
 * callback writes to the state, and the change returns to the row through follow. Sport, second
 * discipline, extras and goal depend on each other, so changes of sport, discipline and goal go
 * through the choose functions instead of a plain set. The state is held by reference and must
 * outlive the rows.
 */
#include "ui/screens/settings/profile_sections.h"

#include "core/app_state.h"
#include "training/goal_catalogue.h"
#include "training/profile_choices.h"
#include "ui/app_context.h"
#include "ui/screens/settings/settings_dialogs.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/tile_row.h"
#include "ui/screens/settings/settings_section.h"

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// Compared by exact text with what the state holds. The same swimming constant is offered in the
// dialog and tested for the subtitle, so the two cannot drift apart.
const QString duathlon = u"Duathlon"_s;
const QString swimming = u"Schwimmen"_s;

// Only an absent value gets the replacement; a stored empty string would be returned as it is.
QString orUnset(const OptString &value, const QString &unset) { return value.value_or(unset); }

void addNameRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"user-round"_s, u"Name"_s));
    row->setObjectName(u"nameRow"_s);
    row->follow([row, &state] { row->setSubtitle(orUnset(state.userName(), u"Noch nicht gesetzt"_s)); }, state.userName);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &state] {
        // The window is looked up on the click, because the row is built before its section stands
        // in one.
        editText(row->window(), u"Dein Name"_s, state.userName().value_or(QString()), u"Vorname"_s,
                 [&state](const QString &text) {
                     // An emptied field keeps the name: there is always someone to greet.
                     if (const QString name = text.trimmed(); !name.isEmpty())
                         state.userName.set(name);
                 });
    });
}

// A goal that went with a change of sport is said, not dropped in silence.
void sayGoalDropped(QWidget *window, const std::optional<QString> &goal, const QString &sport) {
    // An absent goal means nothing was dropped, and no message appears. Both texts go into one arg
    // call, so a percent sign with a digit inside the goal is not taken for a placeholder.
    if (goal)
        SnackBar::show(window, u"Dein Ziel „%1“ gibt es für %2 nicht — wähle unter „Ziel“ ein neues."_s.arg(*goal, sport));
}

void addSportRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"activity"_s, u"Sportart"_s));
    row->setObjectName(u"sportRow"_s);
    row->follow([row, &state] { row->setSubtitle(orUnset(state.userSport(), u"Noch nicht gewählt"_s)); }, state.userSport);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &state] {
        // The choice is applied while the arguments are evaluated, so the state already holds the
        // new sport when the message shows.
        pickChoice(row->window(), u"Sportart"_s, sportNames(), state.userSport(),
                   [row, &state](const QString &sport) { sayGoalDropped(row->window(), chooseSport(state, sport), sport); });
    });
}

void addDuathlonRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"layers"_s, u"Duathlon-Disziplinen"_s));
    row->setObjectName(u"duathlonRow"_s);
    row->follow(
        [row, &state] {
            // An unset sport equals no name, so the row stays hidden until the duathlon is chosen.
            row->setVisible(state.userSport() == duathlon);
            // Any value other than swimming reads as the classic pairing with the bike.
            row->setSubtitle(state.duathlonSecond() == swimming ? u"Laufen + Schwimmen (Aquathlon)"_s
                                                                : u"Laufen + Rad (klassisch)"_s);
        },
        state.userSport, state.duathlonSecond);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &state] {
        pickChoice(row->window(), u"Zweite Disziplin"_s, QStringList{u"Rad"_s, swimming}, state.duathlonSecond(),
                   [row, &state](const QString &second) {
                       sayGoalDropped(row->window(), chooseDuathlonSecond(state, second), u"Duathlon mit "_s + second);
                   });
    });
}

// Used for both the row's visibility and the dialog's options, so the row shows exactly when there
// is something to tick. An unset sport is passed on as an empty string.
QStringList extraOptions(const AppState &state) {
    return extraSportsFor(state.userSport().value_or(QString()), state.duathlonSecond());
}

void addExtrasRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"plus"_s, u"Zusätzliche Sportarten"_s));
    row->setObjectName(u"extrasRow"_s);
    row->follow(
        [row, &state] {
            row->setVisible(!extraOptions(state).isEmpty());
            // The reference serves this call only: toggleExtras stores a new list on each tick
            // instead of changing the shared one. Two extras, say Schwimmen and Yoga, read
            // "Schwimmen · Yoga".
            const QStringList &extras = *state.userExtraSports();
            row->setSubtitle(extras.isEmpty() ? u"Optional — z. B. Schwimmen als Ausgleich einplanen"_s
                                              : extras.join(u" · "_s));
        },
        state.userSport, state.duathlonSecond, state.userExtraSports);
    QObject::connect(row, &QAbstractButton::clicked, row,
                     [row, &state] { toggleExtras(row->window(), state, extraOptions(state)); });
}

void addGoalRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"target"_s, u"Ziel"_s));
    row->setObjectName(u"goalRow"_s);
    // Following the goal alone is enough, since a change of sport alters this text only by way of
    // userGoal.
    row->follow([row, &state] { row->setSubtitle(orUnset(state.userGoal(), u"Noch nicht gewählt"_s)); }, state.userGoal);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &state] {
        // The goals are worked out on each click, so they fit the sport and second discipline of
        // that moment.
        pickChoice(row->window(), u"Ziel"_s, goalsForSport(state.userSport().value_or(QString()), state.duathlonSecond()),
                   state.userGoal(), [&state](const QString &goal) { chooseGoal(state, goal); });
    });
}

// A whole-number value within its plausible range, with its own texts while unset and once set.
void addNumberRow(SettingsSection *in, const QString &icon, const QString &title, const QString &name, Observable<OptInt> &value,
                  WholeRange range, const QString &unset, const QString &unit, const QString &dialogTitle) {
    // value is a member of the state and is captured by reference, whereas the texts are captured
    // as copies because the parameters are gone when the lambdas run.
    auto *row = in->add(new TileRow(icon, title));
    row->setObjectName(name);
    // The test is for presence, not for zero. The unit brings its own leading space: 250 with " W"
    // and its ending reads "250 W — fürs wattbasierte Training".
    row->follow([row, &value, unset, unit] { row->setSubtitle(value() ? QString::number(*value()) + unit : unset); },
                value);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &value, range, dialogTitle] {
        // editNumber passes on just a number within range or, for an emptied field, an absent one,
        // so the result is stored unchecked; absent brings back the unset text.
        editNumber(row->window(), dialogTitle, value(), range, [&value](std::optional<int> number) { value.set(number); });
    });
}

} // namespace

QWidget *profileSection(AppContext &context) {
    AppState &state = context.state;
    auto *section = new SettingsSection(u"Profil"_s);
    addNameRow(section, state);
    addSportRow(section, state);
    addDuathlonRow(section, state);
    addExtrasRow(section, state);
    addGoalRow(section, state);
    return section;
}

QWidget *performanceSection(AppContext &context) {
    AppState &state = context.state;
    auto *section = new SettingsSection(u"Leistungswerte"_s);
    addNumberRow(section, u"zap"_s, u"FTP (Rad, Watt)"_s, u"ftpRow"_s, state.userFtp, ftpRange,
                 u"Noch nicht gesetzt — für Watt-Ziele und Rollentraining"_s, u" W — fürs wattbasierte Training"_s,
                 u"FTP in Watt"_s);
    addNumberRow(section, u"heart-pulse"_s, u"Maximale Herzfrequenz"_s, u"hrMaxRow"_s, state.userHrMax, hrMaxRange,
                 u"Noch nicht gesetzt — macht Zonen und Last präziser"_s, u" Schläge/min — Basis deiner Zonen"_s,
                 u"HFmax (Schläge/min)"_s);
    // Kept in whole kilograms like the other two values, because addNumberRow works on an optional
    // int.
    addNumberRow(section, u"weight"_s, u"Gewicht"_s, u"weightRow"_s, state.userWeightKg, weightRange,
                 u"Noch nicht gesetzt — für Watt pro Kilo bei den Bestleistungen"_s, u" kg — für Watt pro Kilo"_s,
                 u"Gewicht in kg"_s);
    return section;
}

} // namespace tw::ui
