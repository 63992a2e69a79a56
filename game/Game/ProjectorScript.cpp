/*
 * Keeps a projector at its object's pose, which is refreshed on each call to Synced.
 */
#include "game/Game/ProjectorScript.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"

namespace game {

void ProjectorScript::Start() {
    // Applied once: a size of 5 with a parent scale of 2 becomes 10.
    if (ds::GameObject* parent = OptionalParentScale.get())
        projector.orthographicSize *= parent->transform().localScale().x;
}

void ProjectorScript::SetProjectorTexture(ds::Texture* texture) {
    projector.material.SetTexture("_ShadowTex", texture);
}

const ds::Projector& ProjectorScript::Synced() {
    const ds::Transform& t = transform();
    // Rotates first, then moves; the object's own scale is left out.
    projector.world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return projector;
}

}  // namespace game
