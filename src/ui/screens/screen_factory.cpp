#include "ui/screens/screen_factory.h"

#include "ui/screens/placeholder_screen.h"
#include "ui/shell/more_screen.h"

namespace tw::ui {

QWidget *createScreen(ScreenId id, AppContext &context) {
    switch (id) {
    case ScreenId::more:
        return new MoreScreen(context);
    case ScreenId::dashboard:
        return new PlaceholderScreen(QStringLiteral("Start"));
    case ScreenId::routes:
        return new PlaceholderScreen(QStringLiteral("Routen"));
    case ScreenId::activities:
        return new PlaceholderScreen(QStringLiteral("Aktivitäten"));
    case ScreenId::compare:
        return new PlaceholderScreen(QStringLiteral("Vergleich"));
    case ScreenId::plan:
        return new PlaceholderScreen(QStringLiteral("Plan"));
    case ScreenId::racepacing:
        return new PlaceholderScreen(QStringLiteral("Racepacing"));
    case ScreenId::gear:
        return new PlaceholderScreen(QStringLiteral("Ausrüstung"));
    case ScreenId::settings:
        return new PlaceholderScreen(QStringLiteral("Einstellungen"));
    }
    return new PlaceholderScreen(QString());
}

} // namespace tw::ui
