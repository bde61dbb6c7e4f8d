/*
 * Makes the labels, fuel rows and date line that the dashboard's cards have in common. The text
 * helpers differ only in style and share styledText(), which turns on word wrap. They take no
 * parent, so the caller has to put what they return into a layout.
 */
#include "ui/screens/dashboard/dashboard_parts.h"

#include "core/german_calendar.h"
#include "training/workout_steps.h"
#include "training/fuel_advice.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/cards.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

CardLabel *captionLabel(const QString &text, const QString &objectName) {
    auto *label = new CardLabel(text);
    label->setObjectName(objectName);
    return label;
}

namespace {
QLabel *styledText(const QString &text, const QString &objectName, const TextStyle &style) {
    QLabel *label = style.label(text, objectName);
    label->setWordWrap(true);
    return label;
}
} // namespace

QLabel *bodyText(const QString &text, const QString &objectName) {
    return styledText(text, objectName, bodyStyle().in(role::ink2));
}

QLabel *mutedText(const QString &text, const QString &objectName) {
    return styledText(text, objectName, interStyle(12).in(role::muted));
}

QLabel *titleText(const QString &text, const QString &objectName) {
    return styledText(text, objectName, interStyle(20, std::nullopt, 700, 1.2).in(role::ink));
}

void addFuelRows(QVBoxLayout *layout, const PlannedDay &day, const QStringList &stock, bool continuesGroup) {
    const FuelAdvice advice = fuelAdvice(isBike(day), stock, day);
    // The last argument marks the row that opens a group, hence the negation; the two rows below
    // leave it at its default.
    layout->addWidget(new InfoRow(u"Vorher"_s, advice.before, !continuesGroup));
    layout->addWidget(new InfoRow(u"Während"_s, advice.during));
    layout->addWidget(new InfoRow(u"Nachher"_s, advice.after));
}

QString dateLine(const QDate &date) {
    // Qt counts weekdays from 1 for Monday and months from 1 for January, so 14 December 2026
    // becomes "Montag, 14. Dezember".
    return weekdayName(date.dayOfWeek()) + u", "_s + QString::number(date.day()) + u". "_s +
           monthName(date.month());
}

} // namespace tw::ui
