/*
 * Builds the theme, quips, weather place and reminder rows of the settings as views on AppState. A
 * row shows its value through follow, while a click or toggle writes to the state, so the new text
 * or segment arrives by way of the observable and not from the handler. The lambdas keep
 * references to the state or the context, which must therefore outlive the widgets.
 */
#include "ui/screens/settings/display_sections.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/screens/settings/settings_dialogs.h"
#include "ui/screens/settings/settings_section.h"
#include "ui/widgets/segmented_toggle.h"
#include "ui/widgets/tile_row.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// In the order of the segments.
constexpr ThemeModeSetting themeModes[] = {ThemeModeSetting::light, ThemeModeSetting::dark, ThemeModeSetting::system};

// The position in themeModes is the segment's index: dark gives 1. A mode missing from the array
// would give 3, one past the last segment, so a new mode needs an entry there and a label at the
// same place in addThemeRow.
int segmentOf(ThemeModeSetting mode) {
    return static_cast<int>(std::find(std::begin(themeModes), std::end(themeModes), mode) - std::begin(themeModes));
}

void addThemeRow(SettingsSection *in, AppState &state) {
    auto *row = in->add(new TileRow(u"sun-moon"_s, u"Erscheinungsbild"_s));
    row->setObjectName(u"themeRow"_s);
    // The segments are the control; the row around them is only their label.
    row->setFocusPolicy(Qt::NoFocus);
    row->setCursor(Qt::ArrowCursor);
    auto *segments = new SegmentedToggle({u"Hell"_s, u"Dunkel"_s, u"System"_s}, segmentOf(state.themeModeNotifier()), 12);
    segments->setObjectName(u"themeToggle"_s);
    row->setTrailing(segments);
    row->follow([segments, &state] { segments->choose(segmentOf(state.themeModeNotifier())); }, state.themeModeNotifier);
    QObject::connect(segments, &SegmentedToggle::chosenChanged, row,
                     [&state](int index) { state.themeModeNotifier.set(themeModes[index]); });
}

void addCityRow(SettingsSection *in, AppContext &context) {
    AppState &state = context.state;
    auto *row = in->add(new TileRow(u"map-pin"_s, u"Wetter-Ort"_s));
    row->setObjectName(u"cityRow"_s);
    row->follow(
        [row, &state] {
            const QString city = state.weatherCity();
            // The brackets put the ending behind both cases; without them + would bind first and
            // only a set place would get it.
            row->setSubtitle((city.isEmpty() ? u"Noch kein Ort"_s : u"Aktuell: "_s + city) +
                             u" — fürs Live-Wetter und den Kleidungsberater"_s);
        },
        state.weatherCity);
    QObject::connect(row, &QAbstractButton::clicked, row, [row, &context] {
        editText(row->window(), u"Wetter-Ort"_s, context.state.weatherCity(), u"Ort oder PLZ, z. B. 80331"_s,
                 [&context](const QString &text) {
                     // An emptied field keeps the place: going back to locating is not what blanks mean.
                     const QString city = text.trimmed();
                     if (city.isEmpty())
                         return;
                     // Stored before the refresh is requested, so that a refresh reading the state
                     // meets the new place.
                     context.state.weatherCity.set(city);
                     if (context.services.refreshWeather)
                         context.services.refreshWeather();
                 });
    });
}

} // namespace

// The section is created without a parent, so the caller has to place it in a widget that takes
// ownership.
QWidget *displaySection(AppContext &context) {
    AppState &state = context.state;
    auto *section = new SettingsSection(u"Darstellung"_s);
    addThemeRow(section, state);
    section->add(switchRow(section, u"message-square-quote"_s, u"Ladescreen-Sprüche"_s,
                           u"Sportart-spezifische Sprüche beim Laden"_s, state.quipsEnabled));
    addCityRow(section, context);
    return section;
}

QWidget *notificationsSection(AppContext &context) {
    auto *section = new SettingsSection(u"Benachrichtigungen"_s);
    // The switch is handed the observable itself, which is why no handler is connected here.
    section->add(switchRow(section, u"bell"_s, u"Tages-Erinnerung"_s,
                           u"Einmal täglich beim App-Start: dein heutiges Training als System-Benachrichtigung."_s,
                           context.state.notificationsEnabled));
    return section;
}

} // namespace tw::ui
