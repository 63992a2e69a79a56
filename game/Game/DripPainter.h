#pragma once

#include "engine/Particles/ParticleEmitter.h"

#include <cstdint>

namespace ds {
class GameObject;
}

namespace game {

// The drip of one hole: a narrow cone down the hole's axis that collides with everything on
// `collisionLayers` (the can's own layer left out).
ds::ParticleEmitterSettings DripSettings(float startSpeed, float startSize,
                                         std::uint32_t collisionLayers);

// Makes `o` one hole of the can: the drip emitter pointing down the can's axis and its painter,
// with the lines thicker than the defaults (they read better on a phone) and the splashes at
// their usual size.
void SetUpDripPainter(ds::GameObject& o, const ds::ParticleEmitterSettings& drip,
                      std::uint32_t rayLayers);

}  // namespace game
