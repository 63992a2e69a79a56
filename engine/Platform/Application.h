#pragma once

namespace ds {

// Application-wide switches the frame loop and the display read.
class Application {
public:
    // Frames per second the loop aims for; -1 means unlimited (vsync paces the loop).
    static int TargetFrameRate();
    // Values below 1 other than -1 are treated as -1.
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether the display may dim and sleep while the game runs (SDL screen saver).
    static bool ScreenSleepAllowed();
    static void SetScreenSleepAllowed(bool allowed);
};

}  // namespace ds
