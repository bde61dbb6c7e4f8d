#pragma once

#include "core/records/imported_route.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tw {

inline constexpr qint64 maxGpxFileBytes = 20'971'520; // 20 MiB

// One GPX file to a route of at least two track points, or nothing. Blocking: call it in a worker.
std::optional<ImportedRoute> readGpxRoute(const QString &path);
std::optional<ImportedRoute> gpxRouteFromBytes(QByteArrayView text, const QString &fileName);

} // namespace tw
