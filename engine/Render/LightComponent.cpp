/*
 * Tracks the light enabled last in one global pointer; disabling any other light leaves it alone.
 */
#include "engine/Render/LightComponent.h"

namespace ds {

namespace {
LightComponent* gCurrent = nullptr;
}

LightComponent* LightComponent::Current() {
    return gCurrent;
}
void LightComponent::OnEnable() {
    gCurrent = this;
}
void LightComponent::OnDisable() {
    if (gCurrent == this)
        gCurrent = nullptr;
}

}  // namespace ds
