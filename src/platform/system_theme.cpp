/*
 * Takes the dark-theme answer from the current user's Windows registry; on other platforms it is
 * absent.
 */
#include "platform/system_theme.h"

#include <QSettings>

namespace tw::platform {

std::optional<bool> systemPrefersDark() {
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant light = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // A missing value must stay absent: toInt() would turn it into 0, which means dark.
    if (!light.isValid())
        return std::nullopt;
    return light.toInt() == 0;
#else
    return std::nullopt;
#endif
}

} // namespace tw::platform
