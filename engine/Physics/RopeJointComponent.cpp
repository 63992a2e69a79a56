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

void RopeJointComponent::Build() {
    PhysicsSystem* physics = PhysicsSystem::Current();
    Rigidbody* hanging = connectedBody.get();
    if (physics == nullptr || hanging == nullptr || hanging->Body() == nullptr)
        return;
    Rigidbody* own = gameObject().GetComponent<Rigidbody>();
    RigidBody* ownBody = own ? own->Body() : nullptr;
    const glm::vec3 pivot = PivotWorld();
    const glm::vec3 end = hanging->transform().TransformPoint(connectedAnchor);
    if (maxLength <= 0.0f)
        maxLength = glm::length(end - pivot);
    restEnd_ = pivot - glm::vec3(0.0f, maxLength, 0.0f);
    joint_ = physics->World().CreateRopeJoint(*hanging->Body(), connectedAnchor, ownBody,
                                              ownBody ? anchor_ : pivot, maxLength);
}

void RopeJointComponent::SetAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    if (joint_ == nullptr)
        return;
    const glm::vec3 pivot = PivotWorld();
    maxLength = std::max(0.01f, glm::length(pivot - restEnd_));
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
