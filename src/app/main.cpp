/*
 * Sets up QApplication with its name, version, locale, font and style, builds the application with
 * a first screen taken from the command line, starts it and runs the event loop until the program
 * quits.
 */
#include "app/application.h"
#include "core/command_line.h"
#include "core/product_info.h"
#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TIDEWREN"));
    QApplication::setApplicationVersion(tw::productVersion());
    // The toolkit's own texts and formats; everything we write ourselves is German.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tw::ui::installInterFonts();
    tw::ui::installAppStyle();

    tw::app::Application application(tw::initialScreenFrom(QApplication::arguments()));
    // Holds what start() returns until exec() is done.
    auto started = application.start();
    return QApplication::exec();
}
