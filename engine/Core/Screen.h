#pragma once

namespace ds {

// Edges of the screen the system draws over (a notch, rounded corners, a gesture bar), in pixels.
struct ScreenInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The size of the screen (the window's drawable area) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // Pixels per inch as the display reports it (96 on a plain desktop).
    static float Dpi();
    static void SetDpi(float dpi);
    // What of the screen's edges an interface keeps clear; nothing on a plain desktop window.
    static ScreenInsets SafeInsets();
    static void SetSafeInsets(ScreenInsets insets);
};

}  // namespace ds
