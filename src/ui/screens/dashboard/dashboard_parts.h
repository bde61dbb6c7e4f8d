#pragma once

#include "core/records/planned_day.h"

#include <QString>
#include <QStringList>

class QDate;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace tw::ui {

class CardLabel;

// Small pieces the dashboard's cards share.
CardLabel *captionLabel(const QString &text, const QString &objectName);
QLabel *bodyText(const QString &text, const QString &objectName);
QLabel *mutedText(const QString &text, const QString &objectName);
QLabel *titleText(const QString &text, const QString &objectName);

// "Vorher", "Während", "Nachher" for the day from what the athlete has at home; the first
// row starts a group unless `continuesGroup`.
void addFuelRows(QVBoxLayout *layout, const PlannedDay &day, const QStringList &stock, bool continuesGroup);

// "Montag, 14. Dezember".
QString dateLine(const QDate &date);

} // namespace tw::ui
