#include "engine/Render/CameraComponent.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"

#include <algorithm>

namespace ds {

namespace {
// The engine's list of enabled CameraComponent components.
std::vector<CameraComponent*>& Registry() {
    return Engine::Instance().Components().Of<CameraComponent>();
}
}  // namespace

const Camera& CameraComponent::Synced() {
    camera.world = transform().LocalToWorldMatrix();
    // A screen not yet measured keeps the last known size, so rays stay finite.
    if (Screen::Width() > 0 && Screen::Height() > 0)
        camera.SetScreenSize({Screen::Width(), Screen::Height()});
    return camera;
}

CameraComponent* CameraComponent::Main() {
    for (CameraComponent* c : Registry()) {
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
    }
    return Registry().empty() ? nullptr : Registry().front();
}

std::vector<CameraComponent*> CameraComponent::All() {
    std::vector<CameraComponent*> all = Registry();
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    return all;
}

void CameraComponent::OnEnable() {
    Registry().push_back(this);
}
void CameraComponent::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace ds
