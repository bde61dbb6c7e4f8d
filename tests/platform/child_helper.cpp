// A child process for the process tests that behaves the same on every system:
//   tidewren-child-helper print TEXT CODE
//       prints TEXT and ends with exit code CODE;
//   tidewren-child-helper wait STARTED STOP DONE
//       writes its process id into STARTED, waits (a minute at most) until STOP exists, then
//       writes DONE and ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
long processId() { return _getpid(); }
#else
#include <unistd.h>
long processId() { return getpid(); }
#endif

int main(int argc, char **argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "print" && argc == 4) {
        std::fputs(argv[2], stdout);
        return std::atoi(argv[3]);
    }
    if (mode == "wait" && argc == 5) {
        std::ofstream(argv[2]) << processId();
        for (int i = 0; i < 1200 && !std::filesystem::exists(argv[3]); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream(argv[4]) << "done";
        return 0;
    }
    std::fputs("usage: tidewren-child-helper print TEXT CODE | wait STARTED STOP DONE\n", stderr);
    return 2;
}
