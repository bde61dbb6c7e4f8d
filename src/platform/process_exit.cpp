#include "platform/process_exit.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tw::platform {

int finishRun(int exitCode) {
#ifdef _WIN32
    // Under Wine the runtime's teardown at process exit now and then hangs for good in a DLL's
    // detach (libstdc++, winpthreads' thread-local cleanup), after the whole answer is written.
    // Nothing is left to tear down that the system does not close itself.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
#endif
    return exitCode;
}

} // namespace tw::platform
