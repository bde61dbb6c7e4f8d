#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tw::ui {

// Gives a dialog its window title, the column layout every dialog uses and the heading on top.
QVBoxLayout *dialogFrame(QDialog *dialog, const QString &title);

// The closing row: cancel ("Abbrechen" unless named otherwise; object name "cancelButton"),
// which rejects, and the filled action, named actionName, which Enter presses too. A
// destructive action is filled in the colour `bad`, and Enter means cancel instead.
// Returns the action for its handler.
QPushButton *addDialogActions(QDialog *dialog, QVBoxLayout *layout, const QString &action, const QString &actionName,
                              const QString &cancel = QStringLiteral("Abbrechen"), bool destructive = false);

// A single-line field of a dialog, its hint also its accessible name; the number field
// asks for digits where the platform has a special keyboard.
QLineEdit *dialogTextField(const QString &hint, const QString &name, double size);
QLineEdit *dialogNumberField(const QString &hint, const QString &name, double size);

} // namespace tw::ui
