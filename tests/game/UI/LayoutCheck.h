#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Screen.h"

namespace ds {
class Text;
}

namespace game::test {

// What covers a screen's edges: nothing, a banner ad along the bottom, or the banner on a
// device that also keeps a notch and a gesture bar (as the safe-area option gives them).
enum class Cover { None, Banner, Device };

// A screen a layout must fit: its size, the language and what covers its edges.
struct ScreenCase {
    int width;
    int height;
    const char* language;
    Cover cover;
};

// Names the case in failure messages.
void PrintTo(const ScreenCase& c, std::ostream* out);

// The phone, tall phone, tablet and landscape sizes in a short, two long and a CJK language,
// each bare, under a banner and on a device with a notch.
std::vector<ScreenCase> EveryScreen();
std::string ScreenCaseName(const ::testing::TestParamInfo<ScreenCase>& info);

// The banner height, in pixels.
inline constexpr int kCoveredBanner = 50;

// Sets the screen of a case (size, language, device insets, banner) and puts it back.
class ScreenSetting {
public:
    explicit ScreenSetting(const ScreenCase& c);
    ~ScreenSetting();
    ScreenSetting(const ScreenSetting&) = delete;
    ScreenSetting& operator=(const ScreenSetting&) = delete;

    // The insets a device screen of this shape reports.
    static ds::ScreenInsets InsetsFor(int width, int height);

private:
    std::string language;
};

// What a player sees now on every enabled canvas: each text within its box, clear of the
// other texts and of buttons, and nothing of them on a covered part of the screen (outside
// the safe insets, under the banner and its backdrop, under the storage notice). The banner's
// and the notice's own labels are the covered parts, not things covered.
void ExpectReadable(const std::string& state);

// The size in pixels `text` is drawn at, once shrunk to fit its box.
float DrawnPixels(const ds::Text& text);

}  // namespace game::test
