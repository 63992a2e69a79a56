#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace ds {
class RectTransform;
class VerticalLayoutGroup;
}  // namespace ds

namespace game {

// On tablet-shaped screens the claim dialog's column opens up and its headline moves up.
class AspectRatioFixLevelComplete : public ds::Component {
public:
    ds::Ref<ds::VerticalLayoutGroup> verticalLayoutGroup;
    ds::Ref<ds::RectTransform> awesomeText;

protected:
    void Awake() override;
};

}  // namespace game
