#pragma once

#include "engine/Core/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

// Delayed calls in game time. The scheduler lives on its own object that survives scene loads,
// so a call scheduled just before a scene change still runs in the next scene.
class Timing : public ds::Component {
public:
    // One pending call.
    struct DelayedAction {
        float Delay = 0.0f;
        float ElapsedTime = 0.0f;
        std::function<void(Timing& sender)> Completion;
    };

    // The one scheduler, created on first use on "Timing Object".
    static Timing& Instance();

    // Runs handler once, `delay` seconds of game time from now (a delay of 0 or less: on the
    // next frame the scheduler runs). A handler that throws is logged and dropped.
    void CallAction(float delay, std::function<void()> handler);

    std::size_t PendingCount() const { return actions.size(); }

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<DelayedAction>> actions;
    std::vector<std::shared_ptr<DelayedAction>> actionsToRemove;
};

}  // namespace game
