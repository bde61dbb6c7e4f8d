#pragma once

#include <chrono>
#include <semaphore>
#include <thread>

namespace tws {

// Password hashing takes a core and 64 MiB for a moment. At most one hash per core runs
// at once, so a burst of logins cannot take every worker from the other requests.
class HashSlots {
public:
    HashSlots() : free_(count()) {}

    // One per core, at least two.
    static int count() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

    // Holds one slot while it lives; false when none came free within the wait.
    class Slot {
    public:
        explicit Slot(HashSlots &slots) : slots_(slots), held_(slots.free_.try_acquire_for(std::chrono::seconds(3))) {}
        ~Slot() {
            if (held_)
                slots_.free_.release();
        }
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;
        explicit operator bool() const { return held_; }

    private:
        HashSlots &slots_;
        bool held_;
    };

private:
    std::counting_semaphore<256> free_;
};

} // namespace tws
