/*
 * Registers five embedded font faces once per process, then sets the body font application-wide.
 */
#include "ui/theme/fonts.h"

#include "ui/theme/text_style.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace tw::ui {

void installInterFonts() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char *face : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Inter-%1.otf").arg(QLatin1String(face)));
    // Comes after registration, so that the family name finds those faces.
    QGuiApplication::setFont(bodyStyle().font);
}

} // namespace tw::ui
