#pragma once

#include "ui/widgets/screen_page.h"

namespace tw::ui {

// Stands in for a destination whose screen is not built yet.
class PlaceholderScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString &title, QWidget *parent = nullptr);
};

} // namespace tw::ui
