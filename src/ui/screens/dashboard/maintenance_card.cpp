/*
 * Shows which gear needs care, either from the persona's to-do list or from the kilometres on the
 * athlete's own wear points. fill() picks the branch by whether there is a real user. The card
 * listens to gear and imported activities but not to the demo profile, so the screen has to
 * rebuild it when the profile changes. A demo item ticked off is noted in the shared context, and
 * the changed callback then asks the owner for a rebuild.
 */
#include "ui/screens/dashboard/maintenance_card.h"

#include "core/app_state.h"
#include "gear/gear_wear.h"
#include "ui/app_context.h"
#include "ui/screens/dashboard/dashboard_parts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int iconSize = 18;

// The returned row has no parent yet, so the caller must add it to a layout; widgets such as a
// button can be appended before that. The text takes the spare width.
QHBoxLayout *iconRow(TintedIcon *icon, QWidget *text) {
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    icon->setObjectName(u"maintenanceIcon"_s);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(text, 1);
    return row;
}

} // namespace

QStringList gearReminderLines(const QList<GearItem> &gear, const QList<ImportedActivity> &activities) {
    QStringList lines;
    for (const GearItem &item : gear) {
        for (const WearPoint &point : item.points) {
            const double worn = kmSinceReset(point, item.sport, activities);
            // With an interval of 300 km reminders start at 240. At 250 km worn the line says "in
            // 50 km".
            if (worn < 0.8 * static_cast<double>(point.interval))
                continue;
            // Rounded before the sign is tested: 299.6 of 300 km leaves 0.4, which rounds to 0 and
            // reads "jetzt fällig", as does anything past the interval.
            const qint64 left = std::llround(static_cast<double>(point.interval) - worn);
            lines << item.name + u": "_s + point.name + u" — "_s +
                         (left > 0 ? u"in %1 km"_s.arg(left) : u"jetzt fällig"_s);
        }
    }
    return lines;
}

// The callback is stored for the demo branch only; changes to the athlete's own gear arrive
// through the two listeners.
MaintenanceCard::MaintenanceCard(AppContext &context, std::function<void()> changed, QWidget *parent)
    : LiveCard(defaultPadding, parent), context_(context), changed_(std::move(changed)) {
    setObjectName(u"maintenanceCard"_s);
    // A finished import or a point ticked off on the gear screen shows here at once.
    subscriptions_.push_back(context_.state.userGear.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.importedActivities.listen([this](auto) { rebuild(); }));
    rebuild();
}

void MaintenanceCard::fill(QVBoxLayout *content) {
    if (isRealUser(context_.state))
        fillGear(content);
    else
        fillDemo(content);
}

void MaintenanceCard::fillDemo(QVBoxLayout *content) {
    const DemoData &persona = DemoData::of(context_.state.demoProfile.get());
    bool any = false;
    for (const MaintenanceItem &item : persona.maintenance) {
        // Ticked items are remembered by their text, so two items with the same text disappear
        // together. The list lives in the context and therefore outlasts a rebuild of this card.
        if (item.done || context_.demoMaintenanceDone.contains(item.text))
            continue;
        any = true;
        const QString line = item.text + (item.overdue ? u" · überfällig"_s : QString());
        QLabel *text = bodyStyle().in(role::ink).label(line, u"maintenanceText"_s);
        text->setWordWrap(true);
        auto *icon = item.overdue ? new TintedIcon(u"wrench"_s, iconSize, fixed::bad)
                                  : new TintedIcon(u"wrench"_s, iconSize, role::muted);
        auto *row = iconRow(icon, text);
        auto *done = outlinedButton(u"Erledigt"_s);
        done->setObjectName(u"maintenanceDone"_s);
        // The text is copied into the handler because the loop's item is out of reach by then. It
        // is appended before changed_() so that the rebuild already leaves the item out.
        connect(done, &QPushButton::clicked, this, [this, key = item.text] {
            context_.demoMaintenanceDone.append(key);
            changed_();
        });
        row->addWidget(done);
        content->addLayout(row);
    }
    // Reached with any still false when the list is empty or every item was skipped; the card then
    // says that all is done instead of staying blank.
    if (!any)
        content->addLayout(iconRow(new TintedIcon(u"circle-check"_s, iconSize, fixed::good),
                                   bodyText(u"Ausrüstung: alles erledigt."_s, u"maintenanceText"_s)));
}

void MaintenanceCard::fillGear(QVBoxLayout *content) {
    const AppState &state = context_.state;
    const QStringList lines = gearReminderLines(*state.userGear.get(), *state.importedActivities.get());
    if (!lines.isEmpty()) {
        // All reminders share one row and one icon, separated by dots, unlike the demo items with
        // a row each.
        content->addLayout(iconRow(new TintedIcon(u"wrench"_s, iconSize, fixed::warn),
                                   bodyText(lines.join(u" · "_s), u"maintenanceText"_s)));
        return;
    }
    // No reminder can mean two things: no gear entered yet, which gets an invitation to add some,
    // or gear whose points are all below the threshold.
    const QString text = state.userGear.get()->isEmpty()
                             ? u"Lege deine Ausrüstung im Ausrüstung-Tab an — dann erinnert dich TIDEWREN hier an "
                               u"Kette, Reifen und Schuhwechsel."_s
                             : u"Ausrüstung: alles im grünen Bereich."_s;
    content->addLayout(
        iconRow(new TintedIcon(u"wrench"_s, iconSize, role::muted), bodyText(text, u"maintenanceText"_s)));
}

} // namespace tw::ui
