#include "ui/widgets/enter_presses_button.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace tw::ui {

namespace {

class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        // A dialog's push buttons keep Qt's own Enter rules: its default button, and the
        // dialogs that let no button answer Enter.
        if (qobject_cast<QPushButton *>(button) && qobject_cast<QDialog *>(button->window()))
            return false;
        if (!key->isAutoRepeat()) // held down, it presses once, as Space does
            button->click();
        return true;
    }
};

} // namespace

void installEnterPressesButton(QCoreApplication &app) {
    // One filter per application, however often the style is installed.
    const QString name = QStringLiteral("enterPressesButton");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new EnterPressesButton(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

} // namespace tw::ui
