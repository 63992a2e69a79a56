/*
 * Holds an object's local position, rotation and scale, and offers world-space views of them.
 * Local accessors touch the stored fields directly, while world accessors go through the parent
 * chain, so their cost grows with depth. Directions use rotation alone; points use the full
 * matrix.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace ds {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a game object, local to its parent.
class Transform {
public:
    explicit Transform(GameObject& object) : owner(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPos; }
    void SetLocalPosition(const glm::vec3& p) { localPos = p; }
    const glm::quat& localRotation() const { return localRot; }
    // Normalizing keeps the stored rotation a unit quaternion, which the matrix conversion relies
    // on.
    void SetLocalRotation(const glm::quat& q) { localRot = glm::normalize(q); }
    const glm::vec3& localScale() const { return localScl; }
    void SetLocalScale(const glm::vec3& s) { localScl = s; }
    // Euler angles in degrees (x, then y, then z applied as z·x·y like a typical engine).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring skew.
    glm::vec3 lossyScale() const;

    // The local axes are +Z forward, +Y up and +X right, turned by the world rotation.
    glm::vec3 Forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    // Inverts the whole chain's matrix on each call, which needs a nonzero scale on every axis
    // from here to the root.
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Ignores position and scale, so the vector keeps its length.
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Finds a descendant by a path of names ("BucketRoot/PaintBottomImage"), or null.
    Transform* Find(std::string_view path) const;

    // Works in degrees and combines the axes in the order QuatToEuler extracts them. Converting
    // back may give other numbers for the same rotation, such as 270 for -90.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    // The object must outlive its transform, as this is a plain reference.
    GameObject& owner;
    glm::vec3 localPos{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
};

}  // namespace ds
