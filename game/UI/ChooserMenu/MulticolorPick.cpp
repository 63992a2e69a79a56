/*
 * Builds a palette tile and reports its palette when tapped. Tile creates the frame, the face with
 * its button, the lock and the try button, and prepares a strip template for each supported hole
 * count. SetColorPick then binds a palette and an owner, connects the tap and instantiates the
 * strip that matches the hole count. A tap on an unlocked tile passes the stored palette to the
 * owner and moves the selection here.
 */
#include "game/UI/ChooserMenu/MulticolorPick.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/ChooserMenu/MulticolorColors.h"
#include "game/UI/ChooserMenu/PickerOwner.h"
#include "game/UI/ChooserMenu/PickerVideo.h"
#include "game/UI/HudStyle.h"
#include "game/UI/MetaArt.h"
#include "game/UI/MetaWidgets.h"
#include "game/UI/RoundedSprite.h"

namespace game {

ds::Template MulticolorPick::Tile(float width, float height) {
    return [width, height](ds::GameObject& tile) {
        auto& rect = tile.AddComponent<ds::RectTransform>();
        rect.sizeDelta = {width, height};
        // Both sides are 24 units larger than the face, which leaves a rim of 12 units all round.
        ds::UIImage& frame = ds::UIFactory::CreateImage(tile, "Selected", {0.5f, 0.5f},
                                                        {width + 24, height + 24}, HudStyle::Sun());
        frame.raycastTarget = false;
        LazySprite::Rounded(frame, {width + 24, height + 24}, 40);
        ds::UIImage& face = ds::UIFactory::CreateImage(tile, "Face", {0.5f, 0.5f}, {width, height},
                                                       HudStyle::Card());
        LazySprite::Rounded(face, {width, height}, 30);
        ds::Button& main = face.gameObject().AddComponent<ds::Button>();
        face.gameObject().AddComponent<ButtonSoundPlayer>();
        ds::UIImage& lock = PickerVideo::Padlock(tile, height * 0.5f);
        ds::Button& tryButton = PickerVideo::TryButton(tile, height);
        auto& pick = tile.AddComponent<MulticolorPick>();
        pick.selectedImage = &frame.gameObject();
        pick.lockObject = &lock.gameObject();
        pick.mainButton = &main;
        pick.tryButton = &tryButton;
        // The strip is smaller than the face, so its dots keep a margin: a 200 by 100 tile gets a
        // strip of 172 by 78.
        const float stripWidth = width * 0.86f, stripHeight = height * 0.78f;
        // The hole count is not known until SetColorPick, so a template is stored for each
        // supported count; nothing is instantiated yet.
        pick.colorTemplate2 = MulticolorColors::Strip(2, stripWidth, stripHeight);
        pick.colorTemplate3 = MulticolorColors::Strip(3, stripWidth, stripHeight);
        pick.colorTemplate4 = MulticolorColors::Strip(4, stripWidth, stripHeight);
        pick.colorTemplate5 = MulticolorColors::Strip(5, stripWidth, stripHeight);
        pick.colorTemplate6 = MulticolorColors::Strip(6, stripWidth, stripHeight);
        pick.colorTemplate8 = MulticolorColors::Strip(8, stripWidth, stripHeight);
    };
}

void MulticolorPick::SetColorPick(const ColorPalette& palette, PickerOwner& owner, bool locked,
                                  bool showTryButton, int holes) {
    colorPalette = palette;
    chooserUI = &owner;
    numberOfHoles = holes;
    isLocked = locked;
    if (ds::GameObject* lock = lockObject.get())
        lock->SetActive(locked);
    if (ds::Button* t = tryButton.get())
        t->gameObject().SetActive(showTryButton);
    // Dropping the old handler first keeps a reused tile from reporting one tap twice.
    clicks.clear();
    if (ds::Button* main = mainButton.get())
        clicks.push_back(main->onClick.Subscribe([this] { ColorChosen(); }));

    const ds::Template* strip = holes == 2   ? &colorTemplate2
                                : holes == 3 ? &colorTemplate3
                                : holes == 4 ? &colorTemplate4
                                : holes == 5 ? &colorTemplate5
                                : holes == 6 ? &colorTemplate6
                                : holes == 8 ? &colorTemplate8
                                             : nullptr;
    // By now the palette, owner and tap handler are set, so a tile with an unsupported count such
    // as 7 can still be chosen; it just shows no colours. An empty template is treated the same
    // way.
    if (strip == nullptr || !*strip) {
        ds::Log::Error("Number of loops not recognized");
        return;
    }
    ds::GameObject& made = ds::GameObject::Instantiate(*strip, &gameObject(), "Colors");
    // The table cell's padding pieces are not colours of the palette.
    const std::size_t real =
        std::min(palette.colors.size(), static_cast<std::size_t>(std::max(palette.colorCount, 0)));
    if (auto* colors = made.GetComponent<MulticolorColors>())
        colors->SetColors(
            {palette.colors.begin(), palette.colors.begin() + static_cast<std::ptrdiff_t>(real)});
}

void MulticolorPick::SetSelected(bool selected) {
    if (ds::GameObject* frame = selectedImage.get())
        frame->SetActive(selected);
}

// Does nothing while locked or before SetColorPick has set the owner.
void MulticolorPick::ColorChosen() {
    if (isLocked || chooserUI == nullptr)
        return;
    chooserUI->OnMulticolorChosen(colorPalette);
    // The owner clears the selection before this tile sets its own, as the reverse order could
    // switch this frame off again.
    chooserUI->UnselectAllColorPicks();
    SetSelected(true);
}

}  // namespace game
