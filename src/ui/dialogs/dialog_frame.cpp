#include "ui/dialogs/dialog_frame.h"

#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace tw::ui {

QVBoxLayout *dialogFrame(QDialog *dialog, const QString &title) {
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    dialogTitleStyle().in(role::ink).applyTo(heading);
    layout->addWidget(heading);
    return layout;
}

} // namespace tw::ui
