#include "ui/screens/settings/settings_dialogs.h"

#include "core/app_state.h"
#include "core/whole_number.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/check_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int fieldDialogWidth = 360;
constexpr int textWidth = 392;

// WA_DeleteOnClose frees the dialog after accept, reject or close alike, so no caller has to
// delete it.
QDialog *newDialog(QWidget *parent, const QString &name) {
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// open() makes the dialog modal to its window and returns at once, unlike exec(), which would run
// a nested event loop.
QDialog *opened(QDialog *dialog) {
    dialog->open();
    return dialog;
}

// Says why a text cannot be taken, or nothing when it can.
using Refusal = std::function<std::optional<QString>(const QString &)>;

// A field dialog: the field has the focus; "Übernehmen" (also Enter) runs apply with its text,
// unless refuse has a word against it, which then stands under the field and keeps the dialog open.
QDialog *fieldDialog(QWidget *parent, const QString &title, QLineEdit *field, std::function<void(const QString &)> apply,
                     Refusal refuse = {}) {
    QDialog *dialog = newDialog(parent, u"fieldDialog"_s);
    QVBoxLayout *layout = dialogFrame(dialog, title);
    layout->addWidget(field);
    QLabel *message = interStyle(12, fixed::bad).label(QString(), u"fieldMessage"_s);
    message->setWordWrap(true);
    message->hide();
    layout->addWidget(message);
    QPushButton *take = addDialogActions(dialog, layout, u"Übernehmen"_s, u"applyButton"_s);
    QObject::connect(take, &QPushButton::clicked, dialog,
                     [dialog, field, message, apply = std::move(apply), refuse = std::move(refuse)] {
                         const QString text = field->text();
                         if (const std::optional<QString> why = refuse ? refuse(text) : std::nullopt) {
                             message->setText(*why);
                             message->show();
                             field->setFocus();
                             field->selectAll();
                             return;
                         }
                         dialog->accept();
                         apply(text);
                     });
    dialog->setMinimumWidth(fieldDialogWidth);
    field->setFocus();
    return opened(dialog);
}

// A dialog's wrapped text; its fixed width lets the dialog take the height it needs.
QLabel *dialogText(const QString &text) {
    QLabel *body = bodyStyle().in(role::ink2).label(text, u"dialogText"_s);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setFixedWidth(textWidth);
    return body;
}

// The one button at the bottom right that closes the dialog; Enter presses it.
void addClosingButton(QDialog *dialog, QVBoxLayout *layout, const QString &text) {
    auto *row = new QHBoxLayout;
    // The stretch takes the free width and pushes the button to the right edge.
    row->addStretch(1);
    QPushButton *close = filledButton(text);
    close->setObjectName(u"closeButton"_s);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
}

// A list of choices over the window, closed like a menu: a click outside it (or Escape)
// closes it without a choice.
class ChoicePopup : public QDialog {
public:
    // Qt::Popup is what makes a click outside close the list; an ordinary dialog window would stay
    // open.
    explicit ChoicePopup(QWidget *parent) : QDialog(parent, Qt::Popup) {
        setObjectName(u"choiceDialog"_s);
        setAttribute(Qt::WA_DeleteOnClose);
        // A window of its own, yet in the theme of the screen it opens over.
        setAttribute(Qt::WA_WindowPropagation);
    }

    // Shows it in the middle of the window it belongs to.
    void popUp() {
        // The size has to be settled before the move, since half of it is subtracted from the
        // window's centre. With that centre at (800, 500) on screen and a popup of 360 by 300,
        // rect().center() is (179, 149) and the top left corner lands at (621, 351).
        adjustSize();
        // Without a parent there is no window to centre on, and the popup is shown without being
        // moved.
        if (const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr)
            move(window->mapToGlobal(window->rect().center()) - rect().center());
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        // The colours are looked up at each paint, so a repaint after a theme change uses the new
        // ones.
        const Tokens &t = Tokens::of(this);
        QPainter painter(this);
        paintBox(painter, rect(), 0, t.paper, t.line);
    }

    // A focused option takes Enter itself; one that reaches the list means no option has the
    // keyboard, and QDialog would press the option it picked as default on its own.
    void keyPressEvent(QKeyEvent *event) override {
        // Returning without the base call is what keeps QDialog from pressing its default button.
        // The keypad's Enter is a key code of its own and needs the same treatment. Other keys go
        // on to QDialog, which closes on Escape.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return;
        QDialog::keyPressEvent(event);
    }
};

} // namespace

QDialog *editText(QWidget *parent, const QString &title, const QString &current, const QString &hint,
                  std::function<void(const QString &)> apply) {
    QLineEdit *field = dialogTextField(hint, u"textField"_s, 15);
    field->setText(current);
    return fieldDialog(parent, title, field, std::move(apply));
}

QDialog *editNumber(QWidget *parent, const QString &title, std::optional<int> current, WholeRange range,
                    std::function<void(std::optional<int>)> apply) {
    QLineEdit *field = dialogNumberField(title, u"numberField"_s, 15);
    if (current)
        field->setText(QString::number(*current));
    const auto refuse = [range](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return std::nullopt; // an emptied field clears the value
        const std::optional<int> number = parseWholeNumber(text);
        return number && range.holds(*number) ? std::nullopt : std::optional(wholeNumberRequest(range));
    };
    return fieldDialog(
        parent, title, field, [apply = std::move(apply)](const QString &text) { apply(parseWholeNumber(text)); }, refuse);
}

QDialog *pickChoice(QWidget *parent, const QString &title, const QList<Choice> &options,
                    std::function<void(const QString &)> apply, double titleSize,
                    const std::optional<QString> &current) {
    auto *dialog = new ChoicePopup(parent);
    QVBoxLayout *layout = dialogFrame(dialog, title);
    // 17 stands for the title as dialogFrame made it. For another size the label is looked up by
    // its object name, so that name must match the one the frame gives it.
    if (titleSize != 17)
        interStyle(titleSize, std::nullopt, 800).in(role::ink).applyTo(dialog->findChild<QLabel *>(u"dialogTitle"_s));
    layout->setSpacing(4);
    QPushButton *currentOption = nullptr;
    for (const Choice &choice : options) {
        // In a dialog a focused button takes Enter, so the keyboard chooses like a click.
        QPushButton *option = menuButton(choice.text, choice.color);
        option->setObjectName(u"choiceOption"_s);
        option->setFont(interStyle(14, std::nullopt, 600).font);
        // apply is copied into each option's handler and not moved, because any of the buttons may
        // be the one that needs it. The text is copied as well, as options belongs to the caller.
        QObject::connect(option, &QPushButton::clicked, dialog, [dialog, apply, text = choice.text] {
            dialog->accept();
            apply(text);
        });
        layout->addWidget(option);
        // An absent current equals no option, and with duplicate texts the first one wins.
        if (choice.text == current && !currentOption)
            currentOption = option;
    }
    dialog->setMinimumWidth(fieldDialogWidth);
    dialog->popUp();
    if (currentOption)
        currentOption->setFocus(Qt::PopupFocusReason);
    return dialog;
}

QDialog *pickChoice(QWidget *parent, const QString &title, const QStringList &options,
                    const std::optional<QString> &current, std::function<void(const QString &)> apply) {
    QList<Choice> choices;
    for (const QString &option : options)
        choices.append({option, std::nullopt});
    // Plain names become choices without a colour of their own. The title size has to be written
    // out because current comes after it in the parameter list.
    return pickChoice(parent, title, choices, std::move(apply), 17, current);
}

QDialog *toggleExtras(QWidget *parent, AppState &state, const QStringList &options) {
    QDialog *dialog = newDialog(parent, u"extrasDialog"_s);
    QVBoxLayout *layout = dialogFrame(dialog, u"Zusätzliche Sportarten"_s);
    layout->setSpacing(0);
    for (const QString &option : options) {
        auto *row = new CheckRow(option);
        row->setObjectName(u"extraOption"_s);
        // Ticked before the signal is connected below, so filling the dialog does not itself write
        // to the state.
        row->setChecked(state.userExtraSports()->contains(option));
        QObject::connect(row, &QAbstractButton::toggled, dialog, [&state, option](bool on) {
            // Starts from the list stored now, not from the one at opening, so earlier ticks in
            // the same dialog are kept. Removing before appending rules out duplicates and puts a
            // newly ticked sport last: Rad, Schwimmen becomes Schwimmen after unticking Rad, and
            // Schwimmen, Rad after ticking it again.
            QStringList extras = *state.userExtraSports();
            extras.removeAll(option);
            if (on)
                extras.append(option);
            // A new list replaces the shared one as a whole; the old one is left unmodified for
            // whoever still holds it.
            state.userExtraSports.set(makeShared<QStringList>(std::move(extras)));
        });
        layout->addWidget(row);
    }
    layout->addSpacing(14);
    addClosingButton(dialog, layout, u"Fertig"_s);
    dialog->setMinimumWidth(fieldDialogWidth);
    return opened(dialog);
}

QDialog *confirmDestructive(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                            std::function<void()> onYes) {
    QDialog *dialog = newDialog(parent, u"confirmDialog"_s);
    QVBoxLayout *layout = dialogFrame(dialog, title);
    layout->addWidget(dialogText(text));
    QPushButton *confirm = addDialogActions(dialog, layout, yes, u"confirmButton"_s, u"Abbrechen"_s, true);
    // Only this button is connected to onYes, so any other way of closing drops the callback
    // unused. The dialog closes before onYes starts, so long work there does not leave the
    // question open.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, onYes = std::move(onYes)] {
        dialog->accept();
        onYes();
    });
    return opened(dialog);
}

QDialog *showInfo(QWidget *parent, const QString &title, const QString &text, const QString &button) {
    QDialog *dialog = newDialog(parent, u"infoDialog"_s);
    QVBoxLayout *layout = dialogFrame(dialog, title);
    layout->addWidget(dialogText(text));
    addClosingButton(dialog, layout, button);
    return opened(dialog);
}

} // namespace tw::ui
