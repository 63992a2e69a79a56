/*
 * Wraps a Bullet dynamics world, owns the bodies and joints made in it, steps it by fixed amounts
 * and answers ray queries. Raycast becomes a Linecast, which like RaycastAll runs Bullet's rayTest
 * with a filtering callback. The callback collects RawHits, and Resolve turns them into
 * RaycastHits with a world point, normal, distance and texture coordinate. Since joints refer to
 * bodies, they are removed before them, both at teardown and when a single body is destroyed.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/Physics/BulletMath.h"

namespace ds {

namespace {

// Filters by layer and trigger flag; the base class keeps the nearest hit fraction.
struct FilteredRay : btCollisionWorld::RayResultCallback {
    bool hitTriggers = true;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bullet's default test also checks the object's mask against the ray's group. Here only
        // the object's group counts, so what a body collides with has no effect on rays.
        if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask))
            return false;
        if (!hitTriggers) {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Rejecting the object at this stage spares the exact test against its shape.
            if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
                return false;
            }
        }
        return true;
    }
};

struct RawHit {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    int triangle = -1;
};

RawHit ToRaw(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    RawHit hit;
    hit.object = r.m_collisionObject;
    hit.fraction = r.m_hitFraction;
    // A normal in the object's frame is turned by the rotation alone, since a direction has no
    // position.
    hit.normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet passes no shape info for shapes without triangles, hence the -1.
    hit.triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return hit;
}

struct ClosestRay : FilteredRay {
    RawHit best;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
        // Bullet ignores results beyond m_closestHitFraction, which is lowered below. A later call
        // therefore brings a hit no farther than this one, and best can be overwritten without
        // comparing.
        best = ToRaw(r, worldNormal);
        m_closestHitFraction = r.m_hitFraction;
        // hasHit() tests this pointer, so it must be set for Linecast to see the hit.
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

struct AllRays : FilteredRay {
    std::vector<RawHit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
        // A ray through a shared edge of two triangles (or a plane's diagonal) is one hit.
        for (const RawHit& h : hits) {
            // The tolerance is a share of the ray's length: on a 1000 m ray, hits on one object
            // within 1 mm of each other merge.
            if (h.object == r.m_collisionObject && std::abs(h.fraction - r.m_hitFraction) < 1e-6f) {
                return m_closestHitFraction;
            }
        }
        hits.push_back(ToRaw(r, worldNormal));
        m_collisionObject = r.m_collisionObject;
        // The fraction stays at its initial 1, so Bullet does not shorten the ray and still
        // reports objects farther away.
        return m_closestHitFraction;  // keep looking
    }
};

RaycastHit Resolve(const RawHit& raw, const glm::vec3& from, const glm::vec3& to) {
    RaycastHit hit;
    // The cast is unchecked, so a user pointer on a Bullet object must be a ds RigidBody. Without
    // one the hit still carries point, normal and distance, but no collider or texture coordinate.
    auto* body = static_cast<RigidBody*>(raw.object->getUserPointer());
    hit.body = body;
    hit.collider = body ? &body->GetCollider() : nullptr;
    hit.triangleIndex = raw.triangle;
    const glm::vec3 dir = to - from;
    // The fraction runs from 0 at the start to 1 at the end: 0.25 on a 10 m ray is 2.5 m.
    hit.distance = glm::length(dir) * raw.fraction;
    hit.point = from + dir * raw.fraction;
    hit.normal = ToGlm(raw.normal.length2() > 0 ? raw.normal.normalized() : raw.normal);
    if (!hit.collider)
        return hit;

    const btTransform& world = raw.object->getWorldTransform();
    const btTransform inverse = world.inverse();
    glm::vec3 local = ToGlm(inverse * ToBt(hit.point));
    // The basis is a pure rotation, so its transpose is its inverse.
    const glm::vec3 localNormal = ToGlm(world.getBasis().transpose() * raw.normal);
    if (hit.collider->Shape() == ColliderShape::Mesh && raw.triangle >= 0 &&
        raw.triangle < hit.collider->TriangleCount()) {
        // Re-intersect the triangle's plane in double precision: a long ray's hit fraction
        // alone places the point only to a fraction of a millimetre.
        glm::vec3 a, b, c;
        hit.collider->TriangleCorners(raw.triangle, a, b, c);
        const glm::dvec3 n = glm::cross(glm::dvec3(b - a), glm::dvec3(c - a));
        // The corners are in the collider's frame, so the ray is brought there too. The direction
        // keeps its full length, which makes t below the same kind of fraction as raw.fraction.
        const glm::dvec3 o = ToGlm(inverse * ToBt(from));
        const glm::dvec3 d = glm::dvec3(ToGlm(inverse.getBasis() * ToBt(dir)));
        const double denom = glm::dot(n, d);
        // Near zero the ray runs along the plane or the triangle has no area; the point from
        // Bullet's fraction is then kept.
        if (std::abs(denom) > 1e-18) {
            // Solves dot(n, o + d * t) = dot(n, a). For the plane y = 0, with n = (0, 1, 0), a
            // start at y = 10 and a direction of y = -40, t is -10 / -40 = 0.25.
            const double t = glm::dot(n, glm::dvec3(a) - o) / denom;
            if (t >= 0.0 && t <= 1.0) {
                local = glm::vec3(o + d * t);
                hit.point = from + dir * static_cast<float>(t);
                hit.distance = glm::length(dir) * static_cast<float>(t);
            }
        }
    }
    hit.textureCoord = hit.collider->TextureCoord(local, localNormal, raw.triangle);
    return hit;
}

}  // namespace

// The dynamics world works through raw pointers to the other parts, so they have to outlive it.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // Both kinds were built on world_, so they are released while it still exists.
    joints_.clear();
    bodies_.clear();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBt(gravity));
    // Bullet keeps gravity in each body, and its own setGravity passes over sleeping ones, so
    // every body's setting is applied again.
    for (auto& body : bodies_) body->SetUseGravity(body->UseGravity());
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative times.
    if (!(dt > 0.0f))
        return;
    // One step of exactly dt: no substeps and no interpolation.
    world_->stepSimulation(dt, 0, dt);
}

int PhysicsWorld::Advance(float gameDelta) {
    if (gameDelta > 0.0f)
        accumulator_ += gameDelta;
    int steps = 0;
    // A small tolerance so 0.06 s of float time is three steps, not two and a remainder.
    while (accumulator_ >= kFixedStep * 0.9999f) {
        Step(kFixedStep);
        // The tolerance can let a step start slightly early, which would leave a tiny negative
        // remainder without the max.
        accumulator_ = std::max(accumulator_ - kFixedStep, 0.0f);
        ++steps;
    }
    return steps;
}

RigidBody* PhysicsWorld::CreateBody(const BodyDesc& desc, std::unique_ptr<Collider> collider) {
    bodies_.push_back(std::make_unique<RigidBody>(*world_, desc, std::move(collider)));
    // The pointer stays valid as the vector grows, because only the unique_ptrs move.
    return bodies_.back().get();
}

void PhysicsWorld::DestroyBody(RigidBody* body) {
    // Joints holding the body at either end are destroyed with it, so RopeJoint pointers kept by
    // callers become invalid too.
    std::erase_if(joints_,
                  [&](const auto& j) { return &j->Body() == body || j->ConnectedBody() == body; });
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
}

RopeJoint* PhysicsWorld::CreateRopeJoint(RigidBody& body, const glm::vec3& anchor,
                                         RigidBody* connected, const glm::vec3& connectedAnchor,
                                         float maxLength) {
    joints_.push_back(
        std::make_unique<RopeJoint>(*world_, body, anchor, connected, connectedAnchor, maxLength));
    return joints_.back().get();
}

void PhysicsWorld::DestroyJoint(RopeJoint* joint) {
    std::erase_if(joints_, [&](const auto& j) { return j.get() == joint; });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    // Dividing by the length lets callers pass a direction of any size: (0, 0, 5) with a
    // maxDistance of 10 reaches 10 units, not 50.
    return Linecast(origin, origin + direction / length * std::min(maxDistance, kUnlimited),
                    layerMask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    if (from == to)
        return std::nullopt;
    ClosestRay ray;
    // The cast keeps the bit pattern, so a mask with all 32 bits set becomes -1 and still matches
    // every layer.
    ray.m_collisionFilterMask = static_cast<int>(layerMask);
    ray.m_collisionFilterGroup = -1;
    ray.hitTriggers = hitTriggers;
    world_->rayTest(ToBt(from), ToBt(to), ray);
    if (!ray.hasHit())
        return std::nullopt;
    return Resolve(ray.best, from, to);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> out;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f))
        return out;
    const glm::vec3 to = origin + direction / length * std::min(maxDistance, kUnlimited);
    AllRays ray;
    ray.m_collisionFilterMask = static_cast<int>(layerMask);
    ray.m_collisionFilterGroup = -1;
    ray.hitTriggers = hitTriggers;
    world_->rayTest(ToBt(origin), ToBt(to), ray);
    // Fractions are relative to the segment that was tested, so Resolve must get the same two end
    // points.
    for (const RawHit& raw : ray.hits) out.push_back(Resolve(raw, origin, to));
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

}  // namespace ds
