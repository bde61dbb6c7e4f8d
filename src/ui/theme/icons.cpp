/*
 * Turns a named SVG resource into a tinted pixmap and keeps each result in a process-wide cache.
 */
#include "ui/theme/icons.h"

#include "ui/theme/outline_svg.h"

#include <QFile>
#include <QHash>
#include <QPainter>

namespace tw::ui {

QPixmap iconPixmap(const QString &name, const QColor &color, int size, double devicePixelRatio) {
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    // An unreadable file gives empty data and so an invalid icon; the transparent pixmap is cached
    // all the same.
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    const OutlineSvg icon = parseOutlineSvg(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());

    // Drawing is in device pixels: size 20 at ratio 1.5 gives 30. The ratio is set only after
    // painting, so the painter's units stay device pixels.
    const int px = qRound(size * devicePixelRatio);
    QPixmap pixmap(px, px);
    pixmap.fill(Qt::transparent);
    if (icon.isValid()) {
        QPainter painter(&pixmap);
        painter.setOpacity(color.alphaF());
        icon.render(painter, QRectF(0, 0, px, px), QColor(color.rgb()));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace tw::ui
