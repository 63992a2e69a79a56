#pragma once

#include <functional>
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class b2Body;
class b2World;

namespace game {

// The wheel's pointer as a 2D body: hinged above the wheel's top, it rests on its own weight
// and is knocked aside by the pegs between the slots, which turn with the wheel. While static
// it follows its object's rotation; while dynamic its object follows the body.
class WheelMarker : public ds::Component {
public:
    WheelMarker();
    ~WheelMarker() override;

    // The wheel whose z rotation carries the pegs.
    ds::Ref<ds::GameObject> wheel;
    // Called each time a peg strikes the marker.
    std::function<void()> onTick;

    void SetStatic(bool isStatic);
    bool IsStatic() const;
    // The body's angle in degrees (z rotation of the marker).
    float BodyAngle() const;
    // Peg strikes since the scene started.
    int Ticks() const { return ticks; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    class Contacts;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Contacts> contacts;
    b2Body* wheelBody = nullptr;
    b2Body* markerBody = nullptr;
    float lastWheelAngle = 0.0f;
    int ticks = 0;
};

}  // namespace game
