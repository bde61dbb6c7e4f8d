#include "ui/dialogs/update_dialog.h"

#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/snack_bar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

// A named function, not a lambda in the co_await: GCC 12 destroys such captures twice.
QCoro::Task<> install(QPointer<QWidget> shell, InstallUpdate run, UpdateInfo info) {
    const std::optional<QString> message = co_await run(std::move(info));
    if (shell && message)
        SnackBar::show(shell, *message);
}

} // namespace

UpdateDialog::UpdateDialog(const UpdateInfo &info, QWidget *parent) : QDialog(parent) {
    setObjectName(u"updateDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, u"Update verfügbar: "_s + info.version);
    const QString notes = info.notes.isEmpty() ? u"Eine neue Version steht bereit."_s : info.notes;
    QLabel *text = interStyle(13).in(role::ink).label(
        notes + u"\n\nEin Klick installiert das Update — die App startet danach neu."_s, u"updateText"_s);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    QPushButton *take = addDialogActions(this, layout, u"Jetzt aktualisieren"_s, u"installButton"_s, u"Später"_s);
    connect(take, &QPushButton::clicked, this, &QDialog::accept);
    // It opens by itself, over whatever is being typed: no button answers Enter, and the keys
    // start on "Später". Tab moves to "Jetzt aktualisieren", Space presses it.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    findChild<QPushButton *>(u"cancelButton"_s)->setFocus();
    setMinimumWidth(380);
}

void offerUpdate(QWidget *shell, const Shared<UpdateInfo> &update, InstallUpdate run) {
    if (!update || !shell || !shell->isVisible())
        return;
    auto *dialog = new UpdateDialog(*update, shell);
    QObject::connect(dialog, &QDialog::accepted, shell, [shell, run = std::move(run), info = *update] {
        install(QPointer<QWidget>(shell), run, info);
    });
    dialog->open();
}

} // namespace tw::ui
