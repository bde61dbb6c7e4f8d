/*
 * Counts open connections under one mutex: admit takes a place and hands out a Slot, whose
 * destructor calls release to give that place back.
 */
#include "http/connection_limits.h"

namespace tws {

std::optional<ConnectionLimits::Slot> ConnectionLimits::admit(const std::string &address, std::string &refusal) {
    const std::lock_guard lock(mutex_);
    if (open_ >= total_) {
        refusal = "too many connections (limit " + std::to_string(total_) + ")";
        return std::nullopt;
    }
    if (!address.empty()) {
        int &fromAddress = byAddress_[address];
        if (fromAddress >= perAddress_) {
            refusal = "too many connections from this address (limit " + std::to_string(perAddress_) + ")";
            return std::nullopt;
        }
        // Both limits are checked before either count moves, so a refusal has no count to undo.
        ++fromAddress;
    }
    ++open_;
    return Slot(*this, address);
}

void ConnectionLimits::release(const std::string &address) {
    const std::lock_guard lock(mutex_);
    --open_;
    if (address.empty())
        return;
    const auto found = byAddress_.find(address);
    // An address at zero leaves the map, which therefore does not grow with every peer ever seen.
    if (found != byAddress_.end() && --found->second == 0)
        byAddress_.erase(found);
}

} // namespace tws
