#include "engine/Platform/QuitRequest.h"

#include <signal.h>

#include <atomic>

namespace ds {

namespace {

// Lock-free atomics are safe to touch from a signal handler.
std::atomic<bool> gPending{false};
std::atomic<int> gExitCode{0};
std::atomic<int> gSignal{0};

extern "C" void OnQuitSignal(int number) {
    if (gSignal.exchange(number) == number) {
        // Asked twice: the run is not ending by itself, so the signal does its default.
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    gExitCode = 128 + number;
    gPending = true;
}

}  // namespace

void QuitRequest::InstallSignalHandlers() {
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitRequest::Request(int exitCode) {
    if (gPending.exchange(true))
        return;
    gExitCode = exitCode;
}

bool QuitRequest::Pending() {
    return gPending;
}

int QuitRequest::ExitCode() {
    return gExitCode;
}

void QuitRequest::Reset() {
    gPending = false;
    gExitCode = 0;
    gSignal = 0;
}

}  // namespace ds
