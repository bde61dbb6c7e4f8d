#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// Open "Form" and "Bestleistungen" over the window that holds from.
void openForm(QWidget *from, AppContext &context);
void openBests(QWidget *from, AppContext &context);

} // namespace tw::ui
