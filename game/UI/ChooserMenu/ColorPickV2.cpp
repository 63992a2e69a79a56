/*
 * Adds a selection frame to the plain swatch and keeps its state in a SelectionPulse. The base
 * Build creates the frame through AddUnderlay, and both taps and video unlocks arrive at the
 * overridden ColorChosen, which passes the swatch itself to the owner. A tap does not change the
 * selection here; that waits for a call to ShowAsSelected or ShowAsDeselected.
 */
#include "game/UI/ChooserMenu/ColorPickV2.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/ChooserMenu/SelectionPulse.h"
#include "game/UI/HudStyle.h"
#include "game/UI/RoundedSprite.h"

namespace game {

ColorPickV2& ColorPickV2::Create(ds::GameObject& parent, const std::string& name, float size) {
    ds::GameObject& object =
        ds::UIFactory::CreateRect(parent, name, {0.5f, 0.5f}, {size, size}).gameObject();
    ColorPickV2& pick = object.AddComponent<ColorPickV2>();
    Build(pick, size);
    return pick;
}

// Runs before Build has made the disc, so colorImage and the other base references are still unset
// here. At a size of 150 the frame is 183 across and shows 16.5 beyond the disc on each side.
void ColorPickV2::AddUnderlay(float size) {
    ds::UIImage& frame = ds::UIFactory::CreateImage(gameObject(), "Selected", {0.5f, 0.5f},
                                                    {size * 1.22f, size * 1.22f}, HudStyle::Sun());
    frame.raycastTarget = false;
    LazySprite::Icon(frame, "chooser:ring", [] { return ChooserArt::Ring(160, 0.09f); });
    frame.gameObject().SetActive(false);
    selectedImage = &frame;
    SelectionPulse& p = gameObject().AddComponent<SelectionPulse>();
    p.selectedImage = &frame;
    pulse = &p;
}

// The base method is not virtual, so this one hides it: a call through a ColorPick reference would
// leave the frame as it was.
void ColorPickV2::SetColorPick(ds::Color pickColor, PickerOwner& owner, bool isLocked,
                               bool showTryButton) {
    ColorPick::SetColorPick(pickColor, owner, isLocked, showTryButton);
    if (ds::UIImage* frame = selectedImage.get())
        frame->gameObject().SetActive(false);
}

void ColorPickV2::ColorChosen() {
    if (chooserUI != nullptr)
        chooserUI->OnNewColorSelected(*this, true);
}

void ColorPickV2::ShowAsSelected() {
    if (SelectionPulse* p = pulse.get())
        p->SetSelected(true);
}

void ColorPickV2::ShowAsDeselected() {
    if (SelectionPulse* p = pulse.get())
        p->SetSelected(false);
}

bool ColorPickV2::IsSelected() const {
    const SelectionPulse* p = pulse.get();
    return p != nullptr && p->IsSelected();
}

}  // namespace game
