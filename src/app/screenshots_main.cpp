// Renders the start screen and every destination of the main window to PNG,
// light and dark, wide and narrow, with the demo persona. No display needed.
#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/destinations.h"
#include "ui/shell/more_screen.h"
#include "ui/shell/splash_gate.h"
#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

namespace {

using namespace tw;

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Shot {
    QString dir;
    int count = 0;

    void save(QWidget *w, const QString &name) {
        const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
        if (w->grab().save(file))
            ++count;
        else
            QTextStream(stderr) << "could not write " << file << '\n';
    }
};

const QList<QPair<QString, QSize>> sizes{{QStringLiteral("wide"), QSize(1280, 800)},
                                         {QStringLiteral("narrow"), QSize(420, 860)}};

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: tidewren-screenshots OUTDIR\n";
        return 2;
    }
    Shot shot{args.at(1)};
    QDir().mkpath(shot.dir);
    ui::installInterFonts();

    FixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(7, 30)));
    Store store(std::nullopt); // memory only: screenshots never touch the user's state
    AppState state(store, clock, {platform::defaultGarminDbPath(), QString()});
    state.restoreState();
    ui::AppContext context{state, clock, {}};
    ui::ThemeController theme(state.themeModeNotifier);

    for (auto mode : {ThemeModeSetting::light, ThemeModeSetting::dark}) {
        state.themeModeNotifier.set(mode);
        settle(250);
        const QString themeName = themeModeName(mode);
        for (const auto &[sizeName, size] : sizes) {
            const QString suffix = QStringLiteral("-%1-%2").arg(sizeName, themeName);
            {
                ui::SplashGate splash(context);
                splash.resize(size);
                splash.show();
                settle(1700);
                shot.save(&splash, QStringLiteral("splash") + suffix);
            }
            const bool wide = size.width() >= ui::wideLayoutMinWidth;
            const auto &destinations = wide ? ui::wideDestinations() : ui::narrowDestinations();
            for (int i = 0; i < destinations.size(); ++i) {
                ui::AppShell shell(context, wide ? i : 0);
                shell.resize(size);
                shell.show();
                if (!wide)
                    shell.selectTab(i);
                settle(260);
                const QString name = QStringLiteral("shell-%1-%2").arg(i).arg(destinations[i].label.toLower());
                shot.save(&shell, name + suffix);
                if (!wide && destinations[i].screen == ui::ScreenId::more) {
                    auto *more = qobject_cast<ui::MoreScreen *>(shell.currentScreen());
                    for (int row = 0; more && row < ui::moreRows().size(); ++row) {
                        more->open(row);
                        settle(260);
                        shot.save(&shell, QStringLiteral("more-%1-%2").arg(row).arg(ui::moreRows()[row].label.toLower()) + suffix);
                        more->back();
                    }
                }
            }
        }
    }
    QTextStream(stdout) << shot.count << " screenshots in " << shot.dir << '\n';
    return shot.count > 0 ? 0 : 1;
}
