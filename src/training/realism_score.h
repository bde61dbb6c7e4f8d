#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace tw {

// How realistic a goal is, 5..96 (15..92 with a learned entry for exactly this goal):
// days = training days per week, km = the distance covered in one go today,
// learned = goal text → [km factor, day factor].
int realismScore(int days, const QString &goal, double km, const QMap<QString, QList<double>> &learned);

} // namespace tw
