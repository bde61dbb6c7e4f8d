#include "ingest/xml_numbers.h"

#include "ingest/xml_nodes.h"

#include <charconv>
#include <cmath>

namespace tw::xml {

namespace {

// Devices write a number as one run of text; a few more nodes allow for comments and CDATA.
constexpr int maxNumberNodes = 16;

std::string_view trimmedNumber(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    // from_chars knows no '+'; drop one unless a second sign follows, so "+-1" stays invalid.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<double> parseReal(std::string_view text) {
    text = trimmedNumber(text);
    const char *end = text.data() + text.size();
    double value = 0.0;
    std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double's range: a tiny literal such as 1e-400 is still zero, a huge one has no
        // finite value. long double's wider exponent tells them apart; only the tiny one may be
        // converted back, as converting an out-of-range value is undefined.
        long double wide = 0.0L;
        result = std::from_chars(text.data(), end, wide);
        if (result.ec != std::errc{} || std::fabs(wide) > 1.0L)
            return std::nullopt;
        value = static_cast<double>(wide);
    }
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view text) {
    text = trimmedNumber(text);
    const char *end = text.data() + text.size();
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> realIn(pugi::xml_node element) {
    const std::optional<std::string> text = shortText(element, maxNumberNodes);
    return text ? parseReal(*text) : std::nullopt;
}

std::optional<int> intIn(pugi::xml_node element) {
    const std::optional<std::string> text = shortText(element, maxNumberNodes);
    return text ? parseInt(*text) : std::nullopt;
}

} // namespace tw::xml
