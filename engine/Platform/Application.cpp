/*
 * Keeps the frame rate target and the screen sleep switch in process-wide atomics, and passes the
 * sleep switch on to SDL.
 */
#include "engine/Platform/Application.h"

#include <SDL.h>

#include <atomic>

namespace ds {

namespace {
std::atomic<int> gTargetFrameRate{-1};
std::atomic<bool> gSleepAllowed{true};
}  // namespace

int Application::TargetFrameRate() {
    return gTargetFrameRate.load();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Both 0 and -5 are stored as -1, so readers see either -1 or a positive rate.
    gTargetFrameRate = framesPerSecond >= 1 ? framesPerSecond : -1;
}

bool Application::ScreenSleepAllowed() {
    return gSleepAllowed.load();
}

void Application::SetScreenSleepAllowed(bool allowed) {
    gSleepAllowed = allowed;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace ds
