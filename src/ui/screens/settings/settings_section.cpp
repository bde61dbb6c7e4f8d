#include "ui/screens/settings/settings_section.h"

#include "ui/widgets/tile_row.h"

#include <QVBoxLayout>

namespace tw::ui {

namespace {
// With a row's own 6 above and below its texts, 16 between the texts of two rows.
constexpr int rowSpacing = 4;
constexpr int padding = 20;
} // namespace

SettingsSection::SettingsSection(const QString &caption, QWidget *parent) : RCard(nullptr, padding, parent) {
    setObjectName(QStringLiteral("settingsSection"));
    setAccessibleName(caption);
    body()->setSpacing(rowSpacing);
    body()->addWidget(new CardLabel(caption));
}

TileRow *SettingsSection::add(TileRow *row) {
    body()->addWidget(row);
    return row;
}

} // namespace tw::ui
