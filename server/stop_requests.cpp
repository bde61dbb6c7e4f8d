#include "stop_requests.h"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#else
#include <pthread.h>
#endif

namespace tws {

#ifdef _WIN32

namespace {

// Windows ends the process itself some 5 s after a close event and 20 s after a shutdown.
constexpr auto longestWait = std::chrono::seconds(15);

std::mutex handlerMutex;
std::condition_variable serverGoneChanged;
std::function<void()> stopHandler;
bool serverGone = false;

BOOL WINAPI onConsoleEvent(DWORD) {
    std::function<void()> stop;
    {
        const std::lock_guard lock(handlerMutex);
        stop = std::exchange(stopHandler, {});
    }
    if (stop)
        stop();
    // Windows ends the process when this returns after a close or shutdown event: first the
    // server writes the answers under way and goes.
    std::unique_lock lock(handlerMutex);
    serverGoneChanged.wait_for(lock, longestWait, [] { return serverGone; });
    return TRUE;
}

} // namespace

StopRequests::StopRequests() = default;

StopRequests::~StopRequests() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    {
        const std::lock_guard lock(handlerMutex);
        stopHandler = {};
        serverGone = true;
    }
    serverGoneChanged.notify_all();
}

void StopRequests::listen(std::function<void()> onStop) {
    {
        const std::lock_guard lock(handlerMutex);
        stopHandler = std::move(onStop);
    }
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

#else

StopRequests::StopRequests() {
    // Blocked here, in the first thread, so every thread started later inherits the mask
    // and only the waiter below takes the signals.
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGTERM);
    sigaddset(&signals_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

StopRequests::~StopRequests() {
    if (!waiter_.joinable())
        return;
    // The server ended on its own and may be gone: wake the waiter with a signal it consumes
    // without asking anything of the server.
    ending_ = true;
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
}

void StopRequests::listen(std::function<void()> onStop) {
    waiter_ = std::thread([this, onStop = std::move(onStop)] {
        int received = 0;
        sigwait(&signals_, &received);
        if (!ending_)
            onStop();
    });
}

#endif

} // namespace tws
