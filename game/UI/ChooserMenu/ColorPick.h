#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Core/Color.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace ds {
class Button;
class GameObject;
class UIImage;
}  // namespace ds

namespace game {

class PickerOwner;

// One paint colour in a preparation row. Created unlocked, locked, or locked with a try
// button that unlocks it for a rewarded video (for this row only: a rebuilt row is locked
// again). A tap on an unlocked swatch reports the colour to the owner's OnColorChosen.
//
//   ColorPick& pick = ColorPick::Create(row, "Swatch3", 150);
//   pick.SetColorPick(color, owner, /*isLocked*/ true, /*showTryButton*/ true);
class ColorPick : public ds::Component {
public:
    ds::Ref<ds::UIImage> colorImage;
    ds::Ref<ds::UIImage> overlayImage;
    ds::Ref<ds::GameObject> lockObject;
    ds::Ref<ds::Button> mainButton;
    ds::Ref<ds::Button> tryButton;
    ds::Color color{};
    PickerOwner* chooserUI = nullptr;
    // Names of the buttons whose first click was already reported.
    std::vector<std::string> clickedRVButtons;

    // A swatch `size` reference units across under parent: the disc (the main button), its
    // shading overlay, the lock and the try button.
    static ColorPick& Create(ds::GameObject& parent, const std::string& name, float size);

    // Colour, owner and lock state; tints the disc (black shows dark grey, white has no
    // overlay) and wires the clicks.
    void SetColorPick(ds::Color pickColor, PickerOwner& owner, bool isLocked, bool showTryButton);
    // Reports the colour to the owner.
    virtual void ColorChosen();
    // Unlocks for good (for this row): the lock and try button go, a tap chooses the colour.
    void UnlockColor();
    // The rewarded video for this colour; `buttonName` is the tapped button's name.
    void ShowRV(const std::string& buttonName);

    bool IsLocked() const { return locked; }
    bool ShowsTryButton() const { return tryShown; }

protected:
    // Builds the pieces on an object that already has a rectangle of `size`.
    static void Build(ColorPick& pick, float size);
    // Pieces drawn under the disc (none here), added before it.
    virtual void AddUnderlay(float /*size*/) {}

private:
    bool locked = false;
    bool tryShown = false;
    std::vector<ds::Subscription> mainClicks;
    std::vector<ds::Subscription> tryClicks;
};

}  // namespace game
