#pragma once

namespace tw::test {

// The exit code for a finished run: main returns it. On Windows it ends the process itself, at once.
int finishTestRun(int exitCode);

} // namespace tw::test
