/*
 * Builds the form and bests pages and pushes each with its German title as a PageRoute from the
 * widget the caller passes in.
 */
#include "ui/screens/progress/progress_routes.h"

#include "ui/screens/progress/bests_screen.h"
#include "ui/screens/progress/form_screen.h"
#include "ui/shell/page_route.h"

namespace tw::ui {

void openForm(QWidget *from, AppContext &context) { PageRoute::push(from, new FormScreen(context), QStringLiteral("Form")); }

void openBests(QWidget *from, AppContext &context) {
    PageRoute::push(from, new BestsScreen(context), QStringLiteral("Bestleistungen"));
}

} // namespace tw::ui
