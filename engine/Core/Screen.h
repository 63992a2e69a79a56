#pragma once

namespace ds {

// The size of the screen (the window's drawable area) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // Pixels per inch as the display reports it (96 on a plain desktop).
    static float Dpi();
    static void SetDpi(float dpi);
};

}  // namespace ds
