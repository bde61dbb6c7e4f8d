/*
 * Creates the detail screen without a parent and hands it to PageRoute::push with the activity's
 * title and its text style.
 */
#include "ui/screens/activities/activity_detail_route.h"

#include "ui/screens/activities/activity_detail_screen.h"
#include "ui/shell/page_route.h"

namespace tw::ui {

void openActivityDetail(QWidget *from, AppContext &context, const ActivityRow &row) {
    PageRoute::push(from, new ActivityDetailScreen(context, row), row.activity.title,
                    interStyle(16, std::nullopt, 700));
}

} // namespace tw::ui
