#pragma once

#include <QObject>

namespace tw {

// Tells when the system's network comes back after it was gone, so work that failed
// offline can be tried again. Where the system cannot say (no backend), it never fires.
class NetworkReturn : public QObject {
    Q_OBJECT
public:
    explicit NetworkReturn(QObject *parent = nullptr);

Q_SIGNALS:
    void returned();
};

} // namespace tw
