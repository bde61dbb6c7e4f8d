#pragma once

#include <QUrl>

namespace tw {

// https, or plain http to this machine (tests, a local mirror): nobody on the way can read or
// change what travels there.
bool isPrivateChannel(const QUrl &url);

} // namespace tw
