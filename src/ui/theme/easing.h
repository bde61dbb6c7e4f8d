#pragma once

#include <QEasingCurve>

namespace tw::ui {

// y of the CSS-style cubic Bézier timing curve (0,0) (x1,y1) (x2,y2) (1,1) at x.
double cubicBezier(double x1, double y1, double x2, double y2, double x);

// The standard curves, by their control points.
double easeOutCubic(double t);   // (0.215, 0.61) (0.355, 1.0)
double easeInCubic(double t);    // (0.55, 0.055) (0.675, 0.19)
double easeInOutCubic(double t); // (0.645, 0.045) (0.355, 1.0)
double easeOutBack(double t);    // (0.175, 0.885) (0.32, 1.275), overshoots 1

QEasingCurve easeOutCubicCurve();
QEasingCurve easeInCubicCurve();
QEasingCurve easeInOutCubicCurve();

} // namespace tw::ui
