#pragma once

#include <atomic>
#include <functional>
#include <thread>

#ifndef _WIN32
#include <csignal>
#endif

namespace tws {

// Calls onStop once when the process is asked to stop: SIGTERM or SIGINT on POSIX systems,
// Ctrl+C, closing the console or shutting down on Windows. Create it before any other
// thread starts, so that no worker ever takes those signals itself.
class StopRequests {
public:
    StopRequests();
    ~StopRequests(); // stops listening; onStop is not called after it returns
    StopRequests(const StopRequests &) = delete;
    StopRequests &operator=(const StopRequests &) = delete;

    void listen(std::function<void()> onStop);

private:
#ifndef _WIN32
    sigset_t signals_;
    std::thread waiter_;
    std::atomic<bool> ending_{false};
#endif
};

} // namespace tws
