#include "core/german_number.h"

#include <QLocale>

#include <cmath>

namespace tw {

QString germanNumber(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // -0,0 reads as a minus sign before nothing.
    return QLocale(QLocale::German, QLocale::Germany).toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

} // namespace tw
