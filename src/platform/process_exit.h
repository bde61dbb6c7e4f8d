#pragma once

namespace tw::platform {

// The exit code of a finished command-line run, for main to return: its answer is written and its
// files are closed. On Windows it flushes the output and ends the process itself, at once.
int finishRun(int exitCode);

} // namespace tw::platform
