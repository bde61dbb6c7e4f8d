/*
 * Stacks the settings cards in one scroll-free description of their order, then adds the footer
 * with the version and the medical notice. The section functions build the cards and wire them to
 * the context, which must outlive the screen; nothing is updated from here afterwards.
 */
#include "ui/screens/settings/settings_screen.h"

#include "core/product_info.h"
#include "ui/app_context.h"
#include "ui/screens/settings/account_sections.h"
#include "ui/screens/settings/data_sections.h"
#include "ui/screens/settings/display_sections.h"
#include "ui/screens/settings/profile_sections.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int columnMaxWidth = 720;
constexpr int footerGap = 24;
} // namespace

SettingsScreen::SettingsScreen(AppContext &context, QWidget *parent) : ScreenPage(u"Einstellungen"_s, parent) {
    setObjectName(u"settingsScreen"_s);
    setColumnMaxWidth(columnMaxWidth);
    QVBoxLayout *column = this->column();
    // A braced list is evaluated from left to right, so this is both the order of building and the
    // order on screen.
    for (QWidget *section : {profileSection(context), performanceSection(context), accountSection(context),
                             displaySection(context), notificationsSection(context), connectionsSection(context),
                             dataSection(context), understandSection(), legalSection(context)})
        column->addWidget(section);
    // The column's own spacing still applies between card and footer, so only the difference is
    // added: with a spacing of 16 it adds 8 to reach 24.
    column->addSpacing(footerGap - column->spacing());
    QLabel *footer = interStyle(11).in(role::muted).label(
        u"TIDEWREN "_s + productVersion() +
            u" (Testbetrieb) · Kein Medizinprodukt — Empfehlungen ersetzen keine ärztliche Beratung. Alle Daten bleiben lokal."_s,
        u"settingsFooter"_s);
    footer->setWordWrap(true);
    column->addWidget(footer);
    // Takes up spare height at the bottom, so the cards are not spread apart in a tall window.
    column->addStretch(1);
}

} // namespace tw::ui
