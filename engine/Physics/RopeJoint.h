#pragma once

#include <memory>

#include <glm/vec3.hpp>

class btDiscreteDynamicsWorld;
struct btJointFeedback;

namespace ds {

class RigidBody;
class RopeConstraint;

// A rope between a point of a body and a point of another body or of the world: taut at its
// maximum length, slack inside it, so a body hung from it swings as a pendulum and can be
// lifted or thrown towards the anchor freely. Created and owned by PhysicsWorld.
class RopeJoint {
public:
    // anchor: in the body's own frame. connectedAnchor: in the connected body's frame, or a
    // world point when connected is null.
    RopeJoint(btDiscreteDynamicsWorld& world, RigidBody& body, const glm::vec3& anchor,
              RigidBody* connected, const glm::vec3& connectedAnchor, float maxLength);
    ~RopeJoint();
    RopeJoint(const RopeJoint&) = delete;
    RopeJoint& operator=(const RopeJoint&) = delete;

    RigidBody& Body() const { return body_; }
    RigidBody* ConnectedBody() const { return connected_; }

    glm::vec3 Anchor() const;
    void SetAnchor(const glm::vec3& anchor);
    glm::vec3 ConnectedAnchor() const;
    void SetConnectedAnchor(const glm::vec3& anchor);
    float MaxLength() const;
    void SetMaxLength(float length);

    // World positions of both ends and the distance between them now.
    glm::vec3 AnchorWorld() const;
    glm::vec3 ConnectedAnchorWorld() const;
    float CurrentLength() const;
    // The force the rope applied to the body during the last step, in newtons.
    glm::vec3 CurrentForce() const;

private:
    btDiscreteDynamicsWorld& world_;
    RigidBody& body_;
    RigidBody* connected_;
    std::unique_ptr<btJointFeedback> feedback_;
    std::unique_ptr<RopeConstraint> constraint_;
};

}  // namespace ds
