/*
 * Takes a workout typed in by hand and stores it as an activity. The inputs stay text until save,
 * where manualEntryRefusal judges them with the two parse functions; a refusal is shown in the
 * dialog, which stays open for correction. Only after that check does save parse the texts again,
 * add the entry to the manual activities and publish. The sport travels as a key kept in a
 * property of the checked button.
 */
#include "ui/dialogs/manual_entry_dialog.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/german_number.h"
#include "ingest/catalogue.h"
#include "ui/app_context.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace tw::ui {

namespace {

// label is shown on the button; key is stored with the activity and compared in limitsFor, where a
// key without its own branch gets the running limits.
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
        // Changing a property does not restyle a widget, so the style is taken off and put on
        // again to let rules that depend on variant apply.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

QLineEdit *numberField(const QString &hint, const QString &name) {
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    // Formatted numbers, unlike digits only, leave room for a decimal comma.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setFont(bodyStyle().font);
    return field;
}

} // namespace

std::optional<int> parseEntryMinutes(const QString &text) {
    bool ok = false;
    // toInt takes whole numbers only, so "45,5", "1:30", an empty text and a number too large for
    // int all fail.
    const int minutes = text.trimmed().toInt(&ok);
    if (!ok || minutes <= 0)
        return std::nullopt;
    return minutes;
}

std::optional<double> parseEntryKm(const QString &text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    bool ok = false;
    const double km = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // "inf" and "nan" read as numbers but are no distance (and no JSON).
    return ok && std::isfinite(km) ? std::optional(km) : std::nullopt;
}

namespace {

struct EntryLimits {
    double maxKm;
    double maxKmh; // beyond what the fastest athletes hold
};

// Any key other than the two named, "laufen" among them, gets the last pair.
EntryLimits limitsFor(const QString &sport) {
    if (sport == QLatin1String("rad"))
        return {1000, 80};
    if (sport == QLatin1String("schwimmen"))
        return {50, 8};
    return {300, 25};
}

constexpr int maxEntryMinutes = 24 * 60;

} // namespace

std::optional<QString> manualEntryRefusal(const QString &sport, const QString &minutesText, const QString &kmText) {
    const std::optional<int> minutes = parseEntryMinutes(minutesText);
    if (!minutes || *minutes > maxEntryMinutes)
        return QStringLiteral("Dauer: bitte eine ganze Zahl von 1 bis %1 Minuten.").arg(maxEntryMinutes);
    const EntryLimits limits = limitsFor(sport);
    const std::optional<double> km = parseEntryKm(kmText);
    // parseEntryKm lets negative numbers through, so the sign is checked here.
    if (!km || *km < 0 || *km > limits.maxKm)
        return QStringLiteral("Distanz: bitte in Kilometern von 0 bis %1, z. B. 10,5.").arg(limits.maxKm);
    // minutes is at least 1 by now, so nothing divides by zero, and 60.0 keeps the fraction: 10 km
    // in 45 min is 10 / 0.75 = 13.3 km/h, within the 25 for running. An empty distance gives 0
    // km/h and passes.
    const double kmh = *km / (*minutes / 60.0);
    if (kmh > limits.maxKmh)
        return QStringLiteral("%1 km in %2 min wären %3 km/h — bitte Dauer und Distanz prüfen.")
            .arg(germanNumber(*km, 1), QString::number(*minutes), germanNumber(kmh, 1));
    return std::nullopt;
}

ManualEntryDialog::ManualEntryDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), context_(context), sports_(new QButtonGroup(this)),
      duration_(numberField(QStringLiteral("Dauer in Minuten"), QStringLiteral("durationField"))),
      distance_(numberField(QStringLiteral("Distanz in km (optional)"), QStringLiteral("distanceField"))),
      message_(new QLabel) {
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
    // One sport must be checked from the start because sport() uses checkedButton() without a null
    // check; the exclusive group then keeps exactly one checked.
    sports_->buttons().constFirst()->setChecked(true);
    // The first check came before buttonToggled is connected, so the look is set once by hand.
    showChosen(sports_);
    connect(sports_, &QButtonGroup::buttonToggled, this, [this] { showChosen(sports_); });
    layout->addLayout(choice);
    layout->addWidget(duration_);
    layout->addWidget(distance_);
    message_->setObjectName(QStringLiteral("entryMessage"));
    interStyle(12, fixed::bad).applyTo(message_);
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);

    QPushButton *save = addDialogActions(this, layout, QStringLiteral("Speichern"), QStringLiteral("saveButton"));
    connect(save, &QPushButton::clicked, this, &ManualEntryDialog::save);
    // What is typed first is the duration.
    duration_->setFocus();
}

QString ManualEntryDialog::sport() const { return sports_->checkedButton()->property("sportKey").toString(); }

void ManualEntryDialog::save() {
    if (const std::optional<QString> refusal = manualEntryRefusal(sport(), duration_->text(), distance_->text())) {
        message_->setText(*refusal);
        message_->show();
        return;
    }
    AppState &state = context_.state;
    // Both dereferences rely on the refusal check above having parsed the same texts. The values
    // are positional and must keep the field order of ImportedActivity; the entry is dated to the
    // moment of saving.
    ImportedActivity entry{ImportedActivity::manualSource(), sport(), context_.clock.now(), *parseEntryMinutes(duration_->text()),
                           0, 0, *parseEntryKm(distance_->text()), {}};
    // The list is copied, extended and set as a new shared object, so the one held until now stays
    // unchanged. Publishing follows the set, so that the state already holds the new entry.
    auto manual = *state.manualActivities.get();
    manual.append(std::move(entry));
    state.manualActivities.set(makeShared<QList<ImportedActivity>>(std::move(manual)));
    publishActivities(state);
    accept();
}

ManualEntryDialog *showManualEntryDialog(QWidget *parent, AppContext &context) {
    auto *dialog = new ManualEntryDialog(context, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the caller gets a dialog that is still showing; the pointer is
    // valid only until it closes.
    dialog->open();
    return dialog;
}

} // namespace tw::ui
