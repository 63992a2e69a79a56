/*
 * Keeps screen size, pixel density and safe insets in file-level variables, which hold defaults
 * until the setters replace them.
 */
#include "engine/Core/Screen.h"

#include "engine/Input/Input.h"

namespace ds {

namespace {
int gWidth = 540;
int gHeight = 960;
float gDpi = 96.0f;
ScreenInsets gSafeInsets;
}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    gWidth = width;
    gHeight = height;
    // Input keeps its own screen height, so both are updated together.
    Input::SetScreenHeight(height);
}
float Screen::Dpi() {
    return gDpi;
}
void Screen::SetDpi(float dpi) {
    gDpi = dpi;
}
ScreenInsets Screen::SafeInsets() {
    return gSafeInsets;
}
void Screen::SetSafeInsets(ScreenInsets insets) {
    gSafeInsets = insets;
}

}  // namespace ds
