#pragma once

#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/Data/ColorPalette.h"

namespace ds {
class Button;
}

namespace game {

class PickerOwner;

// One palette tile of a multi-hole level: a strip of the palette's colours. A tap writes the
// palette through the owner (OnMulticolorChosen), deselects the other tiles and selects this.
class MulticolorPick : public ds::Component {
public:
    ds::Ref<ds::GameObject> selectedImage;
    ds::Ref<ds::GameObject> lockObject;
    ds::Ref<ds::Button> mainButton;
    ds::Ref<ds::Button> tryButton;
    // Strip templates for 2, 3, 4, 5, 6 and 8 holes.
    ds::Template colorTemplate2, colorTemplate3, colorTemplate4, colorTemplate5, colorTemplate6,
        colorTemplate8;
    ColorPalette colorPalette;
    PickerOwner* chooserUI = nullptr;
    int numberOfHoles = 0;
    bool isLocked = false;

    // A tile template `width` × `height` reference units.
    static ds::Template Tile(float width, float height);

    // Stores the palette and builds its strip (an unknown hole count logs an error and builds
    // none); the classic chooser passes isLocked and showTryButton false.
    void SetColorPick(const ColorPalette& palette, PickerOwner& owner, bool locked,
                      bool showTryButton, int holes);
    void SetSelected(bool selected);
    void ColorChosen();

private:
    std::vector<ds::Subscription> clicks;
};

}  // namespace game
