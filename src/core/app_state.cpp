/*
 * Sets the starting values of the app state and offers small functions around it. Goal texts are
 * translated through a table by exact comparison, and both uniqueInOrder overloads share one
 * template. The profile functions work on a state passed in: isRealUser looks only at the sport,
 * and switchProfile resets the persona without touching it.
 */
#include "core/app_state.h"

#include <QSet>

namespace tw {

namespace {

// The views point at string literals, which live as long as the program, so the table owns no
// memory.
struct GoalRename {
    QStringView stored;
    QStringView current;
};

// Goal texts of earlier versions; the current texts carry distances per discipline.
constexpr GoalRename goalRenames[] = {
    {u"Sprintdistanz", u"Sprintdistanz (0,75 / 20 / 5 km)"},
    {u"Olympische Distanz", u"Olympische Distanz (1,5 / 40 / 10 km)"},
    {u"Mitteldistanz (70.3)", u"Mitteldistanz 70.3 (1,9 / 90 / 21,1 km)"},
    {u"Langdistanz (Ironman)", u"Langdistanz (3,8 / 180 / 42,2 km)"},
    {u"Duathlon Kurz (5/20/2,5)", u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"},
    {u"Duathlon Kurz (5 / 20 / 2,5 km)", u"Duathlon Sprint (5 km Lauf · 20 km Rad · 2,5 km Lauf)"},
    {u"Duathlon 10/40/5", u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"},
    {u"Duathlon Standard (10 / 40 / 5 km)", u"Duathlon Standard (10 km Lauf · 40 km Rad · 5 km Lauf)"},
    {u"Aquathlon Kurz (0,5 km Schwimmen / 2,5 km Laufen)", u"Aquathlon Kurz (0,5 km Schwimmen · 2,5 km Lauf)"},
    {u"Aquathlon Standard (1 km Schwimmen / 5 km Laufen)", u"Aquathlon Standard (1 km Schwimmen · 5 km Lauf)"},
};

// Builds a new shared list on each call, so the demo data itself is not handed out.
IntSet ilvanaTrainingDays() { return makeShared<QList<int>>(DemoData::of(DemoProfile::ilvana).trainingDays); }

template <typename T>
QList<T> uniqueItems(const QList<T> &items) {
    QList<T> result;
    // The set answers whether an item was seen, the list keeps the order: 3, 1, 3, 2 becomes 3, 1,
    // 2.
    QSet<T> seen;
    for (const T &item : items) {
        if (!seen.contains(item)) {
            seen.insert(item);
            result.append(item);
        }
    }
    return result;
}

} // namespace

QString themeModeName(ThemeModeSetting mode) {
    switch (mode) {
    case ThemeModeSetting::system:
        return QStringLiteral("system");
    case ThemeModeSetting::light:
        return QStringLiteral("light");
    case ThemeModeSetting::dark:
        return QStringLiteral("dark");
    }
    // Reached only with a value outside the enum; the name is then empty.
    return {};
}

// Members are initialised in the order of their declaration. defaults_ is declared after
// garminDbPath and serverUrl, so both are copied out before the move empties the parameter.
// Declaring defaults_ earlier would break that. An override, when present, takes the place of the
// default server address.
AppState::AppState(Store &store, const Clock &clock, AppStateDefaults defaults)
    : trainingDays(ilvanaTrainingDays()),
      supplementStock(makeShared<QStringList>(QStringList{
          QStringLiteral("Maltodextrin"), QStringLiteral("Fructose"), QStringLiteral("Proteinpulver"),
          QStringLiteral("Creatin")})),
      garminDbPath(defaults.garminDbPath),
      serverUrl(defaults.serverUrlOverride.value_or(defaults.serverUrl)),
      store_(store),
      clock_(clock),
      defaults_(std::move(defaults)) {}

QString migrateGoal(const QString &text) {
    for (const GoalRename &rename : goalRenames) {
        // The whole text must match. Unknown and already current texts come back unchanged, so
        // migrating twice does no harm: "Duathlon 10/40/5" turns into the long standard form and
        // then stays.
        if (rename.stored == text)
            return rename.current.toString();
    }
    return text;
}

QStringList uniqueInOrder(const QStringList &items) { return uniqueItems(items); }

QList<int> uniqueInOrder(const QList<int> &items) { return uniqueItems(items); }

// Only presence counts, so an empty text would also make a real user.
bool isRealUser(const AppState &state) { return state.userSport().has_value(); }

void switchProfile(AppState &state) {
    // The sport stays as it is, so this alone doesn't turn a real profile into the demo.
    state.demoProfile.set(DemoProfile::ilvana);
    state.trainingDays.set(ilvanaTrainingDays());
    state.planOverrides.set(makeShared<QMap<int, PlannedDay>>());
}

} // namespace tw
