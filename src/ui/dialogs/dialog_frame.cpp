/*
 * Builds the parts that dialogs share: a titled column, a closing row of two buttons, and text
 * fields. A caller runs dialogFrame first, adds its own widgets to the returned layout and ends
 * with addDialogActions, since rows stand in the order they are added. Only cancel is connected
 * here; the caller connects the returned action and closes the dialog itself.
 */
#include "ui/dialogs/dialog_frame.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::ui {

QVBoxLayout *dialogFrame(QDialog *dialog, const QString &title) {
    dialog->setWindowTitle(title);
    // Constructing the layout on the dialog installs it, so the dialog must not have a layout yet.
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    dialogTitleStyle().in(role::ink).applyTo(heading);
    layout->addWidget(heading);
    return layout;
}

QPushButton *addDialogActions(QDialog *dialog, QVBoxLayout *layout, const QString &action, const QString &actionName,
                              const QString &cancelText, bool destructive) {
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = outlinedButton(cancelText);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Buttons in a dialog are auto-default, so without this a focused cancel would take Enter from
    // the action.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *act = destructive ? dangerButton(action) : filledButton(action);
    act->setObjectName(actionName);
    // Enter never destroys: there it means "no", and the destructive action takes a deliberate press.
    (destructive ? cancel : act)->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(act);
    layout->addLayout(row);
    return act;
}

QLineEdit *dialogTextField(const QString &hint, const QString &name, double size) {
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setFont(interStyle(size, std::nullopt, 600).font);
    return field;
}

QLineEdit *dialogNumberField(const QString &hint, const QString &name, double size) {
    QLineEdit *field = dialogTextField(hint, name, size);
    // The hint filters nothing, so the caller must still check the text.
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

} // namespace tw::ui
