#pragma once

#include "core/app_state.h"
#include "core/clock.h"
#include "core/store.h"
#include "ui/app_context.h"
#include "ui/theme/theme.h"

#include <QAbstractAnimation>
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace tw::test {

// A square PNG of one colour, as a tile server sends it.
inline QByteArray solidPng(int side, const QColor &colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A memory-only state with a fixed clock, as the screens see it.
struct UiFixture {
    FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(7, 30))};
    Store store{std::nullopt};
    AppState state{store, clock, {QStringLiteral("/tmp/HealthData"), QString()}};
    ui::AppContext context{state, clock};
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

// The widgets of that name a person could see in root, oldest first. Content that
// a rebuild replaced goes with its deferred deletion first.
template <typename W = QLabel>
QList<W *> visibleNamed(const QWidget &root, const QString &name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<W *> out;
    for (W *widget : root.findChildren<W *>(name))
        if (widget->isVisibleTo(&root))
            out.append(widget);
    return out;
}

// What a label shows: its text, or the words of rich text without the markup.
inline QString shownText(const QLabel &label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

inline QStringList visibleTexts(const QWidget &root, const QString &name) {
    QStringList out;
    for (const QLabel *label : visibleNamed(root, name))
        out.append(shownText(*label));
    return out;
}

// The first visible label of that name, or "<none>" when none is in view.
inline QString visibleText(const QWidget &root, const QString &name) {
    const QStringList all = visibleTexts(root, name);
    return all.isEmpty() ? QStringLiteral("<none>") : all.first();
}

// Waits until no animation below root is running: a slide, a fade or a gauge has come to rest.
inline bool waitForAnimations(const QObject &root, int timeoutMs = 10000) {
    return QTest::qWaitFor(
        [&] {
            const auto animations = root.findChildren<QAbstractAnimation *>();
            return std::none_of(animations.begin(), animations.end(), [](const QAbstractAnimation *a) {
                return a->state() == QAbstractAnimation::Running;
            });
        },
        timeoutMs);
}

} // namespace tw::test
