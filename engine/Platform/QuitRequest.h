#pragma once

namespace ds {

// A request to end the run: SIGTERM or SIGINT (once the handlers are installed), or the
// window's close. Run loops look at it every frame, finish pending saves and exit with
// ExitCode(). A second signal of the same kind ends the process at once.
class QuitRequest {
public:
    // Installs handlers for SIGTERM and SIGINT that only record the signal.
    static void InstallSignalHandlers();
    // Asks the run to end with `exitCode` (the window's close asks with 0).
    static void Request(int exitCode);
    static bool Pending();
    // 128 + the signal's number for a signal (143 for SIGTERM, 130 for SIGINT).
    static int ExitCode();
    // Forgets a request (tests).
    static void Reset();
};

}  // namespace ds
