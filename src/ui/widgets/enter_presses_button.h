#pragma once

class QCoreApplication;

namespace tw::ui {

// Enter and Return press the focused button everywhere in the app, as Space does;
// Qt alone does so only for a dialog's buttons, which keep Qt's rules.
void installEnterPressesButton(QCoreApplication &app);

} // namespace tw::ui
