#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tws {

// Counts open connections, in all and per peer address.
class ConnectionLimits {
public:
    ConnectionLimits(int total, int perAddress) : total_(total), perAddress_(perAddress) {}

    // One open connection; gives its count back when it goes.
    class Slot {
    public:
        Slot(ConnectionLimits &limits, std::string address) : limits_(&limits), address_(std::move(address)) {}
        Slot(Slot &&other) noexcept : limits_(std::exchange(other.limits_, nullptr)), address_(std::move(other.address_)) {}
        Slot &operator=(Slot &&) = delete;
        ~Slot() {
            if (limits_)
                limits_->release(address_);
        }

    private:
        ConnectionLimits *limits_;
        std::string address_;
    };

    // A slot for a new connection from the address (empty: not counted per address), or
    // nothing with the reason in `refusal`.
    std::optional<Slot> admit(const std::string &address, std::string &refusal);

private:
    void release(const std::string &address);

    const int total_;
    const int perAddress_;
    std::mutex mutex_;
    int open_ = 0;
    std::unordered_map<std::string, int> byAddress_;
};

} // namespace tws
