#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace tw::ui {

// Gives a dialog its window title, the column layout every dialog uses and the heading on top.
QVBoxLayout *dialogFrame(QDialog *dialog, const QString &title);

// The closing row: cancel ("Abbrechen" unless named otherwise; object name "cancelButton"),
// which rejects, and the filled action, named actionName, which Enter presses too.
// Returns the action for its handler.
QPushButton *addDialogActions(QDialog *dialog, QVBoxLayout *layout, const QString &action, const QString &actionName,
                              const QString &cancel = QStringLiteral("Abbrechen"));

} // namespace tw::ui
