#include "ui/dialogs/manual_entry_dialog.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/widgets/buttons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace tw::ui {

namespace {

struct SportChoice {
    QString label;
    QString key;
};

const QList<SportChoice> sportChoices{{QStringLiteral("Laufen"), QStringLiteral("laufen")},
                                      {QStringLiteral("Rad"), QStringLiteral("rad")},
                                      {QStringLiteral("Schwimmen"), QStringLiteral("schwimmen")}};

// The chosen segment is drawn filled, the others outlined.
void showChosen(QButtonGroup *group) {
    for (QAbstractButton *button : group->buttons()) {
        button->setProperty("variant", button->isChecked() ? QStringLiteral("filled") : QStringLiteral("outlined"));
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

QLineEdit *numberField(const QString &hint, const QString &name) {
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFont(bodyStyle().font);
    return field;
}

} // namespace

std::optional<int> parseEntryMinutes(const QString &text) {
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    if (!ok || minutes <= 0)
        return std::nullopt;
    return minutes;
}

double parseEntryKm(const QString &text) {
    bool ok = false;
    const double km = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // "inf" and "nan" read as numbers but are no distance (and no JSON).
    return ok && std::isfinite(km) ? km : 0.0;
}

ManualEntryDialog::ManualEntryDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), context_(context), sports_(new QButtonGroup(this)),
      duration_(numberField(QStringLiteral("Dauer in Minuten"), QStringLiteral("durationField"))),
      distance_(numberField(QStringLiteral("Distanz in km (optional)"), QStringLiteral("distanceField"))) {
    setObjectName(QStringLiteral("manualEntryDialog"));
    QVBoxLayout *layout = dialogFrame(this, QStringLiteral("Training eintragen"));

    auto *choice = new QHBoxLayout;
    choice->setSpacing(6);
    for (const SportChoice &sport : sportChoices) {
        auto *button = outlinedButton(sport.label);
        button->setObjectName(QStringLiteral("sport_") + sport.key);
        button->setCheckable(true);
        button->setProperty("sportKey", sport.key);
        sports_->addButton(button);
        choice->addWidget(button, 1);
    }
    sports_->buttons().constFirst()->setChecked(true);
    showChosen(sports_);
    connect(sports_, &QButtonGroup::buttonToggled, this, [this] { showChosen(sports_); });
    layout->addLayout(choice);
    layout->addWidget(duration_);
    layout->addWidget(distance_);

    QPushButton *save = addDialogActions(this, layout, QStringLiteral("Speichern"), QStringLiteral("saveButton"));
    connect(save, &QPushButton::clicked, this, &ManualEntryDialog::save);
}

QString ManualEntryDialog::sport() const { return sports_->checkedButton()->property("sportKey").toString(); }

void ManualEntryDialog::save() {
    const std::optional<int> minutes = parseEntryMinutes(duration_->text());
    if (!minutes)
        return;
    AppState &state = context_.state;
    ImportedActivity entry{ImportedActivity::manualSource(), sport(), context_.clock.now(), *minutes, 0, 0,
                           parseEntryKm(distance_->text()), {}};
    auto manual = *state.manualActivities.get();
    manual.append(std::move(entry));
    state.manualActivities.set(makeShared<QList<ImportedActivity>>(std::move(manual)));
    publishActivities(state);
    accept();
}

ManualEntryDialog *showManualEntryDialog(QWidget *parent, AppContext &context) {
    auto *dialog = new ManualEntryDialog(context, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace tw::ui
