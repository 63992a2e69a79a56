#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"

namespace ds {
class CapsuleCollider;
class Material;
class MeshRenderer;
class Rigidbody;
class RopeJointComponent;
}  // namespace ds

namespace game {

class DrawableObject;
class LoopCounter;
class PaintContainer;
class PendulumSettings;

struct CanRigSpec;

// The paint can on its rope over the canvas, with the camera and light that show it and the
// logic that swings it and counts its loops: what the game scene, the sandbox and the
// benchmarks share. Each size of the rig is set here once.
struct CanRig {
    // The can keeps to its own layer so the holes' rays and drops pass through it.
    static constexpr int kCanLayer = 8;
    static constexpr std::uint32_t kAllButCan = ~(1u << kCanLayer);
    // World size of the square canvas.
    static constexpr float kCanvasWorld = 8.0f;
    // The pivot the can swings round hangs this far below the rope's top.
    static constexpr float kPivotDrop = 1.2f;
    static constexpr float kCanRadius = 0.3f;
    static constexpr float kCanHalfHeight = 0.3f;
    // A long rope swings the can in wide, slow ellipses that turn a little with every loop.
    static constexpr float kRopeLength = 4.0f;
    // The sandbox keeps the short rope it was tuned with.
    static constexpr float kSandboxRopeLength = 1.7f;
    // The can's centre at rest over a flat canvas: one hole, and several holes or a model
    // (their drops live only 0.3 s, so they start lower).
    static constexpr float kCanHeight = 1.2f;
    static constexpr float kCanHeightLow = 0.75f;
    // Over a 3D model the can's centre hangs this far above the model's top, clear of it.
    static constexpr float kModelClearance = 0.75f;

    ds::GameObject* camera = nullptr;
    ds::GameObject* plane = nullptr;
    ds::MeshRenderer* planeRenderer = nullptr;
    DrawableObject* drawable = nullptr;
    ds::GameObject* can = nullptr;
    ds::CapsuleCollider* grabCollider = nullptr;
    ds::Rigidbody* body = nullptr;
    ds::GameObject* ring = nullptr;
    ds::RopeJointComponent* rope = nullptr;
    ds::GameObject* loopCenter = nullptr;
    PaintContainer* container = nullptr;
    ds::GameObject* logic = nullptr;
    PendulumSettings* pendulum = nullptr;
    LoopCounter* loopCounter = nullptr;
    // The point the can swings round, and where the can hangs at rest.
    glm::vec3 pivot{0.0f};
    glm::vec3 canStart{0.0f};

    // The rope's top for a can hanging at `canHeight` on a rope of `ropeLength`.
    static glm::vec3 RopeTop(float canHeight, float ropeLength);
    // Builds the camera, light, canvas plane, can and rope in the active scene.
    static CanRig Build(const CanRigSpec& spec);
    // Adds the logic that swings the can and counts its loops ("GameLogic"). Scenes call it
    // after their own objects, so the logic's controllers start and update after them.
    void AddLogic(const CanRigSpec& spec);
    // The canvas plane: a square of kCanvasWorld whose own mesh is its collider, so the paint
    // lands where the texture shows it, drawn with `material`.
    static ds::GameObject& CanvasPlane(const std::shared_ptr<ds::Material>& material, float height,
                                       ds::MeshRenderer*& renderer);
};

// How a scene wants its can rig to look: the view, the light, the canvas's material and
// height, the can's height and rope, the can's grab size and the painter under each hole.
struct CanRigSpec {
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraTarget{0.0f};
    float fieldOfView = 50.0f;
    glm::vec4 background{1.0f};
    glm::vec3 lightAngles{0.0f};
    ds::DirectionalLight light;

    // Sets the camera's place, aim, field of view and background, and the light's angles.
    void SetView(glm::vec3 camera, glm::vec3 target, float fov, glm::vec4 clear, glm::vec3 sun) {
        cameraPosition = camera;
        cameraTarget = target;
        fieldOfView = fov;
        background = clear;
        lightAngles = sun;
    }

    std::shared_ptr<ds::Material> canvasMaterial;
    float canvasHeight = 0.0f;
    // Where the can's centre hangs at rest, and the rope from the pivot to the can's top: the
    // rope's top is set from the two.
    float canHeight = CanRig::kCanHeight;
    float ropeLength = CanRig::kRopeLength;
    // An upright can aims its holes straight down, so the paint lands under it.
    bool canStaysUpright = false;
    float grabRadius = 0.3f;
    ds::Template painter;
    // Dresses the can (its model or look), before the ring of holes is added under it.
    ds::Template canLook;
};

}  // namespace game
