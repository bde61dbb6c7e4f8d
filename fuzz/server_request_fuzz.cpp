// Feeds arbitrary bytes as a request body to the account server's parsing: what it
// accepts must be well formed, and a stored profile must read back as it was stored.
#include "http/request_bodies.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto body = tws::jsonObject(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!body)
        return 0;
    if (const auto credentials = tws::registration(*body)) {
        for (const char c : credentials->email)
            if (c >= 'A' && c <= 'Z')
                __builtin_trap(); // e-mails are stored in lower case
        (void)tws::acceptablePassword(credentials->password);
        (void)tws::plausibleEmail(credentials->email);
    }
    if (const auto blob = tws::syncBlob(*body)) {
        if (!blob->is_object() || blob->size() > body->size())
            __builtin_trap();
        const std::string stored = blob->dump();
        if (tws::Json::parse(stored, nullptr, false) != *blob)
            __builtin_trap();
    }
    return 0;
}
