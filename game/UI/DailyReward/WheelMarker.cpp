/*
 * Simulates the pointer in a small Box2D world of its own. Each fixed step copies the wheel's turn
 * to a kinematic body with pegs and advances the world; after that a released marker's angle is
 * written back to its object. While static the copying runs the other way, so tweens can pose the
 * marker.
 */
#include "game/UI/DailyReward/WheelMarker.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Metres of the 2D world: the wheel's radius to its pegs, the hinge above the top.
constexpr float kPegRadius = 4.0f;
// Hanging straight down, the tip is at 4.75 - 1.05 = 3.70, inside the peg circle, so passing pegs
// hit it.
constexpr float kHingeHeight = 4.75f;
constexpr float kMarkerLength = 1.05f;
// One peg for each border, so this has to match DailyRewardRules::kSlots.
constexpr int kPegs = 8;

float ZDegrees(const ds::GameObject& object) {
    return object.transform().localEulerAngles().z;
}

}  // namespace

// Counts the peg strikes on the marker.
class WheelMarker::Contacts : public b2ContactListener {
public:
    explicit Contacts(WheelMarker& owner) : marker(owner) {}
    // Only the pegs and the blade have fixtures, so a contact needs no check. This runs inside
    // Step, while the world is locked, so onTick must not call SetStatic.
    void BeginContact(b2Contact*) override {
        ++marker.ticks;
        if (marker.onTick)
            marker.onTick();
    }

private:
    WheelMarker& marker;
};

WheelMarker::WheelMarker() = default;
WheelMarker::~WheelMarker() = default;

void WheelMarker::Awake() {
    world = std::make_unique<b2World>(b2Vec2(0.0f, -60.0f));
    contacts = std::make_unique<Contacts>(*this);
    world->SetContactListener(contacts.get());

    b2BodyDef wheelDef;
    wheelDef.type = b2_kinematicBody;
    wheelBody = world->CreateBody(&wheelDef);
    // Peg 0 stands at 90 + 22.5 = 112.5 degrees and the others follow every 45.
    for (int i = 0; i < kPegs; ++i) {
        // Pegs stand on the borders between slots; slot 0 sits at the top.
        const float a = kPi / 2.0f + (static_cast<float>(i) + 0.5f) * 2.0f * kPi / kPegs;
        b2CircleShape peg;
        peg.m_radius = 0.12f;
        peg.m_p.Set(kPegRadius * std::cos(a), kPegRadius * std::sin(a));
        wheelBody->CreateFixture(&peg, 1.0f);
    }

    b2BodyDef markerDef;
    markerDef.type = b2_staticBody;
    markerDef.position.Set(0.0f, kHingeHeight);
    markerDef.angularDamping = 3.0f;
    markerBody = world->CreateBody(&markerDef);
    b2PolygonShape blade;
    const b2Vec2 points[3] = {{-0.22f, 0.1f}, {0.22f, 0.1f}, {0.0f, -kMarkerLength}};
    blade.Set(points, 3);
    b2FixtureDef bladeDef;
    bladeDef.shape = &blade;
    bladeDef.density = 2.0f;
    bladeDef.restitution = 0.2f;
    markerBody->CreateFixture(&bladeDef);

    b2BodyDef groundDef;
    b2Body* ground = world->CreateBody(&groundDef);
    b2RevoluteJointDef hinge;
    hinge.Initialize(ground, markerBody, b2Vec2(0.0f, kHingeHeight));
    hinge.enableLimit = true;
    hinge.lowerAngle = -70.0f * kPi / 180.0f;
    hinge.upperAngle = 70.0f * kPi / 180.0f;
    world->CreateJoint(&hinge);
    // Applied after the joint is made, because the joint takes the angle at its creation as zero;
    // the limits of 70 degrees thus count from hanging straight down.
    markerBody->SetTransform(markerBody->GetPosition(), glm::radians(ZDegrees(gameObject())));
}

// Both ways start from the object's rotation, so the marker does not jump. Box2D makes no contacts
// between static and kinematic bodies, so there are no ticks while static.
void WheelMarker::SetStatic(bool isStatic) {
    if (markerBody == nullptr)
        return;
    if (isStatic) {
        markerBody->SetType(b2_staticBody);
        markerBody->SetTransform(markerBody->GetPosition(), glm::radians(ZDegrees(gameObject())));
    } else {
        markerBody->SetTransform(markerBody->GetPosition(), glm::radians(ZDegrees(gameObject())));
        markerBody->SetType(b2_dynamicBody);
        markerBody->SetAwake(true);
    }
}

bool WheelMarker::IsStatic() const {
    return markerBody == nullptr || markerBody->GetType() == b2_staticBody;
}

float WheelMarker::BodyAngle() const {
    return markerBody ? glm::degrees(markerBody->GetAngle()) : 0.0f;
}

void WheelMarker::FixedUpdate() {
    const float dt = static_cast<float>(ds::Time::FixedDeltaTime());
    if (world == nullptr || dt <= 0.0f)
        return;
    // The pegs turn with the wheel: its angular speed is the turn it made since the last step.
    const ds::GameObject* w = wheel.get();
    const float angle = w ? glm::radians(ZDegrees(*w)) : lastWheelAngle;
    float turn = angle - lastWheelAngle;
    // Takes the short way round: from 350 to 10 degrees is a turn of 20, not -340. This holds
    // while the wheel turns less than half a turn per step.
    turn = std::remainder(turn, 2.0f * kPi);
    // The body starts the step at the old angle and its speed carries it to the new one, so the
    // pegs push the blade instead of appearing inside it.
    wheelBody->SetTransform(wheelBody->GetPosition(), lastWheelAngle);
    wheelBody->SetAngularVelocity(turn / dt);
    if (IsStatic())
        markerBody->SetTransform(markerBody->GetPosition(), glm::radians(ZDegrees(gameObject())));
    world->Step(dt, 8, 3);
    lastWheelAngle = angle;
}

void WheelMarker::LateUpdate() {
    if (!IsStatic())
        gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, BodyAngle()});
}

}  // namespace game
