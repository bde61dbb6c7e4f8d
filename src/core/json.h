#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace tw {

// Keeps member order and keeps integers and reals apart; both matter for
// state.json and for the bodies the server expects.
using Json = nlohmann::ordered_json;

// Compact UTF-8 text; invalid UTF-8 is replaced instead of throwing.
std::string dumpCompact(const Json &value);

// Parses without throwing; a discarded value means the text was not JSON.
Json parseJson(std::string_view text);

// A member's value; nullptr when `object` is no object, or the member is missing or null
// (both mean "use the default" in what we read).
const Json *member(const Json &object, const char *name);
// The value as a number or text; absent for nullptr or another kind.
std::optional<double> numberValue(const Json *value);
std::optional<QString> stringValue(const Json *value);

inline std::string toStd(const QString &s) { return s.toStdString(); }
inline QString toQt(const std::string &s) { return QString::fromStdString(s); }

} // namespace tw
