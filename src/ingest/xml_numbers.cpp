#include "ingest/xml_numbers.h"

#include "ingest/xml_nodes.h"

#include <algorithm>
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

// The power of ten of a decimal literal's first significant digit: "0.05" gives -2, "123e4"
// gives 6. Saturates far beyond any double's range.
long long decimalMagnitude(std::string_view text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    bool significant = false;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (c != '0')
            significant = true;
        if (!fraction && significant)
            ++integerDigits;
        else if (fraction && !significant)
            ++leadingFractionZeros;
    }
    constexpr long long saturated = 1'000'000'000'000;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), saturated);
        if (negative)
            exponent = -exponent;
    }
    return (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
}

} // namespace

std::optional<double> parseReal(std::string_view text) {
    text = trimmedNumber(text);
    const char *end = text.data() + text.size();
    double value = 0.0;
    std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double's range: a tiny literal such as 1e-400 is still zero, a huge one has
        // no finite value. Told apart by the literal's own digits, not by a wider type: MSVC's
        // long double is no wider than double.
        if (decimalMagnitude(text) >= 0)
            return std::nullopt;
        value = text.front() == '-' ? -0.0 : 0.0;
        result.ec = std::errc{};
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
