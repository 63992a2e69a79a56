#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class ParticleSystem;
}

namespace game {

// The 3D set piece of the staged preparation: an open can on a workshop table that receives
// the poured paint, its lid, the hinge that lifts and sways it, the skin that replaces it, the
// drill with its three bits and the camera that watches. The screen (ChooserUiV2) drives it.
class LevelPreparation : public ds::Component {
public:
    using ObjectRef = ds::Ref<ds::GameObject>;

    // The plain can that receives the paint; `paintCan` and `rope` are set but not used.
    ObjectRef genericPaintCan, paintCan;
    // Paint fills: the whole can (one colour), the top and the bottom layer.
    ObjectRef paint, paintTop, paintBottom;
    // The lid, with a "close" trigger on its animator.
    ObjectRef paintCanLid;
    // What the can hangs from, and the parent of what hangs on it.
    ObjectRef hinge, paintItemPlaceholder, rope;
    ObjectRef drill, drillBitSmall, drillBitMedium, drillBitLarge;
    // The camera, with a "move" trigger on its animator and a ScreenShake.
    ObjectRef levelPreparationCamera;
    ds::Ref<ds::ParticleSystem> paintParticleSystem, smokePoofParticleSystem;
    // Makes a skin object from a store model path (the scene wires the model renderers).
    std::function<ds::Template(const std::string& model)> paintingItemTemplate;
    // The model of the skin to hang; the player's current skin when unset.
    std::function<std::optional<std::string>()> currentPaintingItem;

    bool isSwaying = false;
    // The hinge's world rotation (Euler degrees) at start.
    glm::vec3 startAngle{0.0f};
    // Sway angular speed, radians a second.
    float rotationSpeed = 2.0f;
    // Current sway amplitude, degrees.
    float rotationOffset = 0.0f;
    float finalAngle = 0.0f;
    // True until a skin object has been placed.
    bool isDefaultItem = true;
    // The paint the can was filled with; a placed skin shows it in its paint part.
    std::optional<ds::Color> paintColor;

    // Render layer of the hung skin and its direct children.
    static constexpr int kSkinLayer = 9;

    void CloseLidAnimation();
    void MoveCameraAnimation();
    void SetPaintCanParentToHinge();
    // Moves the object's local position linearly to `end` over `seconds` of game time.
    ds::Routine MoveOverSeconds(ds::GameObject& objectToMove, glm::vec3 end, float seconds);
    // Hangs a copy of the current skin in place of what hangs now (only while swaying).
    void SetPaintingObject();
    void ShakeCamera();
    ds::Routine StartSwaying();
    ds::Routine StopSwaying();
    // Grows the object from 1/2.4 of its scale to its scale over 0.2 s.
    ds::Routine AnimateCanSize(ds::GameObject& object);

    // The object hanging on the hinge now (the generic can, later the skin), or null.
    ds::GameObject* HungObject() const;

protected:
    void Start() override;
    void Update() override;

private:
    ds::RoutineHandle swayRoutine;
};

}  // namespace game
