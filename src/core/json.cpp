#include "core/json.h"

namespace tw {

std::string dumpCompact(const Json &value) {
    // Non-finite reals come out as null; broken UTF-8 in a string must not throw mid-write.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json parseJson(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

} // namespace tw
