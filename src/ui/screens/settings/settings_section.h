#pragma once

#include "ui/widgets/cards.h"

namespace tw::ui {

class TileRow;

// A card of the settings: its caption, then its rows 16 apart.
class SettingsSection : public RCard {
    Q_OBJECT
public:
    explicit SettingsSection(const QString &caption, QWidget *parent = nullptr);

    TileRow *add(TileRow *row);
};

} // namespace tw::ui
