#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// Opens the year review over the window that holds from.
void openRewind(QWidget *from, AppContext &context);

} // namespace tw::ui
