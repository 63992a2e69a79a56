#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace ds {
class RopeJointComponent;
class Rigidbody;
}  // namespace ds

namespace game {

class LoopCounter;
class PaintContainerRotator;
class ParticlePainter;

// The paint can: the player grabs it by a ray on the object tagged "Paint Can", drags it (its
// velocity follows the pointer's world point, never below its start height) and lets go; a weak
// release gets a random push, every release is held to the speed limit and spins the hole ring.
// The painters drip only while the can swings free. Also owns the holes (one painter each) and
// the optional drag adaptation that thickens the air as the rope pulls harder.
class PaintContainer : public ds::Component {
public:
    PaintContainer();
    ~PaintContainer() override;

    // Scene references and tunables.
    ds::Ref<ds::GameObject> RotationRootObject;
    ds::Template PainterTemplate;
    ds::Ref<ds::RopeJointComponent> joint;
    // The loop counter to pause while the can is held (else the scene's first one).
    ds::Ref<LoopCounter> loopCounter;
    float speedLimit = 6.0f;
    int offsetSumSize = 16;
    float extraDragTreshold1 = 40.0f, extraDragStrength1 = 10.0f;
    float extraDragTreshold2 = 30.0f, extraDragStrength2 = 5.0f;
    float extraDragTreshold3 = 0.0f, extraDragStrength3 = 2.0f, extraAngularDrag3 = 0.008f;

    // One painter per hole; the first is the one the loop counter watches.
    std::vector<ParticlePainter*> Painters;

    void SetNumberOfHoles(int setHoles);
    void SetBrushFollowForce(float followForce);
    void SetBrushSizes(const std::vector<float>& brushSizeList);
    void SetSplatterFrequency(float splatterFrequency);
    void SetSplatterOffset(float splatterOffset);
    void SetBaselineOffset(float baselineOffset);
    void ActivateParticleSystems(bool activate);
    // Mean of the last (up to five) pointer movements, in pixels a frame.
    glm::vec3 AverageInputDeltaPosition() const;
    // The object whose collider the pointer's camera ray hits first, or null.
    ds::GameObject* ReturnClickedObject() const;
    // The same for a pointer position on the screen.
    ds::GameObject* ReturnClickedObject(glm::vec2 pointer) const;
    bool IsTouchingUI() const;
    bool IsDragging() const { return isMouseDragging; }

    int Holes() const { return holes; }
    float ExtraDragTreshold() const { return extraDragTreshold; }
    float ExtraDragStrength() const { return extraDragStrength; }
    bool AdaptationRunning() const { return adjustDragRoutine.Running(); }
    float LowestY() const { return lowestY; }

    // The fake push of a weak release, and the speed limit, on a body.
    static glm::vec3 FakeForce(bool enhancedFtue);
    static glm::vec3 LimitSpeed(const glm::vec3& velocity, float limit);

protected:
    void Start() override;
    void Update() override;

private:
    void Press(const glm::vec3& pointer);
    void Drag(const glm::vec3& pointer);
    void Release();
    void ApplySpeedLimit();
    LoopCounter* Counter() const;
    ds::Routine AdjustDrag();

    int holes = 1;
    ds::Rigidbody* rigidbody = nullptr;
    ds::Ref<ds::GameObject> target;
    bool isMouseDragging = false;
    glm::vec3 screenPosition{0.0f};
    glm::vec3 offset{0.0f};
    std::vector<glm::vec3> mouseDelta;
    glm::vec3 previousMousePos{0.0f};
    float lowestY = 0.0f;
    PaintContainerRotator* containerRotator = nullptr;
    ds::RoutineHandle adjustDragRoutine;
    std::vector<float> offsetSum;
    float extraDragTreshold = 0.0f;
    float extraDragStrength = 0.0f;
    float defaultDrag = 0.0f;
};

}  // namespace game
