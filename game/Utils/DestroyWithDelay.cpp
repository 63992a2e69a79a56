#include "game/Utils/DestroyWithDelay.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace game {

void DestroyWithDelay::Start() {
    if (DestroyTimeout <= 0.0f)
        return;
    // An engine routine, not the component's: hiding the popup must not cancel its end.
    ds::Engine::Instance().StartRoutine(
        DestroyLater(&gameObject(), static_cast<int>(DestroyTimeout * 1000.0f)));
}

ds::Routine DestroyWithDelay::DestroyLater(ds::Ref<ds::GameObject> target, int milliseconds) {
    co_await ds::WaitRealSeconds(milliseconds / 1000.0);
    if (target && !target->IsDestroyed())
        ds::GameObject::Destroy(*target);
}

}  // namespace game
