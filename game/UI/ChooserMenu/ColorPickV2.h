#pragma once

#include "game/UI/ChooserMenu/ColorPick.h"

namespace game {

class SelectionPulse;

// The staged screen's swatch: a ColorPick with a pulsing selection frame. A tap reports
// OnNewColorSelected(this, true) to the owner; the owner shows which swatch is selected.
//
//   ColorPickV2& pick = ColorPickV2::Create(row, "Swatch1", 150);
//   pick.SetColorPick(color, owner, false, false);
//   pick.ShowAsSelected();
class ColorPickV2 : public ColorPick {
public:
    ds::Ref<ds::UIImage> selectedImage;

    static ColorPickV2& Create(ds::GameObject& parent, const std::string& name, float size);

    // As ColorPick's, and the frame starts hidden.
    void SetColorPick(ds::Color pickColor, PickerOwner& owner, bool isLocked, bool showTryButton);
    void ColorChosen() override;
    void ShowAsSelected();
    void ShowAsDeselected();
    bool IsSelected() const;

protected:
    void AddUnderlay(float size) override;

private:
    ds::Ref<SelectionPulse> pulse;
};

}  // namespace game
