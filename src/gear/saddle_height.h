#pragma once

#include <QString>

#include <optional>

namespace tw {

// The inside-leg length as typed: comma or point, surrounding blanks ignored. Nothing
// when the text is no finite number.
std::optional<double> parseInseam(const QString &text);

// A stored length as the field shows it again: always with a fraction, 84 as "84.0".
QString inseamText(double cm);

// Saddle heights for an inside-leg length, in cm.
struct SaddleHeights {
    double lemond;     // bottom-bracket centre to saddle top
    double percent109; // pedal axle at the bottom to saddle top
};

// Only for lengths a grown-up leg can have, 40 to 120 cm.
std::optional<SaddleHeights> saddleHeights(double inseamCm);

} // namespace tw
