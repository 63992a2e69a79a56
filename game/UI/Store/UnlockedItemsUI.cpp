/*
 * Rebuilds the collection grid from the level table, one cell per level that has an unlock. The
 * player's current level decides whether a cell is locked or shows its colour, and placeholders
 * are added last.
 */
#include "game/UI/Store/UnlockedItemsUI.h"

#include "engine/UI/Text.h"
#include "engine/UI/UIImage.h"
#include "game/Data/LevelDataProvider.h"
#include "game/Data/PlayerSettingsManager.h"
#include "game/Data/ProgressHelper.h"
#include "game/Localization/Localization.h"
#include "game/Utils/UIUtils.h"

namespace game {

namespace {

// Does nothing when the path or its image is absent, so a template may leave parts out.
void Tint(ds::GameObject& cell, const char* path, ds::Color colour) {
    if (ds::GameObject* part = cell.FindChild(path))
        if (auto* image = part->GetComponent<ds::UIImage>())
            image->color = colour;
}

}  // namespace

void UnlockedItemsUI::UpdateItems() {
    ds::GameObject* panel = ItemsPanel.get();
    if (panel == nullptr)
        return;
    // A copy, since unparenting changes the panel's list. The old cells leave the panel before the
    // placeholders are added.
    const std::vector<ds::GameObject*> old = panel->children();
    for (ds::GameObject* child : old) {
        child->SetParent(nullptr, false);
        child->SetActive(false);
        ds::GameObject::Destroy(*child);
    }
    const int current = ProgressHelper::Instance().CurrentLevel();
    // Filling the grid already counts as having seen everything up to the current level.
    PlayerSettingsManager::SetLastSeenCollectionItemLevel(current);
    const auto& levels = LevelDataProvider::Instance().Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& unlock = levels[i]->unlockData;
        if (!unlock)
            continue;
        const std::string name = "Unlock" + std::to_string(i);
        // Indexes start at 0 and the label at 1: with current 5, indexes 0 to 4 are unlocked, and
        // an unlock at index 5 is shown as coming at level 6.
        if (static_cast<int>(i) >= current) {
            if (!LockedTemplate)
                continue;
            ds::GameObject& cell = ds::GameObject::Instantiate(LockedTemplate, panel, name);
            if (ds::GameObject* t = cell.FindChild("Text"))
                if (auto* text = t->GetComponent<ds::Text>())
                    text->text =
                        Localization::Instance().GetString("unlockedItems.unlocksAtLevel") + " " +
                        std::to_string(i + 1);
        } else if (unlock->type == LevelUnlockType::Color && ColorTemplate) {
            ds::GameObject& cell = ds::GameObject::Instantiate(ColorTemplate, panel, name);
            Tint(cell, "BucketRoot/PaintBottomImage", unlock->ItemColor);
            Tint(cell, "BucketRoot/PaintTopImage", unlock->ItemColor);
        } else if (CanvasTemplate) {
            // Used for the types other than Color, and for Color as well when ColorTemplate is
            // empty.
            ds::GameObject& cell = ds::GameObject::Instantiate(CanvasTemplate, panel, name);
            Tint(cell, "Canvas", unlock->ItemColor);
        }
    }
    if (ComingSoonTemplate)
        UIUtils::AddComingSoonItems(*panel, ComingSoonTemplate, comingSoonLines);
}

}  // namespace game
