/*
 * Evaluates cubic timing curves in which x and y both depend on a hidden parameter t: cubicBezier
 * first solves for the t that gives the wanted x, then returns y at that t. The named curves pass
 * it fixed control points, and three of them are also wrapped as Qt easing curves.
 */
#include "ui/theme/easing.h"

#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

double bezier(double a, double b, double t) {
    // One coordinate of the curve with end points 0 and 1.
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

} // namespace

double cubicBezier(double x1, double y1, double x2, double y2, double x) {
    // Input outside 0..1 is pinned to the end points, so even the overshooting curve ends exactly
    // on 1.
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    // Newton steps first; bisection where the slope is too flat to trust them.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double err = bezier(x1, x2, t) - x;
        if (std::abs(err) < 1e-7)
            return bezier(y1, y2, t);
        const double slope = bezierSlope(x1, x2, t);
        if (std::abs(slope) < 1e-6)
            break;
        // A Newton step can overshoot; the clamp keeps t on the curve.
        t = std::clamp(t - err / slope, 0.0, 1.0);
    }
    // Halving works only while x rises with t, which holds for x1 and x2 within 0..1.
    double lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 60; ++i) {
        const double v = bezier(x1, x2, t);
        if (std::abs(v - x) < 1e-9)
            break;
        (v < x ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return bezier(y1, y2, t);
}

double easeOutCubic(double t) { return cubicBezier(0.215, 0.61, 0.355, 1.0, t); }
double easeInCubic(double t) { return cubicBezier(0.55, 0.055, 0.675, 0.19, t); }
double easeInOutCubic(double t) { return cubicBezier(0.645, 0.045, 0.355, 1.0, t); }
double easeOutBack(double t) { return cubicBezier(0.175, 0.885, 0.32, 1.275, t); }

namespace {
// Qt takes a plain function pointer here, so the lambdas passed in must capture nothing.
QEasingCurve custom(QEasingCurve::EasingFunction f) {
    QEasingCurve curve;
    curve.setCustomType(f);
    return curve;
}
} // namespace

QEasingCurve easeOutCubicCurve() { return custom([](qreal t) -> qreal { return easeOutCubic(t); }); }
QEasingCurve easeInCubicCurve() { return custom([](qreal t) -> qreal { return easeInCubic(t); }); }
QEasingCurve easeInOutCubicCurve() { return custom([](qreal t) -> qreal { return easeInOutCubic(t); }); }

} // namespace tw::ui
