#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <string>

namespace game {

// The local services' full-screen ad: the title "Ad", a countdown in real time and a close
// button. It ends once: completed when the countdown runs out, not completed when closed
// early or destroyed. Drawing is left to a view on the same object.
class LocalAdOverlay : public ds::Component {
public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr const char* kTitle = "Ad";

    void Begin(Kind adKind, std::string adLocation, double seconds,
               std::function<void(bool completed)> onFinished);
    // The close button.
    void Close() { Finish(false); }

    Kind kind() const { return adKind; }
    const std::string& location() const { return adLocation; }
    double RemainingSeconds() const { return remaining; }
    // The whole seconds shown by the countdown (3, 2, 1).
    int CountdownNumber() const;
    bool Finished() const { return finished; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool completed);

    Kind adKind = Kind::Interstitial;
    std::string adLocation;
    double remaining = 0.0;
    bool finished = false;
    bool destroying = false;
    std::function<void(bool)> onFinish;
};

}  // namespace game
