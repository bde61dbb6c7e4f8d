#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QString>

#include <functional>

namespace tw {

// The system's proxy for each request, so company and school networks are reachable.
// Loopback always goes direct. On Windows Qt asks WinHTTP; elsewhere the variables
// https_proxy, http_proxy and no_proxy decide, since Qt's own lookup there goes through
// libproxy, which can block the UI thread for minutes.
class SystemProxies : public QNetworkProxyFactory {
public:
    using Environment = std::function<QString(const char *name)>;

    // The process environment by default; tests give their own.
    explicit SystemProxies(Environment environment = {});

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;

private:
    QNetworkProxy fromEnvironment(const QNetworkProxyQuery &query) const;
    QString variable(const char *lowerName) const;

    Environment environment_;
};

// The system's proxy for one address. It may block for seconds (WinHTTP's automatic detection
// asks the network), so call it off the UI thread.
QNetworkProxy systemProxyFor(const QUrl &url);

} // namespace tw
