#include "core/tester_id.h"

#include <QRandomGenerator>

#include <iterator>

namespace tw {

QString newTesterId() {
    // No i, l, o, 0 or 1: testers read their id aloud or type it from a screenshot.
    static constexpr char16_t alphabet[] = u"abcdefghjkmnpqrstuvwxyz23456789";
    static constexpr int alphabetSize = std::size(alphabet) - 1;
    static constexpr int length = 8;

    QString id;
    id.reserve(length);
    auto *random = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        id.append(QChar(alphabet[random->bounded(alphabetSize)]));
    return id;
}

} // namespace tw
