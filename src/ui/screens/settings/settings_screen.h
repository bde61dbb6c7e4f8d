#pragma once

#include "ui/widgets/screen_page.h"

namespace tw::ui {

struct AppContext;

// "Einstellungen": profile, performance values, account, appearance, reminder,
// connections, data and privacy, the glossary and the legal pages. It holds no data of
// its own; every row shows state items and changes them directly.
class SettingsScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit SettingsScreen(AppContext &context, QWidget *parent = nullptr);
};

} // namespace tw::ui
