/*
 * Prepares one hole of the can in two steps: the first function fills in the emitter settings,
 * which a caller can pass to the second to equip an object with the emitter and its painter.
 */
#include "game/Game/DripPainter.h"

#include "engine/Core/GameObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "game/Game/ParticlePainter.h"

namespace game {

ds::ParticleEmitterSettings DripSettings(float startSpeed, float startSize,
                                         std::uint32_t collisionLayers) {
    ds::ParticleEmitterSettings drip;
    drip.rateOverTime = 40.0f;
    drip.startSpeed = startSpeed;
    drip.startLifetime = 3.0f;
    drip.startSize = startSize;
    drip.shape = ds::EmitShape::Cone;
    drip.direction = {0.0f, 0.0f, 1.0f};
    drip.coneAngle = 3.0f;
    // 40 particles a second living 3 seconds make about 120 at once, so this cap leaves room.
    drip.maxParticles = 200;
    drip.collisionLayers = collisionLayers;
    return drip;
}

void SetUpDripPainter(ds::GameObject& o, const ds::ParticleEmitterSettings& drip,
                      std::uint32_t rayLayers) {
    o.SetName("Painter");
    // The emitter shoots along its local +z; 90 degrees about x turns that to the parent's -y.
    o.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    o.AddComponent<ds::ParticleSystem>(drip);
    auto& painter = o.AddComponent<ParticlePainter>();
    painter.brushStartScale = 0.008f;
    painter.brushEndScale = 0.005f;
    painter.brushSpacing = 0.02f;
    painter.smallSplashBrushScale = 8.0f;
    painter.bigSplashBrushScale = 16.0f;
    painter.rayLayers = rayLayers;
}

}  // namespace game
