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

// How a scene wants its can rig to look: the view, the light, the canvas's material and
// height, the rope's top, the can's grab size and the painter under each hole.
struct CanRigSpec {
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraTarget{0.0f};
    float fieldOfView = 50.0f;
    glm::vec4 background{1.0f};
    glm::vec3 lightAngles{0.0f};
    ds::DirectionalLight light;
    std::shared_ptr<ds::Material> canvasMaterial;
    float canvasHeight = 0.0f;
    glm::vec3 ropeTop{0.0f, 4.4f, 0.0f};
    float grabRadius = 0.3f;
    ds::Template painter;
    // Dresses the can (its model or look), before the ring of holes is added under it.
    ds::Template canLook;
};

// The paint can on its rope over the canvas, with the camera and light that show it and the
// logic that swings it and counts its loops: what the game scene, the sandbox and the
// benchmarks share. Each size of the rig is set here once.
struct CanRig {
    // The can keeps to its own layer so the holes' rays and drops pass through it.
    static constexpr int kCanLayer = 8;
    static constexpr std::uint32_t kAllButCan = ~(1u << kCanLayer);
    // World size of the square canvas.
    static constexpr float kCanvasWorld = 8.0f;
    static constexpr float kRopeLength = 1.7f;
    // The pivot the can swings round hangs this far below the rope's top.
    static constexpr float kPivotDrop = 1.2f;
    static constexpr float kCanRadius = 0.3f;
    static constexpr float kCanHalfHeight = 0.3f;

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

}  // namespace game
