#include "app/screenshots_onboarding.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/screens/onboarding/onboarding_screen.h"
#include "ui/widgets/choice_row.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>

using namespace Qt::StringLiterals;

namespace tw::app {

namespace {

using Page = ui::OnboardingScreen::Page;

// The answers one athlete gives, page by page: rows and chips tapped by their text.
struct Persona {
    QString name;
    QString firstName;
    QMap<Page, QStringList> taps;
};

const QList<Persona> personas{
    {u"runner"_s,
     u"Mara"_s,
     {{Page::gender, {u"Frau"_s}},
      {Page::sport, {u"Laufen"_s, u"Schwimmen"_s}},
      {Page::device, {u"Garmin (Uhr oder Radcomputer)"_s, u"Ja, Historie laden"_s}},
      {Page::goal, {u"10 km"_s}},
      {Page::week, {u"Gels"_s, u"Elektrolyte / Salztabletten"_s}}}},
    {u"aquathlete"_s,
     u"Jonas"_s,
     {{Page::gender, {u"Mann"_s}},
      {Page::sport, {u"Duathlon"_s, u"Schwimmen — Aquathlon, ganz ohne Rad"_s, u"Rennrad"_s}},
      {Page::device, {u"Polar"_s, u"Später entscheiden"_s, u"Anonyme Nutzungsdaten teilen — hilft der Testphase"_s}},
      {Page::goal, {u"Aquathlon Standard (1 km Schwimmen · 5 km Lauf)"_s}},
      {Page::week, {u"Maltodextrin"_s, u"Proteinpulver"_s}}}},
};

// The last visible button of that text: an extra sport comes after a main sport of the same name.
void tap(QWidget *screen, const QString &text) {
    QApplication::processEvents();
    QAbstractButton *target = nullptr;
    for (auto *button : screen->findChildren<QAbstractButton *>())
        if (button->text() == text && button->isVisibleTo(screen))
            target = button;
    if (target)
        target->click();
}

} // namespace

void shootOnboarding(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    for (const Persona &persona : personas) {
        auto *screen = new ui::OnboardingScreen(context);
        const auto host = onPaper(screen, size);
        for (int i = 0; i < screen->pageCount(); ++i) {
            if (screen->currentPage() == Page::welcome)
                screen->findChild<QLineEdit *>(u"nameField"_s)->setText(persona.firstName);
            for (const QString &text : persona.taps.value(screen->currentPage()))
                tap(screen, text);
            // The start score's gauge fills over 900 ms; the other pages only slide in.
            settle(screen->currentPage() == Page::goal ? 1000 : 350);
            shot.save(host.get(), u"onboarding-%1-%2"_s.arg(persona.name).arg(i + 1) + suffix);
            if (i + 1 < screen->pageCount()) // the last one would finish and write the answers
                screen->next();
        }
    }
    state.duathlonSecond.set(u"Rad"_s); // the one answer written before the end
}

} // namespace tw::app
