#include "net/private_channel.h"

#include <QHostAddress>

namespace tw {

bool isPrivateChannel(const QUrl &url) {
    if (url.scheme() == QStringLiteral("https"))
        return true;
    return url.scheme() == QStringLiteral("http") && QHostAddress(url.host()).isLoopback();
}

} // namespace tw
