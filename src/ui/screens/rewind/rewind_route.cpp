#include "ui/screens/rewind/rewind_route.h"

#include "ui/screens/rewind/rewind_screen.h"
#include "ui/shell/page_route.h"

namespace tw::ui {

// The year review brings its own way out, so it goes without an app bar.
void openRewind(QWidget *from, AppContext &context) {
    PageRoute::push(from, new RewindScreen(context), std::nullopt);
}

} // namespace tw::ui
