#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/LevelChoices.h"

namespace ds {
class Button;
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

class SelectionPulse;

// One hole-size button of the staged screen (small, medium or large): a can bottom with a
// hole of that size and a pulsing selection frame. The screen binds `button` and calls
// SetSelected on the three buttons.
//
//   HoleSizeScript& small = HoleSizeScript::Create(row, "SmallHole", HoleSize::Small, 220);
//   small.button->onClick.Subscribe([&] { screen.SetHoleSize(1); });
class HoleSizeScript : public ds::Component {
public:
    ds::Ref<ds::UIImage> selectedImage;
    ds::Ref<ds::Button> button;
    HoleSize holeSize = HoleSize::Small;

    static HoleSizeScript& Create(ds::GameObject& parent, const std::string& name, HoleSize size,
                                  float extent);

    void SetSelected(bool isSelected);
    bool IsSelected() const;

private:
    ds::Ref<SelectionPulse> pulse;
};

}  // namespace game
