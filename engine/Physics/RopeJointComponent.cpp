/*
 * Hangs another object's body from a point on this one by a rope joint. Start builds the joint
 * once; afterwards SetAnchor moves the pivot and adjusts the length. Both work from a rest point,
 * fixed on first use, so that moving the pivot changes the rope's length rather than where the
 * load comes to rest.
 */
#include "engine/Physics/RopeJointComponent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/RopeJoint.h"

namespace ds {

RopeJointComponent::RopeJointComponent() = default;

RopeJointComponent::~RopeJointComponent() = default;

glm::vec3 RopeJointComponent::PivotWorld() const {
    return transform().TransformPoint(anchor_);
}

void RopeJointComponent::Start() {
    Build();
}

// Straight below the pivot by maxLength, or by the present distance if that is not positive: pivot
// (0, 5, 0) and length 2 give (0, 3, 0). A failed attempt is not stored, so a later call tries
// again.
std::optional<glm::vec3> RopeJointComponent::RestEnd() {
    if (!restEnd_) {
        Rigidbody* hanging = connectedBody.get();
        const glm::vec3 pivot = PivotWorld();
        float length = maxLength;
        if (length <= 0.0f && hanging != nullptr)
            length = glm::length(hanging->transform().TransformPoint(connectedAnchor) - pivot);
        if (length <= 0.0f)
            return std::nullopt;
        restEnd_ = pivot - glm::vec3(0.0f, length, 0.0f);
    }
    return restEnd_;
}

void RopeJointComponent::Build() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    Rigidbody* hanging = connectedBody.get();
    if (physics == nullptr || hanging == nullptr || hanging->Body() == nullptr)
        return;
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    RigidBody* ownBody = own ? own->Body() : nullptr;
    const glm::vec3 pivot = PivotWorld();
    if (const auto rest = RestEnd())
        maxLength = std::max(0.01f, glm::length(pivot - *rest));
    // The ends are swapped: the joint's own body is the hanging one, and this object is its
    // connected side, given as a world point if it has no body.
    joint_ = physics->World().CreateRopeJoint(*hanging->Body(), connectedAnchor, ownBody,
                                              ownBody ? anchor_ : pivot, maxLength);
}

void RopeJointComponent::SetAnchor(const glm::vec3& anchor) {
    // Must be taken before anchor_ changes, because RestEnd derives it from the old pivot. With
    // rest at height 3, raising the pivot from 5 to 6 lengthens the rope from 2 to 3.
    const auto rest = awake_ ? RestEnd() : std::nullopt;
    anchor_ = anchor;
    if (joint_ == nullptr)
        return;
    const glm::vec3 pivot = PivotWorld();
    if (rest)
        maxLength = std::max(0.01f, glm::length(pivot - *rest));
    joint_->SetConnectedAnchor(joint_->ConnectedBody() ? anchor_ : pivot);
    joint_->SetMaxLength(maxLength);
}

glm::vec3 RopeJointComponent::currentForce() const {
    return joint_ ? joint_->CurrentForce() : glm::vec3(0.0f);
}

void RopeJointComponent::OnDestroy() {
    if (joint_ == nullptr)
        return;
    // Matched by address only, so a joint that went with its body is simply not found.
    if (PhysicsSystem* physics = PhysicsSystem::Current())
        physics->World().DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace ds
