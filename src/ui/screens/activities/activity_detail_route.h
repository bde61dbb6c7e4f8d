#pragma once

class QWidget;

namespace tw::ui {

struct ActivityRow;
struct AppContext;

// Opens the detail page of one feed row over the window that holds from.
void openActivityDetail(QWidget *from, AppContext &context, const ActivityRow &row);

} // namespace tw::ui
