#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/EngineSystem.h"
#include "engine/Physics/PhysicsWorld.h"

namespace ds {

class Component;
class ColliderComponent;
class GameObject;

// The frame loop's physics: owns the world, steps it once per fixed step and keeps the bodies
// of game objects and their transforms in step. Before a step, static and kinematic bodies take
// their object's pose when it moved; after it, dynamic bodies write their pose back.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of the running engine, or null when none was added.
    static PhysicsSystem* Current();

    PhysicsWorld& World() { return world_; }
    const PhysicsWorld& World() const { return world_; }

    void FixedStep(float fixedDeltaTime) override;

    // The first hit along the ray (unlimited length by default).
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = PhysicsWorld::kUnlimited,
                                      std::uint32_t layerMask = PhysicsWorld::kAllLayers) const;
    // The collider component and object a hit belongs to (null for bodies made by hand).
    static ColliderComponent* ColliderOf(const RaycastHit& hit);
    static GameObject* ObjectOf(const RaycastHit& hit);

    // Bookkeeping of the body components.
    void Track(Component& owner, RigidBody& body);
    void Untrack(const RigidBody& body);

private:
    struct Tracked {
        Component* owner = nullptr;
        RigidBody* body = nullptr;
        glm::vec3 lastPosition{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    PhysicsWorld world_;
    std::vector<Tracked> tracked_;
};

}  // namespace ds
