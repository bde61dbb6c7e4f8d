#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <qcorotask.h>

#include <optional>
#include <utility>

namespace tw {

using QueryItems = QList<std::pair<QString, QString>>;

// base + path + "?" + the items in their order, written as given.
QUrl serviceUrl(const QString &base, const QString &path, const QueryItems &query);

// Percent-encoded like a URI component (encodeURIComponent).
QString uriComponent(const QString &text);

// The shortest decimal text that reads back to the same number, with at least one
// fraction digit and never an exponent: 51.2, 7.0, -0.0001.
QString coordinateText(double value);

// A finite decimal number with a point ("51.2", "-7"); absent for anything else.
std::optional<double> parseDecimal(const QString &text);

// GETs the address with the public-service defaults (8 s to connect, no reply limit)
// and decodes the body as JSON whatever the status; discarded on any failure.
QCoro::Task<Json> fetchJson(QUrl url);

} // namespace tw
