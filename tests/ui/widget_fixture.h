#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ui/app_context.h"
#include "ui/theme/theme.h"

#include <QImage>
#include <QWidget>

namespace tw::test {

// A memory-only state with a fixed clock, as the screens see it.
struct UiFixture {
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store{std::nullopt};
    AppState state{store, clock, {QStringLiteral("/tmp/HealthData"), QString()}};
    ui::AppContext context{state, clock, {}, {}};
};

// Renders a widget in the given theme, at device pixel ratio 1.
inline QImage render(QWidget *widget, bool dark = false) {
    widget->setPalette(ui::themePalette(dark));
    widget->ensurePolished();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

inline bool isBlank(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// Colour distance, summed over the three channels.
inline int distance(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

} // namespace tw::test
