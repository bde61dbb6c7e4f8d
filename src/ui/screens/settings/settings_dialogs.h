#pragma once

#include "core/whole_number.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace tw {
class AppState;
}

namespace tw::ui {

// The small modal dialogs of the settings. Each is deleted when it closes; "Abbrechen"
// and Escape close without a change. Every function returns the dialog it opened.

// One focused, prefilled text field; "Übernehmen" (or Enter) hands its text to apply.
QDialog *editText(QWidget *parent, const QString &title, const QString &current, const QString &hint,
                  std::function<void(const QString &)> apply);

// One focused number field; "Übernehmen" hands the whole number typed, or absent for an emptied
// field, to apply. Anything else, or a number outside range, keeps the dialog open and says what
// it takes.
QDialog *editNumber(QWidget *parent, const QString &title, std::optional<int> current, WholeRange range,
                    std::function<void(std::optional<int>)> apply);

struct Choice {
    QString text;
    std::optional<QColor> color; // the ink colour unless set
};

// One row per option, no buttons; choosing closes the dialog, then calls apply. Like a
// menu, a click outside closes it without a choice. The keyboard starts on the option equal
// to current, so the Enter right after the one that opened the list keeps the value; without
// such an option it starts on none, and Enter chooses nothing until Tab reaches an option.
QDialog *pickChoice(QWidget *parent, const QString &title, const QList<Choice> &options,
                    std::function<void(const QString &)> apply, double titleSize = 17,
                    const std::optional<QString> &current = std::nullopt);
QDialog *pickChoice(QWidget *parent, const QString &title, const QStringList &options,
                    const std::optional<QString> &current, std::function<void(const QString &)> apply);

// "Zusätzliche Sportarten": a check row per option; each tick stores the new set at once.
QDialog *toggleExtras(QWidget *parent, AppState &state, const QStringList &options);

// A question whose yes is a filled button in the colour `bad`; only that button calls onYes.
QDialog *confirmDestructive(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                            std::function<void()> onYes);

// A text with one button that closes it.
QDialog *showInfo(QWidget *parent, const QString &title, const QString &text, const QString &button);

} // namespace tw::ui
