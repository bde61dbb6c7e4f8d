#include "test_exit.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tw::test {

int finishTestRun(int exitCode) {
#ifdef _WIN32
    // The verdict is written by now. Under Wine the runtime's teardown at process exit now and then
    // hangs for good in libstdc++'s DLL detach, which would stall a finished run; the app's own
    // exit is checked where it runs as a whole program.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
#endif
    return exitCode;
}

} // namespace tw::test
