#pragma once

#include <QString>
#include <QStringList>

namespace tw {

// A line of light-hearted waiting text for the start screen, chosen by sport and time.
struct LoadingQuips {
    static QString pick(const QStringList &sportKeys, qint64 epochSeconds);
};

} // namespace tw
