/*
 * Copies the outline's look into the paint material in the late update, so changes made in the
 * frame's ordinary updates are included.
 */
#include "game/Game/CanvasOutlineLink.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

namespace game {

void CanvasOutlineLink::LateUpdate() {
    if (paint == nullptr)
        return;
    ds::MeshRenderer* sprite = outline.get();
    const bool shown =
        sprite != nullptr && sprite->gameObject().activeInHierarchy() && sprite->material;
    if (!shown) {
        paint->SetColor("_OutlineColor", glm::vec4(0.0f));
        return;
    }
    // Only the renderer goes off: the test above reads the object's active state, so the outline
    // still counts as shown.
    if (sprite->enabled())
        sprite->SetEnabled(false);
    paint->SetTexture("_OutlineTex", sprite->material->mainTexture());
    paint->SetColor("_OutlineColor", sprite->material->color());
}

}  // namespace game
