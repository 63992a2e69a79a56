/*
 * Assembles a hole-size button in code and shows whether it is selected. Create stacks a frame, a
 * tappable can bottom and a dark dot, and gives the frame to a SelectionPulse. SetSelected and
 * IsSelected both go through that pulse, so no second flag can disagree with it. Clicks are left
 * for the caller to subscribe on the button.
 */
#include "game/UI/ChooserMenu/HoleSizeScript.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/ChooserArt.h"
#include "game/UI/ChooserMenu/SelectionPulse.h"
#include "game/UI/HudStyle.h"
#include "game/UI/RoundedSprite.h"

namespace game {

HoleSizeScript& HoleSizeScript::Create(ds::GameObject& parent, const std::string& name,
                                       HoleSize size, float extent) {
    ds::GameObject& object =
        ds::UIFactory::CreateRect(parent, name, {0.5f, 0.5f}, {extent, extent}).gameObject();
    HoleSizeScript& script = object.AddComponent<HoleSizeScript>();
    script.holeSize = size;
    ds::UIImage& frame = ds::UIFactory::CreateImage(
        object, "Selected", {0.5f, 0.5f}, {extent * 1.15f, extent * 1.15f}, HudStyle::Sun());
    // The frame is wider than the bottom: at an extent of 220 it is 253 across. It takes no
    // raycasts, so its rim does not catch taps.
    frame.raycastTarget = false;
    LazySprite::Icon(frame, "chooser:ring", [] { return ChooserArt::Ring(160, 0.09f); });
    frame.gameObject().SetActive(false);
    ds::UIImage& bottom = ds::UIFactory::CreateImage(object, "Bottom", {0.5f, 0.5f},
                                                     {extent, extent}, ds::Color::White());
    // The bottom's art is the same for each size; the dot drawn over it tells them apart.
    LazySprite::Icon(bottom, "chooser:holes1", [] { return ChooserArt::HoleBucket(160, 0); });
    ds::Button& button = bottom.gameObject().AddComponent<ds::Button>();
    bottom.gameObject().AddComponent<ButtonSoundPlayer>();
    // The hole: a fifth, a third or half of the bottom.
    const float hole = extent * (size == HoleSize::Small    ? 0.16f
                                 : size == HoleSize::Medium ? 0.26f
                                                            : 0.38f);
    // At an extent of 220 the dot is 35.2 across for Small, 57.2 for Medium and 83.6 otherwise,
    // with an offset of 13.2 from the centre.
    ds::UIImage& dot =
        ds::UIFactory::CreateImage(bottom.gameObject(), "Hole", {0.5f, 0.5f}, {hole, hole},
                                   {0.18f, 0.2f, 0.25f, 1.0f}, {0, -extent * 0.06f});
    dot.raycastTarget = false;
    LazySprite::Icon(dot, "circle", [] { return ProceduralSprites::Circle(128); });
    SelectionPulse& pulse = object.AddComponent<SelectionPulse>();
    pulse.selectedImage = &frame;
    script.selectedImage = &frame;
    script.button = &button;
    script.pulse = &pulse;
    return script;
}

void HoleSizeScript::SetSelected(bool isSelected) {
    if (SelectionPulse* p = pulse.get())
        p->SetSelected(isSelected);
}

bool HoleSizeScript::IsSelected() const {
    // A missing pulse reads as not selected.
    const SelectionPulse* p = pulse.get();
    return p != nullptr && p->IsSelected();
}

}  // namespace game
