/*
 * Asks for a distance in one prefilled field and hands the text as typed to the caller's callback,
 * then closes.
 */
#include "ui/dialogs/distance_dialog.h"

#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::ui {

DistanceDialog::DistanceDialog(int roundedKm, std::function<void(const QString &)> apply, QWidget *parent)
    : QDialog(parent), field_(new QLineEdit(QString::number(roundedKm))) {
    setObjectName(QStringLiteral("distanceDialog"));
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, QStringLiteral("Kilometer am Stück"));

    field_->setObjectName(QStringLiteral("distanceField"));
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setFont(bodyStyle().font);
    // With the old number selected, the first key typed replaces it.
    field_->selectAll();
    layout->addWidget(field_);

    QPushButton *take = addDialogActions(this, layout, QStringLiteral("Übernehmen"), QStringLiteral("applyDistance"));
    connect(take, &QPushButton::clicked, this, [this, apply = std::move(apply)] {
        // No check happens here: apply may get an empty text, and the dialog closes whatever it
        // makes of it.
        apply(field_->text());
        accept();
    });
    setMinimumWidth(320);
}

} // namespace tw::ui
