#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace game {

class PaintContainer;

// Plays the sandbox by itself: grabs the can with the pointer, winds it out sideways, flicks it
// forward and lets go, then waits for the swing to die out and throws again. Each throw is
// drawn from the global generator, so a seeded run repeats.
class SandboxAutoplay : public ds::Component {
public:
    ds::Ref<PaintContainer> can;
    int throws = 0;

protected:
    void Start() override;

private:
    ds::Routine Play();
};

}  // namespace game
