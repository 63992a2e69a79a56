#include <gtest/gtest.h>

#include <cstdlib>

// The GL driver (loaded and unloaded by Mesa) and fontconfig keep process-lifetime allocations
// that the leak checker cannot attribute; memory errors are still caught by AddressSanitizer.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    // Tests are headless: SDL renders offscreen and plays audio nowhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
