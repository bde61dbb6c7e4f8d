#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tw {

// Detaches its listener when destroyed. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
    Subscription(Subscription &&other) noexcept : detach_(std::exchange(other.detach_, {})) {}
    Subscription &operator=(Subscription &&other) noexcept {
        if (this != &other) {
            reset();
            detach_ = std::exchange(other.detach_, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (detach_)
            std::exchange(detach_, {})();
    }

private:
    std::function<void()> detach_;
};

// A value that tells its listeners, synchronously and in attach order, when a
// different value is assigned. Collections and records are held as
// std::shared_ptr<const T>, so equality is identity: only a new collection is
// a change.
template <typename T>
class Observable {
public:
    using Listener = std::function<void(const T &)>;

    explicit Observable(T initial = T{}) : value_(std::move(initial)) {}
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;
    ~Observable() { *alive_ = false; }

    const T &get() const { return value_; }
    const T &operator()() const { return value_; }

    void set(T value) {
        if (value == value_)
            return;
        value_ = std::move(value);
        // A listener may attach or detach others while we notify; work on a snapshot.
        const auto snapshot = entries_;
        for (const auto &entry : snapshot) {
            if (entry->active)
                entry->listener(value_);
        }
    }

    // The returned handle detaches the listener; keep it as long as you listen.
    [[nodiscard]] Subscription listen(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        entries_.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        std::shared_ptr<bool> alive = alive_;
        return Subscription([this, weak, alive] {
            auto e = weak.lock();
            if (!e || !*alive)
                return;
            e->active = false;
            std::erase(entries_, e);
        });
    }

    std::size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        Listener listener;
        bool active;
    };
    T value_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shorthands for collection-valued items, compared by identity.
template <typename T>
using Shared = std::shared_ptr<const T>;

template <typename T, typename... Args>
Shared<T> makeShared(Args &&...args) {
    return std::make_shared<const T>(std::forward<Args>(args)...);
}

} // namespace tw
