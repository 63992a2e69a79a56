#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Core/Log.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"

// The GL driver (loaded and unloaded by Mesa) and fontconfig keep process-lifetime allocations
// that the leak checker cannot attribute; memory errors are still caught by AddressSanitizer.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// Every test starts from the process-wide switches a fresh game starts with, whatever the test
// before it left behind (the services manager switches the log off for good, screen tests
// resize the screen, storage tests leave a reported write failure, quit tests leave the run
// ending), so the tests pass in any order and in one process.
class ProcessDefaults : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ds::Log::SetEnabled(true);
        ds::Screen::SetSize(540, 960);
        ds::Screen::SetDpi(96.0f);
        ds::StorageHealth::Reset();
        ds::QuitRequest::Reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Tests are headless: SDL renders offscreen and plays audio nowhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessDefaults);
    return RUN_ALL_TESTS();
}
