#include "training/realism_score.h"

#include <algorithm>
#include <cmath>

namespace tw {

using namespace Qt::StringLiterals;

namespace {

enum class Test { is, contains };

// c = km · x + days · n + constant
struct Row {
    Test test;
    QStringView text;
    double km;
    double days;
    double constant = 0;
};

// First match wins, so the longer names stand before the shorter ones they contain
// ("Halbmarathon" before "Marathon", "Duathlon Lang" before "Langdistanz").
constexpr Row rows[] = {
    {Test::is, u"5 km", 8, 8},
    {Test::is, u"10 km", 5, 8},
    {Test::contains, u"Halbmarathon", 3.4, 7},
    {Test::contains, u"Marathon", 2.2, 6},
    {Test::contains, u"100 km", 2.6, 8},
    {Test::contains, u"Granfondo", 2, 7},
    {Test::contains, u"FTP", 0, 10, 30},
    {Test::contains, u"Aquathlon Kurz", 6, 8},
    {Test::contains, u"Aquathlon Lang", 3.8, 7},
    {Test::contains, u"Aquathlon", 4.8, 8},
    {Test::contains, u"Duathlon Sprint", 4.2, 8},
    {Test::contains, u"Duathlon Mittel", 2.8, 6},
    {Test::contains, u"Duathlon Lang", 1.9, 5},
    {Test::contains, u"Sprintdistanz", 4.5, 8},
    {Test::contains, u"Olympische", 3.2, 7},
    {Test::contains, u"70.3", 2.3, 6},
    {Test::contains, u"Langdistanz", 1.7, 5},
    {Test::contains, u"Duathlon", 3.6, 7},
};

constexpr Row otherGoal{Test::is, u"", 4, 8}; // used when no row matches

bool matches(const Row &row, const QString &goal) {
    return row.test == Test::is ? goal == row.text : goal.contains(row.text, Qt::CaseSensitive);
}

const Row &rowFor(const QString &goal) {
    const auto it = std::find_if(std::begin(rows), std::end(rows), [&](const Row &row) { return matches(row, goal); });
    return it == std::end(rows) ? otherGoal : *it;
}

// std::round rounds half away from zero. A distance that is not a number gives the lowest
// score rather than an undefined conversion.
int bounded(double c, double low, double high) {
    return std::isnan(c) ? static_cast<int>(low) : static_cast<int>(std::round(std::clamp(c, low, high)));
}

} // namespace

int realismScore(int days, const QString &goal, double km, const QMap<QString, QList<double>> &learned) {
    const auto factors = learned.constFind(goal);
    if (factors != learned.constEnd() && factors->size() == 2)
        return bounded(factors->at(0) * km + factors->at(1) * days, 15, 92);
    const Row &row = rowFor(goal);
    // A row without a km factor ignores the distance altogether, even an infinite one.
    const double distancePart = row.km == 0 ? 0 : row.km * km;
    return bounded(distancePart + row.days * days + row.constant, 5, 96);
}

} // namespace tw
