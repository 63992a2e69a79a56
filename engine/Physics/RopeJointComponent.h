#pragma once

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {

class RopeJoint;
class Rigidbody;

// A rope from a pivot on this object to a point of a connected body: the connected body hangs
// from the pivot and swings. `anchor` is the pivot in this object's frame (on its Rigidbody when
// it has one, else a fixed world point); `connectedAnchor` is in the connected body's frame.
// The rope is made when the component starts. Moving the pivot keeps the rope's lower end at
// its rest point below the pivot, so a lower pivot means a shorter, faster rope.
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
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    glm::vec3 anchor_{0.0f};
    glm::vec3 restEnd_{0.0f};
    RopeJoint* joint_ = nullptr;
};

}  // namespace ds
