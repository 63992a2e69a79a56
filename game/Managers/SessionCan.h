#pragma once

#include "engine/Core/Ref.h"
#include "game/Data/ThrowLog.h"

namespace ds {
class ColliderComponent;
}

namespace game {

class PaintContainer;

// The session's switches of the can: the can itself, its painters, their emission and the grab
// collider. The throw log records every switch, so a replay repeats it at the same frame.
class SessionCan {
public:
    // The can controller; set once the session has found it.
    PaintContainer* can = nullptr;
    ds::Ref<ds::ColliderComponent> grabCollider;

    void SetCanEnabled(bool enabled);
    void SetEmitting(bool emitting);
    void SetPaintersEnabled(bool enabled);
    void SetGrabColliderEnabled(bool enabled);
    // Repeats a switch from a replay's throw log.
    void Apply(const ThrowLog::Event& e);
};

}  // namespace game
