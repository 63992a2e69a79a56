#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Managers/GameManager.h"

namespace ds {
class Engine;
}

namespace game {

class Menu;

// Plays levels by itself: the game scene gets an AutoplayDriver that throws the can with
// scripted drags (again whenever the swing dies out) and taps through the dialog and popups,
// and the menu starts the next level. Every saved painting is one finished level.
class Autoplay {
public:
    static constexpr int kSaveFailed = 3;
    // Runs frames of exactly 1/60 s from the scene already loaded until `levels` levels are
    // finished or `maxSecondsPerLevel` of real time pass without one; then prints one line per
    // level ("level 3: 4 loops, 31.5 s, gallery 1766481234") and returns 0, 1 on a stall, or
    // kSaveFailed (with a line saying why) when a painting or the progress was not saved. A
    // quit request (a signal, the window's close) ends it after saving what is complete, with
    // the request's exit code.
    // `afterFrame` runs after every frame (screenshots, tests).
    static int Run(ds::Engine& engine, int levels, std::ostream& out,
                   const std::function<void(long long frame)>& afterFrame = {},
                   double maxSecondsPerLevel = 600.0);

    // Whether a run is going on (scenes add their drivers then).
    static bool Active() { return active; }
    static void SetActive(bool value) { active = value; }
    static const std::vector<LevelResult>& Results() { return results; }
    static std::string Summary(const LevelResult& result);
    // The line with the coins the menu's claim added for the level.
    static std::string Summary(const LevelResult& result, int claimedCoins);
    // Coins of each claim so far, in order.
    static const std::vector<int>& Claims() { return claims; }

private:
    static inline bool active = false;
    static inline std::vector<LevelResult> results;
    static inline std::vector<int> claims;
};

// The autoplay's hand in the menu: claims the coins (with the rewarded video on every other
// level, plainly otherwise) or starts the next level, through the chooser when it opens.
class AutoplayMenuDriver : public ds::Component {
public:
    ds::Ref<Menu> menu;

protected:
    void Start() override;

private:
    ds::Routine Play();
    ds::Routine Claim(Menu& menu);
    ds::Routine StartLevel(Menu& menu);
};

// The autoplay's hands in the game scene.
class AutoplayDriver : public ds::Component {
public:
    int throws = 0;

protected:
    void Start() override;

private:
    ds::Routine Play();
    ds::Routine TapThrough();
};

}  // namespace game
