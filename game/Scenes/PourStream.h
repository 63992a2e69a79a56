#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class ParticleSystem;
}

namespace game {

// The pour of the set piece, on the stream's particle system: its drops die where they meet
// the paint (their lifetime is the fall from the nozzle to the highest shown fill), and a
// splash of droplets jumps up where they land for as long as drops arrive.
class PourStream : public ds::Component {
public:
    // The fills whose top is the paint surface, and the tin whose floor is the surface when
    // none shows.
    std::vector<ds::Ref<ds::GameObject>> fills;
    ds::Ref<ds::GameObject> tin;
    // The tin's floor in its own frame.
    float tinFloor = 0.0f;
    // The splash's particle system, on its own object outside the stream's frame.
    ds::Ref<ds::ParticleSystem> splash;

    // Seconds a drop thrown down at `speed` falls `height` under `gravity` (both positive).
    static float FallSeconds(float height, float speed, float gravity);
    // The paint surface's height now, in world space.
    float SurfaceHeight() const;

protected:
    void Update() override;

private:
    // How long the stream has poured, and how long since it stopped.
    float pouring = 0.0f;
    float sinceStop = 1e6f;
};

}  // namespace game
