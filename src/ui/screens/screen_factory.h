#pragma once

#include "ui/shell/destinations.h"

class QWidget;

namespace tw::ui {

struct AppContext;

// A new instance of a destination's screen; each navigation builds one afresh.
QWidget *createScreen(ScreenId id, AppContext &context);

} // namespace tw::ui
