#include "net/proxy_settings.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QUrl>

namespace tw {

namespace {

bool isLoopback(const QString &host) {
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// no_proxy: names or addresses separated by commas; a name covers its subdomains, a
// leading dot changes nothing, "*" covers every host.
bool bypassed(const QString &host, const QString &noProxy) {
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == QStringLiteral("*"))
            return true;
        if (entry.startsWith(QLatin1Char('.')))
            entry.remove(0, 1);
        if (!entry.isEmpty() && (host.compare(entry, Qt::CaseInsensitive) == 0 ||
                                 host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

// "http://user:secret@host:port", "socks5://host:port" or just "host:port".
QNetworkProxy proxyFrom(const QString &setting) {
    const QUrl url(setting.contains(QStringLiteral("://")) ? setting : QStringLiteral("http://") + setting);
    if (!url.isValid() || url.host().isEmpty())
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const bool socks = url.scheme().startsWith(QStringLiteral("socks"));
    return QNetworkProxy(socks ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy, url.host(),
                         static_cast<quint16>(url.port(socks ? 1080 : 80)), url.userName(), url.password());
}

// The lower-case name wins, as with curl; the upper-case one is the fallback.
QString lookUp(const ProxyVariables &variable, const char *lowerName) {
    const QString lower = variable(lowerName);
    return lower.isEmpty() ? variable(QByteArray(lowerName).toUpper().constData()) : lower;
}

} // namespace

QNetworkProxy proxyFromVariables(const QUrl &url, const ProxyVariables &variable) {
    if (bypassed(url.host(), lookUp(variable, "no_proxy")))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QString scheme = url.scheme();
    const QString setting = scheme == QStringLiteral("https") ? lookUp(variable, "https_proxy")
                            : scheme == QStringLiteral("http") ? lookUp(variable, "http_proxy")
                                                                : QString();
    return setting.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxyFrom(setting);
}

QNetworkProxy systemProxyFor(const QUrl &url) {
    if (isLoopback(url.host()))
        return QNetworkProxy(QNetworkProxy::NoProxy);
#ifdef Q_OS_WIN
    return QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))
        .value(0, QNetworkProxy(QNetworkProxy::NoProxy));
#else
    return proxyFromVariables(url, [](const char *name) { return qEnvironmentVariable(name); });
#endif
}

} // namespace tw
