/*
 * Computes world placement from local position, rotation and scale by walking up the parent chain
 * on each call; no world value is cached. World setters convert their argument into the parent's
 * space and store only local values, so moving a parent carries its children along. Objects
 * without a parent treat local and world as the same.
 */
#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace ds {

Transform* Transform::parent() const {
    GameObject* p = owner.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Rotation about z, then x, then y (y outermost), so yaw turns the object's own pitch.
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat4 m = glm::mat4_cast(q);
    float x = 0, y = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Report angles in [0, 360) as an editor would.
    for (int i = 0; i < 3; ++i) {
        // Brings negative angles into range: -90 becomes 270. A tiny negative angle would land
        // just under 360, so values from 359.9999 up are reported as 0.
        deg[i] = std::fmod(deg[i] + 360.0f, 360.0f);
        if (deg[i] >= 359.9999f)
            deg[i] = 0.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRot);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRot = EulerToQuat(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPos);
    // Scale applies to a point first, then rotation, then translation.
    m *= glm::mat4_cast(localRot);
    return glm::scale(m, localScl);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPos = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRot : localRot;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Removes the parent's rotation: with the parent at 30 degrees and a world target of 90 about
    // the same axis, 60 is stored.
    localRot = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies scales axis by axis without regard to rotations between levels.
    return p ? p->lossyScale() * localScl : localScl;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self) {
        // The delta is turned by the object's rotation but not scaled, so its length is in world
        // units.
        SetPosition(position() + rotation() * delta);
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world axes.
        localRot = glm::normalize(localRot * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: 180 degrees about y around the origin takes (1,0,0) to
    // (-1,0,0). The axis must not have zero length.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f)
        return;
    // The left-handed variant points +Z at the target, matching Forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* current = &owner;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (GameObject* child : current->children()) {
            // Takes the first child with a matching name and does not go back to a later namesake
            // if the rest of the path fails.
            if (child->name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves current at the owner and gives null.
    return current && current != &owner ? &current->transform() : nullptr;
}

}  // namespace ds
