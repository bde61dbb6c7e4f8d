#include "core/json.h"

namespace tw {

std::string dumpCompact(const Json &value) {
    // Non-finite reals come out as null; broken UTF-8 in a string must not throw mid-write.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json parseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

const Json *member(const Json &object, const char *name) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<double> numberValue(const Json *value) {
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::optional<QString> stringValue(const Json *value) {
    if (!value || !value->is_string())
        return std::nullopt;
    return toQt(value->get_ref<const std::string &>());
}

} // namespace tw
