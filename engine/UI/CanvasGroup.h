#pragma once

#include "engine/Core/Component.h"

namespace ds {

// Fades and switches a whole subtree of widgets: alpha multiplies down, and a group that is
// not interactable or does not block raycasts keeps the pointer from its widgets.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace ds
