#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <functional>

namespace tw {

// The system's proxy for one address, so company and school networks are reachable. Loopback
// always goes direct. On Windows Qt asks WinHTTP; elsewhere the variables https_proxy,
// http_proxy and no_proxy decide, since Qt's own lookup there goes through libproxy. Either may
// block for seconds (WinHTTP's automatic detection asks the network): call it off the UI thread.
QNetworkProxy systemProxyFor(const QUrl &url);

// What the proxy variables say for one address; `variable` reads one of them by name.
using ProxyVariables = std::function<QString(const char *name)>;
QNetworkProxy proxyFromVariables(const QUrl &url, const ProxyVariables &variable);

} // namespace tw
