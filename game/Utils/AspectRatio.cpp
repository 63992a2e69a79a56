#include "game/Utils/AspectRatio.h"

#include "engine/Core/Screen.h"

namespace game {

float AspectRatio::GetAspectRatio() {
    const int height = ds::Screen::Height();
    return height > 0 ? static_cast<float>(ds::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

bool AspectRatio::IsIpadAspectRatio() {
    return GetAspectRatio() > kTabletRatio;
}

}  // namespace game
