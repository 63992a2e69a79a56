#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {

class RopeJoint;
class Rigidbody;

// A rope from a pivot on this object to a point of a connected body: the connected body hangs
// from the pivot and swings. `anchor` is the pivot in this object's frame (on its Rigidbody when
// it has one, else a fixed world point); `connectedAnchor` is in the connected body's frame.
// Set the anchor and length before the object wakes (as a scene builder does); the rope is
// made when the component starts. Moving the pivot keeps the rope's lower end at
// its rest point below the pivot the scene set up, so a lower pivot means a shorter, faster
// rope.
class RopeJointComponent : public Component {
public:
    RopeJointComponent();
    ~RopeJointComponent() override;

    Ref<Rigidbody> connectedBody;
    glm::vec3 connectedAnchor{0.0f};
    // Rope length; 0 or less takes the distance between the two ends at start.
    float maxLength = 0.0f;

    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& anchor);
    // The force the rope put on the connected body during the last step (zero without a rope).
    glm::vec3 currentForce() const;
    // The pivot in world space.
    glm::vec3 PivotWorld() const;
    RopeJoint* Joint() const { return joint_; }

protected:
    void Awake() override { awake_ = true; }
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    // Where the rope's lower end hangs at rest under the pivot the scene set up; taken the
    // first time it is needed, before any anchor change.
    std::optional<glm::vec3> RestEnd();
    glm::vec3 anchor_{0.0f};
    std::optional<glm::vec3> restEnd_;
    // Before waking, anchor changes are scene set-up and move the rest point with them.
    bool awake_ = false;
    RopeJoint* joint_ = nullptr;
};

}  // namespace ds
