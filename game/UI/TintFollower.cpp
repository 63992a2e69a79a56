/*
 * Copies the source graphic's current tint to the other graphics found under its object on each
 * late update, and changes nothing without a source.
 */
#include "game/UI/TintFollower.h"

#include "engine/Core/GameObject.h"

namespace game {

void TintFollower::LateUpdate() {
    ds::Graphic* from = source.get();
    if (from == nullptr)
        return;
    for (ds::Graphic* graphic : gameObject().GetComponentsInChildren<ds::Graphic>(true)) {
        if (graphic != from)
            graphic->tint = from->tint;
    }
}

}  // namespace game
