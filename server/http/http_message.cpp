/*
 * Looks up headers, parameters and cookies in a request already read, and splits a query string
 * into the map that param searches. Header names compare without regard to case, parameter and
 * cookie names exactly. A missing entry and an empty one both come back as "".
 */
#include "http/http_message.h"

#include <QByteArray>
#include <QList>

namespace tws {

namespace {

bool sameName(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 0x7f can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string decode(std::string text) {
    // Plus signs go first, so an escaped one survives: "a%2Bb+c" becomes "a+b c".
    std::replace(text.begin(), text.end(), '+', ' ');
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

} // namespace

std::string HttpRequest::header(const std::string &name) const {
    for (const auto &[key, value] : headers)
        if (sameName(key, name))
            return value;
    return {};
}

std::string HttpRequest::param(const std::string &name) const {
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

std::string HttpRequest::cookie(const std::string &name) const {
    // "a=1; b=2", possibly over several Cookie fields.
    for (const auto &[key, value] : headers) {
        if (!sameName(key, "Cookie"))
            continue;
        for (const QByteArray &pair : QByteArray::fromStdString(value).split(';')) {
            const QByteArray trimmed = pair.trimmed();
            const qsizetype equals = trimmed.indexOf('=');
            // Only the first "=" separates, so "a=b=c" gives "b=c" for a; a pair without a name is
            // skipped.
            if (equals > 0 && trimmed.left(equals).toStdString() == name)
                return trimmed.mid(equals + 1).toStdString();
        }
    }
    return {};
}

std::map<std::string, std::string> parseQuery(const std::string &query) {
    std::map<std::string, std::string> out;
    std::size_t start = 0;
    // For "a=1&b=2" (size 7) start goes 0, 4, 8 and the loop ends; without the min above, npos + 1
    // would wrap to 0 and it would never end.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            out.emplace(decode(pair.substr(0, equals)),
                        equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return out;
}

} // namespace tws
