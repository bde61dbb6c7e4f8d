/*
 * Reads and shows an inside-leg length and derives two saddle heights from it by fixed factors.
 */
#include "gear/saddle_height.h"

#include <QLocale>

#include <cmath>

namespace tw {

std::optional<double> parseInseam(const QString &text) {
    bool ok = false;
    // "84,5" reads as 84.5, but "1.084,5" turns into two points and fails.
    const double cm = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // "inf", "nan" and overflowing exponents read as numbers but are no length.
    return ok && std::isfinite(cm) ? std::optional(cm) : std::nullopt;
}

QString inseamText(double cm) {
    QString text = QString::number(cm, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<SaddleHeights> saddleHeights(double inseamCm) {
    // Written as a negated range so that NaN is rejected too. An inseam of 84 gives 74.172 and
    // 91.56.
    if (!(inseamCm >= 40.0 && inseamCm <= 120.0))
        return std::nullopt;
    return SaddleHeights{0.883 * inseamCm, 1.09 * inseamCm};
}

} // namespace tw
