#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class GameObject;
}

namespace game {

// Destroys its object `DestroyTimeout` real seconds after it first becomes active (temporary
// popups); 0 or less keeps it.
class DestroyWithDelay : public ds::Component {
public:
    float DestroyTimeout = 0.0f;

protected:
    void Start() override;

private:
    static ds::Routine DestroyLater(ds::Ref<ds::GameObject> target, int milliseconds);
};

}  // namespace game
