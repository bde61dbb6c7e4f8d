#include "net/network_return.h"

#include <QNetworkInformation>

#include <utility>

namespace tw {

NetworkReturn::NetworkReturn(QObject *parent) : QObject(parent) {
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    auto *info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this, online = info->reachability() == QNetworkInformation::Reachability::Online](
                QNetworkInformation::Reachability now) mutable {
                const bool wasOnline = std::exchange(online, now == QNetworkInformation::Reachability::Online);
                if (online && !wasOnline)
                    Q_EMIT returned();
            });
}

} // namespace tw
