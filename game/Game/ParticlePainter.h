#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/PhysicsWorld.h"

namespace ds {
class Brush;
class GameObject;
class ParticleSystem;
}  // namespace ds

namespace game {

// One hole of the can: its emitter drips the visible drops, and every frame the painter follows
// the point under the hole, samples the path from the last painted point at `brushSpacing`,
// casts a ray from the hole to each sample and stamps the brush at the hit texture coordinates
// into the canvas. The stamp colour glides between two colours on a cosine; its size ramps
// from a start to an end scale; with splatter on, stamps are displaced and some become splashes.
// Painting starts when the first drop lands after StartEmitting and ends when the last drop
// after StopEmitting has died.
class ParticlePainter : public ds::Component {
public:
    ParticlePainter();
    ~ParticlePainter() override;

    // Settings (template values).
    bool ShowDebugTarget = false;
    float brushStartScale = 0.003f;
    float brushEndScale = 0.001f;
    float brushScaleDuration = 40.0f;
    float brushSpacing = 0.01f;
    std::shared_ptr<ds::Brush> brushTexture;
    std::vector<std::shared_ptr<ds::Brush>> splashBrushTextures;
    float splatterFrequency = 0.0f;
    float splatterOffset = 0.0f;
    float baselineOffset = 0.0f;
    float followForce = 10.0f;
    ds::Color color1 = ds::Color::FromBytes(233, 76, 71, 255);
    ds::Color color2 = ds::Color::FromBytes(235, 252, 76, 255);
    float colorBlendTransition = 10.0f;
    float smallSplashBrushScale = 20.0f;
    float bigSplashBrushScale = 40.0f;
    // Layers the hole's rays and the aim ray see (the scene leaves out the can's own layer).
    std::uint32_t rayLayers = ds::PhysicsWorld::kAllLayers;

    // World point of the last hit of the current frame; empty when the frame's stroke hit
    // nothing. The loop counter reads it.
    std::optional<glm::vec3> LastPaintPosition;

    void StartEmitting();
    void StopEmitting();
    // The painter clock: game time × 0.5.
    float getTime() const;
    void UpdateColors();
    void DrawStroke();
    // Stamps the texture coordinates into the target's canvas.
    void PaintTexture(const std::vector<glm::vec2>& strokes, ds::GameObject& targetObject);
    // Picks the stamp and size of one sample while splatter is on.
    void SplashEffect();

    // The colour stamps are drawn in now (the brush material's colour).
    const glm::vec4& BrushColor() const { return brushColor; }
    float CurrentBrushScale() const { return currentBrushScale; }
    bool IsEmitting() const { return isEmitting; }
    bool ShouldStart() const { return shouldStart; }
    bool ShouldStop() const { return shouldStop; }
    float StartTime() const { return startTime; }
    ds::GameObject* PaintTarget() const { return paintTargetObject.get(); }
    ds::ParticleSystem* Emitter() const { return part; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDropsCollided();

    ds::ParticleSystem* part = nullptr;
    ds::Subscription collisionSubscription;
    ds::Ref<ds::GameObject> paintTargetObject;
    std::optional<glm::vec3> previousPaintPosition;
    float startTime = 0.0f;
    float currentBrushScale = 0.01f;
    bool shouldStart = false;
    bool shouldStop = false;
    bool isEmitting = false;
    glm::vec4 brushColor{1.0f};
    ds::Brush* newBrushTexture = nullptr;
    float newBrushScale = 0.0f;
    glm::vec2 textureOffsetVector{0.0f};
    std::vector<glm::vec2> strokeList;
};

}  // namespace game
